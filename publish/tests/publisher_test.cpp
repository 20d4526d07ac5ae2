/*
 * Runs Publish end to end against a local folder used as the server, through a wrapper transport
 * that logs uploads, renames and deletes and can fail one chosen upload. Each helper reloads the
 * manifest from its file, so what one run saved through the save hook is what the next plan and
 * run see. The tests show several rules. Changes are found by content. Files go up under temporary
 * names and are renamed only after all uploads, pictures before the pages that show them. Deletion
 * touches only recorded files, adoption trusts equal sizes, and an interrupted run resumes.
 */
#include "publish/publisher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "publish/local_transport.h"
#include "publish/publish_files.h"
#include "publish/publish_plan.h"

namespace vendix::publish {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder on this machine that logs what is done to it and can fail as a server does.
class RecordingTransport final : public Transport {
 public:
  explicit RecordingTransport(fs::path root) : local_(std::move(root)) {}

  // One line per upload, rename or delete that went through; the upload made to fail is not
  // logged.
  std::vector<std::string> log;
  int uploads = 0;
  int failAtUpload = 0;  ///< this upload fails with `failure`; a lost connection stays lost
  Failure failure = Failure::ConnectionLost;

  TransportResult Connect() override { return Down() ? Lost() : local_.Connect(); }
  TransportResult MakeFolder(const std::string& folder) override { return Down() ? Lost() : local_.MakeFolder(folder); }
  TransportResult Upload(const std::string& path, std::string_view bytes) override {
    if (Down()) return Lost();
    // The pre-increment makes failAtUpload 1-based: with 3, two uploads pass and the third fails
    // without writing. At the default 0 nothing ever matches. Only ConnectionLost sets down_,
    // which makes every later call fail too; other failures affect just this upload.
    if (++uploads == failAtUpload) {
      down_ = failure == Failure::ConnectionLost;
      return {failure, "as the test asks"};
    }
    log.push_back("upload " + path);
    return local_.Upload(path, bytes);
  }
  TransportResult Size(const std::string& path, std::uint64_t& size) override { return Down() ? Lost() : local_.Size(path, size); }
  TransportResult Rename(const std::string& from, const std::string& to) override {
    if (Down()) return Lost();
    log.push_back("rename " + to);
    return local_.Rename(from, to);
  }
  TransportResult Delete(const std::string& path) override {
    if (Down()) return Lost();
    log.push_back("delete " + path);
    return local_.Delete(path);
  }
  TransportResult List(const std::string& folder, std::vector<RemoteEntry>& entries) override {
    return Down() ? Lost() : local_.List(folder, entries);
  }
  void Close() override {}

 private:
  bool Down() const { return down_; }
  static TransportResult Lost() { return {Failure::ConnectionLost, "server gone"}; }
  LocalTransport local_;
  // Once set it stays set for this object's life; a new transport starts connected.
  bool down_ = false;
};

class PublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the process and the current test so each test has its own folder; leftovers from
    // an earlier crash are removed first.
    dir_ = fs::temp_directory_path() / ("vendix-publisher-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // index.html refers to the style sheet, a.png and shop/p.html, and the style sheet refers to
    // bg.png. old.html is referred to by nothing, yet it is published like the other five.
    Write(site() / "index.html", "<link rel=stylesheet href=css/s.css><img src=img/a.png><a href=shop/p.html>p</a>");
    Write(site() / "css" / "s.css", "body { background: url(../img/bg.png) }");
    Write(site() / "img" / "a.png", "picture a");
    Write(site() / "img" / "bg.png", "background");
    Write(site() / "shop" / "p.html", "<img src=../img/a.png>");
    Write(site() / "old.html", "<p>old</p>");
    fs::create_directories(remote());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path site() const { return dir_ / "site"; }
  fs::path remote() const { return dir_ / "remote"; }
  fs::path manifestFile() const { return dir_ / "state" / "test.manifest"; }

  Manifest LoadedManifest() {
    std::vector<std::string> warnings;
    std::string error;
    // The result is dereferenced unchecked, so these tests rely on loading succeeding, including
    // the first run's missing file.
    return *LoadManifest(manifestFile(), "file://" + remote().string(), warnings, error);
  }
  PublishPlan Plan(const PublishOptions& options = {}) {
    const PublishFiles files = ListPublishFiles(site());
    return MakePlan(files.files, LoadedManifest(), options);
  }
  PublishReport Run(Transport& transport, const PublishOptions& options = {}) {
    Manifest manifest = LoadedManifest();
    const PublishPlan plan = Plan(options);
    EXPECT_FALSE(plan.tooManyDeletions);
    PublishHooks hooks;
    // Publish saves the manifest through this hook, which is how a later run learns what was
    // already sent or published.
    hooks.save = [this](const Manifest& m, std::string& error) { return SaveManifest(manifestFile(), m, error); };
    return Publish(site(), plan, transport, manifest, hooks);
  }
  PublishReport Run(const PublishOptions& options = {}) {
    // A fresh transport per call, so a connection lost in an earlier run does not carry over.
    RecordingTransport transport(remote());
    return Run(transport, options);
  }

  // The remote folder's files with their bytes.
  std::map<std::string, std::string> RemoteFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(remote()))
      if (entry.is_regular_file()) files[entry.path().lexically_relative(remote()).generic_string()] = Read(entry.path());
    return files;
  }

  fs::path dir_;
};

