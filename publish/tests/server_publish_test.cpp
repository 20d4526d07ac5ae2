// Publishing to real servers on this machine: OpenSSH's, an FTP server that insists on TLS with
// resumed sessions, and a plain FTP one.
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "publish/curl_transport.h"
#include "publish/publish_files.h"
#include "publish/publish_plan.h"
#include "publish/publisher.h"
#include "publish/tests/server_fixture.h"

namespace vendix::publish {
namespace {

using namespace vendix::publish::testing;

// Twenty pages give enough uploads to stop a run part way and to give a reader thread time to
// look.
constexpr int kPages = 20;

// Pages live in shop/, so "../" leads the picture address back to the site root.
std::string Page(int number, const std::string& words, const std::string& picture = "img/a.png") {
  return "<html><body><h1>Page " + std::to_string(number) + "</h1><img src=../" + picture + "><p>" + words + "</p></body></html>";
}

class ServerPublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vendix-server-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    std::string links;
    for (int i = 1; i <= kPages; ++i) {
      const std::string name = "shop/p" + std::to_string(i) + ".html";
      WriteFile(site() / name, Page(i, "first words"));
      links += "<a href=" + name + ">" + std::to_string(i) + "</a>";
    }
    // index.html links every page, so the listing holds 20 pages, the style sheet and a 3000-byte
    // picture: 23 files.
    WriteFile(site() / "index.html", "<link rel=stylesheet href=css/s.css><img src=img/a.png>" + links);
    WriteFile(site() / "css" / "s.css", "body { color: #333 }");
    WriteFile(site() / "img" / "a.png", std::string(3000, 'a'));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path site() const { return dir_ / "site"; }
  fs::path manifestFile() const { return dir_ / "state" / "test.manifest"; }

  Manifest LoadedManifest() {
    std::vector<std::string> warnings;
    std::string error;
    // The result is used unchecked, as in the local tests.
    return *LoadManifest(manifestFile(), "test", warnings, error);
  }
  PublishPlan Plan(const PublishOptions& options = {}) {
    return MakePlan(ListPublishFiles(site()).files, LoadedManifest(), options);
  }
  // hooks is a copy, so a test's own sending or pause hook is kept while save is always replaced
  // by a write to this test's manifest.
  PublishReport Run(Transport& transport, const PublishOptions& options = {}, PublishHooks hooks = {}) {
    Manifest manifest = LoadedManifest();
    const PublishPlan plan = Plan(options);
    hooks.save = [this](const Manifest& m, std::string& error) { return SaveManifest(manifestFile(), m, error); };
    // Any pause the publisher requests returns at once unless the test supplied its own.
    if (!hooks.pause) hooks.pause = [](std::chrono::milliseconds) {};
    return Publish(site(), plan, transport, manifest, hooks);
  }

  static std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = ReadFile(entry.path());
    return files;
  }

  // What most tests check on every server: the first run sends what its dry run listed and makes
  // the remote folder equal the site, one edit sends one page, --delete removes only what the site
  // no longer has.
  void PublishEditAndDelete(Transport& transport, const fs::path& remote) {
    std::vector<std::string> planned;
    for (const PlannedUpload& upload : Plan().uploads) planned.push_back(upload.path);
    const PublishReport first = Run(transport);
    ASSERT_TRUE(first.ok()) << first.failures.front();
    // The first run sends in exactly the order the dry run listed.
    EXPECT_EQ(first.sent, planned);
    EXPECT_EQ(Files(remote), Files(site()));

    WriteFile(site() / "shop" / "p3.html", Page(3, "new words"));
    const PublishReport second = Run(transport);
    ASSERT_TRUE(second.ok()) << second.failures.front();
    EXPECT_EQ(second.sent, (std::vector<std::string>{"shop/p3.html"}));
    EXPECT_EQ(Files(remote), Files(site()));

    // Removing p20 makes one deletion, within the limit of 100; theirs.html was never published,
    // so it stays.
    fs::remove(site() / "shop" / "p20.html");
    WriteFile(remote / "theirs.html", "the server's own");
    const PublishReport third = Run(transport, {true, 100});
    ASSERT_TRUE(third.ok()) << third.failures.front();
    EXPECT_EQ(third.deleted, (std::vector<std::string>{"shop/p20.html"}));
    std::map<std::string, std::string> expected = Files(site());
    expected["theirs.html"] = "the server's own";
    EXPECT_EQ(Files(remote), expected);

    // --adopt reads the server's listings: every file is there at its size.
    Manifest adopted;
    std::size_t count = 0;
    const TransportResult listed = AdoptRemote(ListPublishFiles(site()).files, transport, adopted, count);
    ASSERT_TRUE(listed.ok()) << Describe(listed);
    EXPECT_EQ(count, Files(site()).size());
  }

