// Publishing the 1,000-page site: the plan (every file listed, read and hashed, against an empty
// record), and a whole publish to a local folder where nothing changed (the site check, the plan
// against the record, nothing sent), each beside reading every file of the site once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/bench_site.h"
#include "bench/beside_baseline.h"
#include "host/site_files.h"
#include "model/platform.h"
#include "publish/local_transport.h"
#include "publish/manifest.h"
#include "publish/publish_check.h"
#include "publish/publish_files.h"
#include "publish/publish_plan.h"
#include "publish/publisher.h"

namespace vendix {
namespace {

namespace fs = std::filesystem;
using namespace publish;
using Clock = bench::BesideBaseline::Clock;

// The site's own pages only: other benchmarks of this run leave nothing beside them here.
const fs::path& Site() { return bench::BenchSite(); }

std::size_t ReadEveryFile(const std::vector<LocalFile>& files) {
  std::size_t bytes = 0;
  for (const LocalFile& file : files) {
    std::string error;
    bytes += ReadPageBytes(Site() / file.path, error)->size();
  }
  return bytes;
}

void BM_PublishPlan(benchmark::State& state) {
  const std::vector<LocalFile> files = ListPublishFiles(Site()).files;
  bench::BesideBaseline beside;
  std::size_t uploads = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const PublishFiles listed = ListPublishFiles(Site());
    uploads = MakePlan(listed.files, Manifest{}, {}).uploads.size();
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(ReadEveryFile(files));
    beside.Add(state, start, middle, middle, Clock::now());
  }
  beside.Report(state, "read");
  state.counters["files"] = static_cast<double>(uploads);
}

void BM_PublishNothingChanged(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / ("vendix-publish-bench-" + std::to_string(::getpid()));
  const fs::path remote = work / "remote";
  const fs::path record = work / "state" / "site.manifest";
  const std::string key = "file://" + remote.string();
  fs::create_directories(remote);
  const std::vector<LocalFile> files = ListPublishFiles(Site()).files;
  {  // The site published once before: copied there and taken as published.
    fs::copy(Site(), remote, fs::copy_options::recursive);
    Manifest manifest;
    manifest.destination = key;
    LocalTransport transport(remote);
    std::size_t adopted = 0;
    std::string error;
    if (!AdoptRemote(files, transport, manifest, adopted).ok() || !SaveManifest(record, manifest, error)) {
      state.SkipWithError("the first publish failed");
      return;
    }
  }
  const PlainNumberTest numbers;
  bench::BesideBaseline beside;
  std::size_t sent = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(CheckSiteBeforePublish(Site(), numbers));
    std::vector<std::string> warnings;
    std::string error;
    std::optional<Manifest> manifest = LoadManifest(record, key, warnings, error);
    const PublishPlan plan = MakePlan(ListPublishFiles(Site()).files, *manifest, {});
    LocalTransport transport(remote);
    PublishHooks hooks;
    hooks.save = [&](const Manifest& m, std::string& why) { return SaveManifest(record, m, why); };
    sent = transport.Connect().ok() ? Publish(Site(), plan, transport, *manifest, hooks).sent.size() : 1;
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(ReadEveryFile(files));
    beside.Add(state, start, middle, middle, Clock::now());
  }
  beside.Report(state, "read");
  state.counters["sent"] = static_cast<double>(sent);
  fs::remove_all(work);
}

BENCHMARK(BM_PublishPlan)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_PublishNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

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