std::vector<std::string> Paths(const std::vector<PlannedUpload>& uploads) {
  std::vector<std::string> paths;
  for (const PlannedUpload& upload : uploads) paths.push_back(upload.path);
  return paths;
}

TEST_F(PublisherTest, ChangesAreFoundByContentNotTime) {
  const PublishReport first = Run();
  ASSERT_TRUE(first.ok()) << first.failures.front();
  std::map<std::string, std::string> expected;
  for (const char* path : {"index.html", "css/s.css", "img/a.png", "img/bg.png", "old.html", "shop/p.html"})
    expected[path] = Read(site() / path);
  EXPECT_EQ(RemoteFiles(), expected);
  EXPECT_TRUE(LoadedManifest().pending.empty());

  // A touched file, or the whole site copied with new times, sends nothing.
  for (const auto& entry : fs::recursive_directory_iterator(site()))
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(5));
  // Only times changed, so an empty upload list shows the comparison uses content.
  EXPECT_TRUE(Plan().uploads.empty());

  Write(site() / "shop" / "p.html", "<img src=../img/a.png> new words");
  const PublishReport second = Run();
  EXPECT_EQ(second.sent, (std::vector<std::string>{"shop/p.html"}));
  EXPECT_EQ(RemoteFiles()["shop/p.html"], Read(site() / "shop" / "p.html"));
}

TEST_F(PublisherTest, PicturesArePutInPlaceBeforeThePagesThatShowThem) {
  ASSERT_TRUE(Run().ok());
  Write(site() / "img" / "new.png", "new picture");
  Write(site() / "css" / "s.css", "body { background: url(../img/bg.png) } p { background: url(../img/new.png) }");
  Write(site() / "shop" / "new.html", "<img src=../img/new.png>");
  Write(site() / "index.html", "<link rel=stylesheet href=css/s.css><a href=shop/new.html>new</a><img src=img/new.png>");
  RecordingTransport transport(remote());
  ASSERT_TRUE(Run(transport).ok());
  // Everything sent before anything is renamed; then picture, style sheet, new page, changed page.
  std::vector<std::string> log;
  // Drops everything from ".vendix-up-" on, leaving the hidden temporary name's start so the
  // expected lines are fixed.
  for (std::string line : transport.log) log.push_back(line.substr(0, line.find(".vendix-up-")));
  EXPECT_EQ(log, (std::vector<std::string>{"upload img/.new.png", "upload css/.s.css", "upload shop/.new.html",
                                           "upload .index.html", "rename img/new.png", "rename css/s.css",
                                           "rename shop/new.html", "rename index.html"}));
}