  fs::path dir_;
};

class SftpPublishTest : public ServerPublishTest {
 protected:
  void SetUp() override {
    // Skipped rather than failed where sshd is absent.
    if (!fs::exists(SshServer::kBinary)) GTEST_SKIP() << SshServer::kBinary << " is not installed (Debian: openssh-server)";
    ServerPublishTest::SetUp();
    ASSERT_TRUE(server_.Prepare(dir_ / "sshd")) << ReadFile(dir_ / "sshd" / "sshd.log");
    // The session runs as a user the file permissions hold to.
    fs::create_directories(remote());
    // The session logs in as the user nobody, so the folder must be writable by all.
    fs::permissions(remote(), fs::perms::all);
  }

  fs::path remote() const { return dir_ / "remote"; }
  // Credentials by position: the user key, the known_hosts file, the acceptNew flag and no
  // password.
  Credentials Keys(bool acceptNew = false) const { return {server_.UserKey(), server_.KnownHosts(), acceptNew, {}}; }
  CurlTransport Sftp(const Credentials& credentials) const {
    return CurlTransport({"sftp", "nobody", "127.0.0.1", server_.port, remote().string()}, credentials);
  }

  SshServer server_;
};

TEST_F(SftpPublishTest, SendsWhatChangedAndGoesOnAfterTheServerWentAway) {
  CurlTransport transport = Sftp(Keys());
  ASSERT_TRUE(transport.Connect().ok());
  PublishEditAndDelete(transport, remote());

  // The server goes away half way: the next run sends the rest, the file it was on included.
  for (int i = 1; i < kPages; ++i) WriteFile(site() / "shop" / ("p" + std::to_string(i) + ".html"), Page(i, "third words"));
  const std::size_t count = Plan().uploads.size();
  PublishHooks stopping;
  // Stops the server, and with it the forked session, when the upload numbered count / 2 is
  // announced. With 19 that is number 9, and the 8 before it are the ones sent.
  stopping.sending = [&](const std::string&, std::size_t number, std::size_t, std::uint64_t) {
    if (number == count / 2) server_.process.Stop();
  };
  const PublishReport stopped = Run(transport, {}, stopping);
  ASSERT_EQ(stopped.failures.size(), 1u);
  EXPECT_NE(stopped.failures[0].find("connection was lost"), std::string::npos) << stopped.failures[0];
  EXPECT_EQ(stopped.sent.size(), count / 2 - 1);
  EXPECT_TRUE(stopped.published.empty());

  // Same folder, port and config, so the same transport reconnects and sends the remaining 11.
  ASSERT_TRUE(server_.Start());
  const PublishReport resumed = Run(transport);
  ASSERT_TRUE(resumed.ok()) << resumed.failures.front();
  EXPECT_EQ(resumed.sent.size(), count - stopped.sent.size());
  std::map<std::string, std::string> expected = Files(site());
  expected["theirs.html"] = "the server's own";
  EXPECT_EQ(Files(remote()), expected);
}

