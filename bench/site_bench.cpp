// A whole site (sizes of 250, 500 and 1,000 pages show the scan grows linearly): `vendix-form scan` of 1,000 pages totalling 100 MB with 10,000 product forms, and
// `vendix-form apply` of 1,000 changed rows over 200 pages, against reading every page once
// (what `cat` of the site costs). Each run calls what the command runs, in-process, without its
// argument parsing and output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_site.h"
#include "catalogue/catalogue_apply.h"
#include "catalogue/catalogue_export.h"
#include "catalogue/site_inventory.h"
#include "host/catalogue_csv.h"
#include "host/site_checks.h"
#include "host/site_files.h"
#include "model/platform.h"

namespace vendix {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPages = bench::kSitePages;
constexpr std::size_t kFormsPerPage = bench::kSiteFormsPerPage;
constexpr std::size_t kPageBytes = bench::kSitePageBytes;

const fs::path& Site() { return bench::BenchSite(); }

// What scan, export and apply run, with the environment vendix-form gives them.
struct Commands {
  UsMoneyFormat money;
  PlainNumberTest numbers;
  std::istringstream in;
  std::ostringstream out, err;
  catalogue::Environment env{money, numbers, Site() / "config" / "Vendix.ini", in};

  // The products of the pages under `paths`; nullopt when they cannot be listed.
  std::optional<std::vector<SiteProduct>> Inventory(const std::vector<std::string>& paths, std::string_view command) {
    catalogue::SiteInventory site = catalogue::TakeInventory(paths, std::nullopt);
    if (!site.ok) {
      err << "vendix-form " << command << ": " << site.error << '\n';
      return Failed();
    }
    return std::move(site.products);
  }
  // The catalogue's pages are named relative to `root`, as apply takes them.
  bool Apply(const std::string& text, const fs::path& root) {
    const auto totals =
        catalogue::ApplyCatalogueText(text, "catalogue.csv", root, DefaultPageExtensions(), false, out,
                                      [this](const catalogue::ApplyNotice& notice) { err << notice.reason << '\n'; }, env);
    if (totals && totals->refused == 0 && !totals->saveFailed) return true;
    Failed();
    return false;
  }
  std::nullopt_t Failed() {
    std::fprintf(stderr, "%s", err.str().c_str());
    return std::nullopt;
  }
};

// The first `pages` pages of the site: whole folders of 100.
std::vector<std::string> Folders(std::size_t pages) {
  std::vector<std::string> folders;
  for (std::size_t d = 0; d < pages / 100; ++d) folders.push_back((Site() / ("dept" + std::to_string(d))).string());
  return folders;
}

void BM_ReadEveryPage(benchmark::State& state) {
  const auto folders = Folders(static_cast<std::size_t>(state.range(0)));
  const SiteFiles files = ListSiteFiles({folders.begin(), folders.end()}, DefaultPageExtensions());
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const fs::path& file : files.files) {
      std::string error;
      bytes += ReadPageBytes(file, error)->size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Scan(benchmark::State& state) {
  Commands commands;
  const std::vector<std::string> folders = Folders(static_cast<std::size_t>(state.range(0)));
  std::size_t products = 0;
  for (auto _ : state) {
    auto scanned = commands.Inventory(folders, "scan");
    if (!scanned) {
      state.SkipWithError("scan failed");
      break;
    }
    CheckSite(*scanned, commands.numbers);
    products = scanned->size();
  }
  state.counters["products"] = static_cast<double>(products);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0) * kPageBytes));
}

// The first 200 pages exported once; 5 prices of each page raised in the catalogue. Every run
// starts from the pages as exported (restored untimed).
void BM_Apply(benchmark::State& state) {
  const fs::path part = Site() / "apply";
  fs::remove_all(part);
  fs::create_directories(part);
  for (std::size_t d = 0; d < 2; ++d) fs::copy(Site() / ("dept" + std::to_string(d)), part / ("dept" + std::to_string(d)));
  Commands commands;
  auto exported = commands.Inventory({part.string()}, "export");
  if (!exported) {
    state.SkipWithError("export failed");
    return;
  }
  for (SiteProduct& p : *exported) p.file = fs::path(p.file).lexically_relative(part).string();
  csv::Table table = csv::ParseTable(catalogue::ExportCatalogue(*exported).text);
  const auto& header = table.records.front().fields;
  const std::size_t price = static_cast<std::size_t>(std::find(header.begin(), header.end(), "price") - header.begin());
  std::string edited;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    if (i > 0 && (i - 1) % kFormsPerPage < 5) {
      table.records[i].fields[price] += "1";
      ++changed;
    }
    csv::AppendRecord(edited, table.records[i].fields);
  }
  const fs::path pristine = Site() / "pristine";
  fs::remove_all(pristine);
  fs::copy(part, pristine, fs::copy_options::recursive);

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!commands.Apply(edited, part)) state.SkipWithError("apply failed");
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    fs::remove_all(part);
    fs::copy(pristine, part, fs::copy_options::recursive);
  }
  state.counters["rows"] = static_cast<double>(changed);
}

BENCHMARK(BM_ReadEveryPage)->Arg(250)->Arg(500)->Arg(kPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scan)->Arg(250)->Arg(500)->Arg(kPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Apply)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
}  // namespace vendix

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vendix::bench::RemoveBenchSite();
  return 0;
}