TEST_F(PublisherTest, DeleteRemovesOnlyWhatAnEarlierPublishPut) {
  ASSERT_TRUE(Run().ok());
  Write(remote() / "theirs.html", "the server's own");
  fs::remove(site() / "old.html");
  // old.html is gone from the site, but without the delete option nothing on the server is
  // removed.
  EXPECT_TRUE(Run().deleted.empty());  // not without being asked
  EXPECT_TRUE(fs::exists(remote() / "old.html"));

  // Deletion asked for with a limit of 0: the one pending deletion exceeds it, while a limit of 1
  // allows it.
  EXPECT_TRUE(Plan({true, 0}).tooManyDeletions);
  EXPECT_FALSE(Plan({true, 1}).tooManyDeletions);
  const PublishReport report = Run({true, 100});
  EXPECT_EQ(report.deleted, (std::vector<std::string>{"old.html"}));
  EXPECT_FALSE(fs::exists(remote() / "old.html"));
  // theirs.html was never recorded by a publish, so it stays even with deletion on.
  EXPECT_TRUE(fs::exists(remote() / "theirs.html"));
  EXPECT_EQ(LoadedManifest().published.count("old.html"), 0u);
}

TEST_F(PublisherTest, AdoptTakesFilesOfEqualSizeAsPublished) {
  fs::copy(site(), remote(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // 24 bytes against the site's 9 for "picture a", so this file alone is not adopted: 6 files
  // minus 1 gives 5.
  Write(remote() / "img" / "a.png", "an older, longer picture");
  Manifest manifest = LoadedManifest();
  RecordingTransport transport(remote());
  std::size_t adopted = 0;
  ASSERT_TRUE(AdoptRemote(ListPublishFiles(site()).files, transport, manifest, adopted).ok());
  EXPECT_EQ(adopted, 5u);
  // Adopting only reads the server: no upload, rename or delete is logged.
  EXPECT_TRUE(transport.log.empty());
  std::string error;
  ASSERT_TRUE(SaveManifest(manifestFile(), manifest, error)) << error;
  EXPECT_EQ(Paths(Plan().uploads), (std::vector<std::string>{"img/a.png"}));
}

// Sent so far stays sent: a lost connection stops the run, a file refused lets the others go on;
// either way nothing is put in place, and the next run sends only what is missing.
TEST_F(PublisherTest, AnInterruptedRunGoesOnWhereItStopped) {
  struct Case {
    Failure failure;
    std::size_t sentFirst;
  };
  // The third upload fails in both cases. A lost connection ends the run after 2 files were sent;
  // a refused file lets uploads 4 to 6 go on, giving 5.
  for (const Case& c : {Case{Failure::ConnectionLost, 2}, Case{Failure::NoPermission, 5}}) {
    fs::remove_all(remote());
    fs::create_directories(remote());
    fs::remove(manifestFile());
    RecordingTransport failing(remote());
    failing.failAtUpload = 3;
    failing.failure = c.failure;
    const PublishReport first = Run(failing);
    ASSERT_EQ(first.failures.size(), 1u);
    EXPECT_NE(first.failures[0].find(c.failure == Failure::NoPermission ? "no permission" : "connection was lost"),
              std::string::npos) << first.failures[0];
    // Held with nothing published: no file is renamed into place after a failure, so only
    // temporary names sit on the server.
    EXPECT_TRUE(first.held);
    EXPECT_EQ(first.sent.size(), c.sentFirst);
    EXPECT_TRUE(first.published.empty());
    for (const auto& [path, bytes] : RemoteFiles()) EXPECT_NE(path.find(".vendix-up-"), std::string::npos) << path;

    // A healthy transport sends only what was not sent before, then publishes all six; exactly six
    // files remain, so no temporary one is left.
    const PublishReport second = Run();
    ASSERT_TRUE(second.ok()) << second.failures.front();
    EXPECT_EQ(second.sent.size(), 6 - c.sentFirst);
    EXPECT_EQ(second.published.size(), 6u);
    EXPECT_EQ(RemoteFiles().size(), 6u);  // no temporary file left
  }
}


}  // namespace
}  // namespace vendix::publish