TEST_F(SftpPublishTest, AReaderNeverSeesHalfAPageOrAPageBeforeItsPicture) {
  CurlTransport transport = Sftp(Keys());
  ASSERT_TRUE(Run(transport).ok());
  // A 400000-byte picture and 20000-character pages make each upload take long enough for the
  // reader to catch a file while it is written.
  const std::string picture(400000, 'n');
  WriteFile(site() / "img" / "new.png", picture);
  std::map<std::string, std::string> before, after;
  for (int i = 1; i <= kPages; ++i) {
    const std::string name = "shop/p" + std::to_string(i) + ".html";
    before[name] = ReadFile(site() / name);
    after[name] = Page(i, std::string(20000, 'w'), "img/new.png");
    WriteFile(site() / name, after[name]);
  }
  std::atomic<bool> done = false;
  std::vector<std::string> seen;
  // Polls every page until the run ends. Bytes matching neither the old nor the new page mean a
  // partial file was visible. A new page while the picture is still incomplete means the page
  // arrived before its picture.
  std::thread reader([&] {
    while (!done) {
      for (const auto& [name, old] : before) {
        const std::string bytes = ReadFile(remote() / name);
        if (bytes.empty() || bytes == old) continue;  // not yet, or for an instant between the two
        if (bytes != after[name]) seen.push_back(name + " half sent");
        else if (ReadFile(remote() / "img" / "new.png") != picture) seen.push_back(name + " before its picture");
      }
    }
  });
  const PublishReport report = Run(transport);
  done = true;
  reader.join();
  ASSERT_TRUE(report.ok()) << report.failures.front();
  // seen is written only by the reader thread, and joining it before this check makes those writes
  // visible here.
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_EQ(Files(remote()), Files(site()));
}

TEST_F(SftpPublishTest, HostKeysUnknownOrChangedAreRefused) {
  // Another key where the server's was: refused, whatever the user says, and nothing sent.
  WriteFile(server_.KnownHosts(), "[127.0.0.1]:" + std::to_string(server_.port) + " " + ReadFile(server_.UserKey().string() + ".pub"));
  CurlTransport changed = Sftp(Keys(true));
  const TransportResult refused = changed.Connect();
  EXPECT_EQ(refused.failure, Failure::HostKeyChanged) << Describe(refused);
  // The changed key stops the run before anything is written, even with acceptNew set.
  const PublishReport report = Run(changed);
  EXPECT_TRUE(report.sent.empty());
  EXPECT_TRUE(fs::is_empty(remote()));

  // Unknown: named by its fingerprint, trusted only when asked, then known.
  ASSERT_EQ(std::system(("ssh-keygen -lf " + server_.HostKey().string() + ".pub > " + (dir_ / "fingerprint").string()).c_str()), 0);
  std::string fingerprint = ReadFile(dir_ / "fingerprint");
  fingerprint = fingerprint.substr(fingerprint.find(' ') + 1);
  fingerprint = fingerprint.substr(0, fingerprint.find(' '));
  ASSERT_EQ(fingerprint.rfind("SHA256:", 0), 0u) << fingerprint;
  // An empty known_hosts makes the key unknown rather than changed.
  WriteFile(server_.KnownHosts(), "");
  const TransportResult unknown = Sftp(Keys()).Connect();
  EXPECT_EQ(unknown.failure, Failure::HostKeyUnknown);
  EXPECT_NE(unknown.detail.find(fingerprint), std::string::npos) << unknown.detail << " lacks " << fingerprint;
  // acceptNew lets this connection through and records the key, so the next connect without it
  // also succeeds.
  EXPECT_TRUE(Sftp(Keys(true)).Connect().ok());
  EXPECT_TRUE(Sftp(Keys()).Connect().ok()) << ReadFile(server_.KnownHosts());
}

