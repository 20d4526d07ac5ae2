// The settings store with long history lists, on real files: target under 100 ms to load the
// options dialog and save an Apply with 10,000 history entries.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/options_logic.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"

namespace {

using namespace vendix;

/// A settings file in a fresh temporary folder with `entries` client codes and as many CGI directories.
class HistoryFile {
 public:
  // mkdtemp replaces the XXXXXX in `pattern` in place to make a new folder. All rows go into one
  // WriteSettings call. With 10,000 entries that is 20,001 writes: every code, every directory and
  // the current ClientCode.
  explicit HistoryFile(int entries) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendix-settings-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    SettingsStore store(file(), "Vendix", io_.services());
    std::vector<std::string> codes, dirs;
    for (int i = 0; i < entries; ++i) {
      codes.push_back("client-code-" + std::to_string(i));
      dirs.push_back("https://shop" + std::to_string(i) + ".example/cgi-bin/");
    }
    std::vector<SettingWrite> writes;
    // In both history sections the key and the value are the same text.
    for (const std::string& code : codes) writes.push_back({kClientCodesSection, code, code});
    for (const std::string& dir : dirs) writes.push_back({kCgiDirsSection, dir, dir});
    // `codes.front()` requires `entries` to be at least 1.
    writes.push_back({kMainSection, "ClientCode", codes.front()});
    // Aborting is needed because a benchmark on an unwritten file would time nothing.
    if (!store.WriteSettings(kSettingsApplication, writes).ok()) std::abort();
  }
  // Removes the folder together with the settings file in it.
  ~HistoryFile() { std::filesystem::remove_all(folder_); }
  std::filesystem::path file() const { return folder_ / "Vendix.ini"; }
  StoreServices services() { return io_.services(); }

 private:
  std::filesystem::path folder_;
  PosixStoreServices io_;
};

// A new store is built on every iteration, so each load reads and parses the whole file again.
void BM_LoadOptionsDialog(benchmark::State& state) {
  HistoryFile history(int(state.range(0)));
  for (auto _ : state) {
    SettingsStore store(history.file(), "Vendix", history.services());
    OptionsDialogFields fields;
    CurrentSettings current;
    if (!LoadSettings(store, fields, current).ok()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BM_LoadOptionsDialog)->Arg(10000)->Unit(benchmark::kMillisecond);

// Loading happens once, untimed, so each iteration times only Apply saving a changed client code
// next to the 20,000 history rows.
void BM_Apply(benchmark::State& state) {
  HistoryFile history(int(state.range(0)));
  SettingsStore store(history.file(), "Vendix", history.services());
  OptionsDialogFields fields;
  CurrentSettings current;
  if (!LoadSettings(store, fields, current).ok()) state.SkipWithError("load failed");
  bool flip = false;
  for (auto _ : state) {
    fields.clientCode.text = (flip = !flip) ? "shop-a" : "shop-b";  // each Apply really changes the file
    if (!Apply(store, fields, current).saved()) state.SkipWithError("apply failed");
  }
}
BENCHMARK(BM_Apply)->Arg(10000)->Unit(benchmark::kMillisecond);

// Times a dialog open and one Apply together, each with a new store that reads the file back after
// the previous save.
void BM_LoadAndApply(benchmark::State& state) {
  HistoryFile history(int(state.range(0)));
  bool flip = false;
  for (auto _ : state) {
    SettingsStore store(history.file(), "Vendix", history.services());
    OptionsDialogFields fields;
    CurrentSettings current;
    if (!LoadSettings(store, fields, current).ok()) state.SkipWithError("load failed");
    fields.clientCode.text = (flip = !flip) ? "shop-a" : "shop-b";
    if (!Apply(store, fields, current).saved()) state.SkipWithError("apply failed");
  }
}
BENCHMARK(BM_LoadAndApply)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
