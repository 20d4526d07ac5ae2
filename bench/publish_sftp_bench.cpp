// Sending 1,000 small pages to OpenSSH's server on this machine, beside `sftp -b` putting the same
// files on it in the same iterations. Each publish sends under temporary names, checks each size
// and renames them into place; sftp only puts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/beside_baseline.h"
#include "publish/curl_transport.h"
#include "publish/publish_files.h"
#include "publish/publish_plan.h"
#include "publish/publisher.h"
#include "publish/tests/server_fixture.h"

namespace vendix {
namespace {

namespace fs = std::filesystem;
using namespace publish;
using namespace publish::testing;
using Clock = bench::BesideBaseline::Clock;

// Each page is about 450 bytes: 21 bytes of opening tags and text, the page number, 8 bytes, 400
// letters 'w' and 18 bytes of closing tags.
constexpr int kPages = 1000;

// Each iteration times two spans on the same local server, each into a freshly emptied remote
// folder: a full publish through CurlTransport, then one `sftp -b` run of the same puts.
// BesideBaseline reports the two spans side by side.
void BM_PublishToSshd(benchmark::State& state) {
  if (!fs::exists(SshServer::kBinary)) {
    state.SkipWithError("sshd is not installed (Debian: openssh-server)");
    return;
  }
  // The process id keeps concurrent runs apart; the removal clears what an earlier run with the
  // same id left behind.
  const fs::path work = fs::temp_directory_path() / ("vendix-sftp-bench-" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path site = work / "site";
  const fs::path remote = work / "remote";
  std::string batch;
  // One `put` per page with absolute paths on both sides, so the batch needs no `cd` and the two
  // runs write to the same names.
  for (int i = 0; i < kPages; ++i) {
    const std::string name = "p" + std::to_string(i) + ".html";
    WriteFile(site / name, "<html><body><h1>Page " + std::to_string(i) + "</h1><p>" + std::string(400, 'w') + "</p></body></html>");
    batch += "put " + (site / name).string() + " " + (remote / name).string() + "\n";
  }
  WriteFile(work / "batch", batch);
  SshServer server;
  if (!server.Prepare(work / "sshd")) {
    state.SkipWithError("sshd did not start");
    return;
  }
  // BatchMode=yes makes sftp fail instead of prompting, the server's own key and known-hosts file
  // let it log in unattended, and its output is discarded so only the exit status counts.
  const std::string sftp = "sftp -q -b " + (work / "batch").string() + " -i " + server.UserKey().string() +
                           " -o BatchMode=yes -o UserKnownHostsFile=" + server.KnownHosts().string() + " -P " +
                           std::to_string(server.port) + " nobody@127.0.0.1 >/dev/null";
  // Both timed halves must start from the same empty folder; permissions are opened fully so the
  // session logged in as nobody can write there.
  const auto emptyRemote = [&] {
    fs::remove_all(remote);
    fs::create_directories(remote);
    fs::permissions(remote, fs::perms::all);
  };
  bench::BesideBaseline beside;
  std::size_t sent = 0;
  for (auto _ : state) {
    emptyRemote();
    const auto start = Clock::now();
    // The transport is built inside the timed span, so connection set-up counts toward the
    // publish.
    CurlTransport transport({"sftp", "nobody", "127.0.0.1", server.port, remote.string()},
                            {server.UserKey(), server.KnownHosts(), false, {}});
    // An empty manifest means the plan uploads every page, all 1,000 of them.
    Manifest manifest;
    const PublishPlan plan = MakePlan(ListPublishFiles(site).files, manifest, {});
    // When Connect fails, sent stays 0, which shows in the counter.
    sent = transport.Connect().ok() ? Publish(site, plan, transport, manifest, {}).published.size() : 0;
    const auto middle = Clock::now();
    // The folder is emptied between `middle` and `again`, so this work is in neither timed span.
    emptyRemote();
    const auto again = Clock::now();
    if (std::system(sftp.c_str()) != 0) state.SkipWithError("sftp -b failed");
    beside.Add(state, start, middle, again, Clock::now());
  }
  beside.Report(state, "sftp");
  // Only the last iteration's count is reported; it should equal kPages.
  state.counters["sent"] = static_cast<double>(sent);
  fs::remove_all(work);
}

BENCHMARK(BM_PublishToSshd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
}  // namespace vendix

BENCHMARK_MAIN();