TEST_F(SftpPublishTest, AFolderTheServerCannotWriteIsReported) {
  fs::create_directories(remote() / "shop");
  // The folder stays owned by the test's user with mode 755, which the nobody session can read but
  // not write. Each of the 20 pages fails, the other files still go up, and nothing is published.
  fs::permissions(remote() / "shop", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  CurlTransport transport = Sftp(Keys());
  const PublishReport report = Run(transport);
  ASSERT_EQ(report.failures.size(), static_cast<std::size_t>(kPages));
  EXPECT_EQ(report.failures[0].rfind("shop/", 0), 0u) << report.failures[0];
  EXPECT_NE(report.failures[0].find("no permission"), std::string::npos) << report.failures[0];
  EXPECT_TRUE(report.held);
  EXPECT_TRUE(report.published.empty());
}

class FtpsPublishTest : public ServerPublishTest {
 protected:
  void SetUp() override {
    if (!fs::exists(FtpsServer::kBinary)) GTEST_SKIP() << FtpsServer::kBinary << " is not installed (Debian: vsftpd)";
    ServerPublishTest::SetUp();
    ASSERT_TRUE(server_.Prepare(dir_ / "vsftpd")) << ReadFile(dir_ / "vsftpd" / "vsftpd.log");
  }
  FtpsServer server_;
};

TEST_F(FtpsPublishTest, SendsOverTlsResumingTheSessionForData) {
  CurlOptions options;
  options.certificateAuthority = server_.Certificate();
  // An empty user logs in anonymously to /www, the folder the ftp user owns; the server's own
  // certificate serves as authority.
  CurlTransport transport({"ftps", "", "127.0.0.1", server_.port, "/www"}, {}, options);
  const TransportResult connected = transport.Connect();
  ASSERT_TRUE(connected.ok()) << Describe(connected);
  PublishEditAndDelete(transport, server_.Root() / "www");

  // Without that authority the self-signed certificate cannot be verified, and the description
  // says so.
  CurlTransport untrusted({"ftps", "", "127.0.0.1", server_.port, "/www"}, {});
  EXPECT_NE(Describe(untrusted.Connect()).find("certificate"), std::string::npos);
}

class PlainFtpPublishTest : public ServerPublishTest {
 protected:
  void SetUp() override {
    if (!fs::exists(PlainFtpServer::kBinary)) GTEST_SKIP() << PlainFtpServer::kBinary << " is not installed (Debian: python3-pyftpdlib)";
    ServerPublishTest::SetUp();
    ASSERT_TRUE(server_.Prepare(dir_ / "ftp")) << ReadFile(server_.Log());
  }
  // The server names a failed login in its log just after it answers.
  std::size_t FailedLogins(std::size_t expected) const {
    std::size_t count = 0;
    for (int wait = 0; wait < 50 && count < expected; ++wait) {
      if (wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string log = ReadFile(server_.Log());
      count = 0;
      for (std::size_t at = log.find("failed login"); at != std::string::npos; at = log.find("failed login", at + 1)) ++count;
    }
    return count;
  }
  CurlTransport Ftp(const std::string& password) const {
    // Credentials by position: no key, no known_hosts, acceptNew false, then the password.
    return CurlTransport({"ftp", "shop", "127.0.0.1", server_.port, "/"}, {{}, {}, false, password});
  }
  PlainFtpServer server_;
};

TEST_F(PlainFtpPublishTest, AWrongPasswordIsRefusedWithoutRetrying) {
  CurlTransport wrong = Ftp("wrong horse");
  const TransportResult refused = wrong.Connect();
  EXPECT_EQ(refused.failure, Failure::LoginRefused) << Describe(refused);
  // The description of a refused login never repeats the password it was given.
  EXPECT_EQ(Describe(refused).find("wrong horse"), std::string::npos);
  const PublishReport report = Run(wrong);
  // The run stops at its first refused step, with one failure and nothing sent.
  EXPECT_EQ(report.failures.size(), 1u);
  EXPECT_TRUE(report.sent.empty());
  EXPECT_EQ(FailedLogins(2), 2u) << ReadFile(server_.Log());  // the connect and the run's first step, neither tried again

  CurlTransport right = Ftp(PlainFtpServer::kPassword);
  ASSERT_TRUE(right.Connect().ok());
  PublishEditAndDelete(right, server_.Root());
}

}  // namespace
}  // namespace vendix::publish
