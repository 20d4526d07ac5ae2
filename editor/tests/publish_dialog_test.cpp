/*
 * Tests the publish dialog end to end, with a folder on this machine standing in for the server. A
 * transport wrapping the local transport can hold the first upload and report host-key failures,
 * and a fake secret store keeps passwords in a map. The fixture builds a small site of two pages
 * and two pictures in a temporary folder and makes dialogs whose transport factory wraps one
 * shared World, so a test steers the server by setting World fields before pressing buttons.
 * Questions are answered through the recording interaction, whose scripted answers TearDown
 * requires to be used up. The last test reaches the same dialog from the editor's Publish Site
 * action and checks the site panel's marks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QAction>
#include <atomic>
#include <filesystem>
#include <map>
#include <sstream>

#include "catalogue/session.h"
#include "editor/publish_dialog.h"
#include "editor/publish_marks.h"
#include "editor/secret_store.h"
#include "editor/site_panel.h"
#include "editor/site_table_model.h"
#include "editor/tests/editor_fixture.h"
#include "model/platform.h"
#include "publish/local_transport.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/testing/spoken_names.h"

namespace vendix::editor {
namespace {

namespace fs = std::filesystem;
using publish::Failure;
using publish::TransportResult;
using wizard::Answer;

// A page with the form the wizard writes for one product, posting to `client`.
std::string ProductPage(const QTemporaryDir& scratch, const char* client) {
  // Reads one product from stdin given as "-", so no catalogue file is needed.
  std::istringstream in(R"({"products": [{"name": "Mug", "price": "8.75", "partNo": "MUG1"}]})");
  std::ostringstream err;
  const UsMoneyFormat money;
  const PlainNumberTest numbers;
  // The settings path points into a folder that is never created, so no settings file is read.
  const catalogue::Environment env{money, numbers, scratch.filePath(QStringLiteral("no-settings/Vendix.ini")).toStdString(), in};
  catalogue::SessionOverrides overrides;
  overrides.clientCode = client;
  // The client code override is what the site check compares, so pages made with different codes
  // disagree.
  const auto result = catalogue::GenerateSessionFile("-", overrides, err, env);
  EXPECT_EQ(result.status, catalogue::kExitOk) << err.str();
  return "<html><body>" + result.html + "</body></html>";
}

// Answers every call at once through the callback; with `available` false, reads report the store
// missing and writes are dropped and report failure.
class FakeSecretStore final : public SecretStore {
 public:
  bool available = true;
  std::map<QString, QString> kept;

  void read(const QString& key, QObject*, std::function<void(SecretRead)> done) override {
    // Starts from the availability and an empty password; a key kept earlier fills in the
    // password.
    SecretRead read{available, {}};
    if (available && kept.count(key)) read.password = kept[key];
    done(read);
  }
  void write(const QString& key, const QString& password, QObject*, std::function<void(bool)> done) override {
    if (available) kept[key] = password;
    done(available);
  }
  void forget(const QString& key) override { kept.erase(key); }
};

// A folder on this machine standing in for the server; the first upload can be held until the
// test lets it go, and a host key can be unknown or changed until the user trusts it.
class StandInTransport final : public publish::Transport {
 public:
  // State shared by every transport a test's dialogs create, and by the test itself.
  struct World {
    fs::path root;
    // When set, the first upload blocks on it until the test releases it.
    QSemaphore* holdFirstUpload = nullptr;
    // Released once when the first upload begins, so the test knows sending has started.
    QSemaphore uploading;
    // Atomic because uploads run off the test thread: the first one blocks on a semaphore while
    // the test goes on.
    std::atomic<int> uploads{0};
    // None lets Connect through; Unknown fails until the credentials accept a new key; Changed
    // always fails.
    Failure hostKey = Failure::None;
    publish::Credentials credentials;
  };
  StandInTransport(World& world, const publish::Credentials& credentials) : world_(world), local_(world.root) {
    // Keeps the credentials the dialog passed so tests can check the password and the host-key
    // choice.
    world_.credentials = credentials;
  }
  TransportResult Connect() override {
    // Fails before touching the folder, so a refused key leaves the remote untouched and no upload
    // counted.
    if (world_.hostKey == Failure::HostKeyChanged || (world_.hostKey == Failure::HostKeyUnknown && !world_.credentials.acceptNewHostKey))
      return {world_.hostKey, "the key of shop.example.com is SHA256:q2Fk1nDUm7; look it up"};
    return local_.Connect();
  }
  TransportResult MakeFolder(const std::string& folder) override { return local_.MakeFolder(folder); }
  TransportResult Upload(const std::string& path, std::string_view bytes) override {
    // Post-increment means only the call that sees 0 can block; it signals the test, then waits
    // for the release.
    if (world_.uploads++ == 0 && world_.holdFirstUpload) {
      world_.uploading.release();
      world_.holdFirstUpload->acquire();
    }
    return local_.Upload(path, bytes);
  }
  TransportResult Size(const std::string& path, std::uint64_t& size) override { return local_.Size(path, size); }
  TransportResult Rename(const std::string& from, const std::string& to) override { return local_.Rename(from, to); }
  TransportResult Delete(const std::string& path) override { return local_.Delete(path); }
  TransportResult List(const std::string& folder, std::vector<publish::RemoteEntry>& entries) override {
    return local_.List(folder, entries);
  }
  void Close() override {}

 private:
  World& world_;
  publish::LocalTransport local_;
};

class PublishDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Points XDG_STATE_HOME at the temporary folder, so whatever the editor stores under that
    // variable lands there and goes with it; TearDown unsets it.
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    // index.html links the logo and the shop page, and the shop page links a second picture
    // through "..", so the plan covers four files in two folders.
    Page("index.html", "<html><body><img src=\"img/logo.png\"><a href=\"shop/a.html\">shop</a></body></html>");
    Page("img/logo.png", "logo");
    Page("shop/a.html", "<html><body><img src=\"../img/a.png\"></body></html>");
    Page("img/a.png", "picture");
    QDir(dir.path()).mkpath(QStringLiteral("remote"));
    world.root = Remote().toStdString();
  }
  void TearDown() override {
    // Every scripted answer must have been asked for; a leftover answer means an expected question
    // never came.
    EXPECT_TRUE(ui.scriptUsedUp());
    qunsetenv("XDG_STATE_HOME");
  }

  QString Site() const { return dir.filePath(QStringLiteral("site")); }
  QString Remote() const { return dir.filePath(QStringLiteral("remote")); }
  // Makes the page's folder first, since WriteBytes is given a full path that may not exist yet.
  void Page(const QString& name, const std::string& bytes) {
    QDir(Site()).mkpath(QFileInfo(name).path());
    WriteBytes(Site() + u'/' + name, bytes);
  }
  std::string Product(const char* client) { return ProductPage(dir, client); }

  // Each dialog builds its own transport on the shared World, so server settings made before
  // pressing buttons reach it.
  std::unique_ptr<PublishDialog> Dialog() {
    return std::make_unique<PublishDialog>(
        ui, *settings, secrets, Site(), nullptr,
        [this](const publish::Destination&, const publish::Credentials& c, std::string&) {
          return std::make_unique<StandInTransport>(world, c);
        });
  }
  template <typename T>
  static T* Child(QDialog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static void Fill(QDialog& d, const QString& protocol, const QString& host, const QString& folder,
                   const QString& password = {}) {
    auto* box = Child<QComboBox>(d, "protocolBox");
    box->setCurrentIndex(box->findData(protocol));
    Child<QLineEdit>(d, "hostEdit")->setText(host);
    Child<QLineEdit>(d, "userEdit")->setText(QStringLiteral("me"));
    Child<QLineEdit>(d, "folderEdit")->setText(folder);
    Child<QLineEdit>(d, "passwordEdit")->setText(password);
  }
  // Clicks `button` and waits for the work it starts.
  static void Press(PublishDialog& d, const char* button) {
    Child<QPushButton>(d, button)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isBusy(); }, 10000));
    // Delivers updates queued as the work ended, so labels and pages are current before the test
    // reads them.
    QCoreApplication::processEvents();
  }
  static QString Summary(QDialog& d) { return Child<QLabel>(d, "resultSummary")->text(); }
  static QString PageShown(QDialog& d) { return Child<QStackedWidget>(d, "pages")->currentWidget()->objectName(); }
  // Paths relative to the remote root with forward slashes, sorted so they compare with the plan's
  // list.
  QStringList RemoteFiles() const {
    QStringList files;
    for (const auto& entry : fs::recursive_directory_iterator(Remote().toStdString()))
      if (entry.is_regular_file())
        files << QString::fromStdString(entry.path().lexically_relative(Remote().toStdString()).generic_string());
    files.sort();
    return files;
  }

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  wizard::testing::RecordingInteraction ui;
  FakeSecretStore secrets;
  StandInTransport::World world;
};

// A first publish sends all four planned files, keeping the password only in the secret store; a
// second dialog restores it and sends just the edited page.
TEST_F(PublishDialogTest, PublishesWhatThePlanListsAndKeepsThePasswordOnlyInTheSecretStore) {
  const QString password = QStringLiteral("pl4in-s3cret");
  {
    auto d = Dialog();
    d->show();
    // With no destination saved, focus starts in the host field.
    EXPECT_EQ(d->focusWidget(), Child<QLineEdit>(*d, "hostEdit")) << "typing starts where the destination is missing";
    Fill(*d, QStringLiteral("sftp"), QStringLiteral("shop.example.com"), QStringLiteral("/www"), password);
    Press(*d, "nextButton");
    ASSERT_EQ(PageShown(*d), QStringLiteral("planPage"));
    const QStringList planned = d->plannedLines();
    EXPECT_EQ(planned, QStringList({"img/a.png", "img/logo.png", "index.html", "shop/a.html"}));
    // Row 1 of the sorted plan is img/logo.png, whose 4 bytes are shown as a locale data size.
    EXPECT_EQ(Child<QTreeWidget>(*d, "planList")->topLevelItem(1)->text(1), QLocale().formattedDataSize(4));
    EXPECT_TRUE(RemoteFiles().isEmpty());  // nothing before Publish
    Press(*d, "publishButton");
    ASSERT_EQ(PageShown(*d), QStringLiteral("resultPage"));
    EXPECT_EQ(Summary(*d), QStringLiteral("Published 4 file(s), deleted 0."));
    EXPECT_EQ(RemoteFiles(), planned);
    EXPECT_EQ(world.credentials.password, password.toStdString());
  }
  // Syncing after the dialog is gone writes everything it kept, so the scan below covers the whole
  // file.
  settings->sync();
  EXPECT_EQ(ReadBytes(settings->fileName()).find(password.toStdString()), std::string::npos);
  // The store's key combines protocol, user, host, the default port 22 and the folder.
  EXPECT_EQ(secrets.kept[QStringLiteral("sftp://me@shop.example.com:22/www")], password);

  // The next time the destination and its password are back, and only the page edited is sent.
  Page("shop/a.html", "<html><body>sold out</body></html>");
  const std::set<std::string> pages{"index.html", "shop/a.html"};
  EXPECT_EQ(PagesChangedSincePublish(*settings, Site(), pages), std::set<std::string>{"shop/a.html"});
  auto d = Dialog();
  d->show();
  EXPECT_EQ(wizard::testing::NameFaults(*d).join(u'\n'), QString());
  EXPECT_EQ(Child<QLineEdit>(*d, "hostEdit")->text(), QStringLiteral("shop.example.com"));
  EXPECT_EQ(Child<QLineEdit>(*d, "passwordEdit")->text(), password);
  EXPECT_EQ(d->focusWidget(), Child<QPushButton>(*d, "nextButton")) << "a remembered destination goes on with Enter";
  Press(*d, "nextButton");
  // Only the page whose bytes changed since the last publish is planned.
  EXPECT_EQ(d->plannedLines(), QStringList({"shop/a.html"}));
  Press(*d, "publishButton");
  EXPECT_EQ(ReadBytes(Remote() + QStringLiteral("/shop/a.html")), "<html><body>sold out</body></html>");
  // After publishing, the page's mark is updated, so nothing counts as changed.
  EXPECT_TRUE(PagesChangedSincePublish(*settings, Site(), pages).empty());
}

// Cancels while the first of four files is held, then checks that the next publish puts all four
// in place with three more uploads.
TEST_F(PublishDialogTest, CancelStopsAfterTheCurrentFileAndTheNextPublishSendsTheRest) {
  QSemaphore release;
  world.holdFirstUpload = &release;
  auto d = Dialog();
  Fill(*d, QStringLiteral("file"), {}, Remote());
  Press(*d, "nextButton");
  Child<QPushButton>(*d, "publishButton")->click();
  // Waits until the transport is inside the first upload, so the cancel below lands mid-file.
  ASSERT_TRUE(world.uploading.tryAcquire(1, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QLabel>(*d, "progressLabel")->text().startsWith("Sending 1 of 4: img/a.png"); }));
  // reject() is what Escape calls; while busy it asks to stop after the current file and the
  // dialog stays open.
  static_cast<QDialog&>(*d).reject();  // Escape while sending cancels after the file, and keeps the window
  release.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d->isBusy(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Summary(*d).startsWith(QStringLiteral("Cancelled after 1 file(s) were sent. Nothing was put in place")))
      << Summary(*d).toStdString();
  EXPECT_EQ(world.uploads, 1);
  // The one file sent is not at its final path, matching the summary that nothing was put in
  // place.
  EXPECT_FALSE(QFile::exists(Remote() + QStringLiteral("/img/a.png")));

  Press(*d, "backButton");
  Press(*d, "nextButton");
  Press(*d, "publishButton");
  EXPECT_EQ(Summary(*d), QStringLiteral("Published 4 file(s), deleted 0."));
  // 1 upload before the cancel plus 3 now makes 4, so the file already sent is reused.
  EXPECT_EQ(world.uploads, 4);  // the file sent before the cancel is not sent again
  EXPECT_EQ(RemoteFiles(), QStringList({"img/a.png", "img/logo.png", "index.html", "shop/a.html"}));
}

// Two pages made with one client code and one with another: the check stops at the problems page
// and lists the odd page first.
TEST_F(PublishDialogTest, TheSiteCheckStopsThePublishUntilPublishAnyway) {
  Page("one.html", Product("shop"));
  Page("two.html", Product("shop"));
  Page("odd.html", Product("other"));
  auto d = Dialog();
  Fill(*d, QStringLiteral("file"), {}, Remote());
  Press(*d, "nextButton");
  ASSERT_EQ(PageShown(*d), QStringLiteral("problemsPage"));
  auto* problems = Child<QListWidget>(*d, "problemsList");
  ASSERT_GE(problems->count(), 1);
  EXPECT_TRUE(problems->item(0)->text().startsWith(QStringLiteral("odd.html:"))) << problems->item(0)->text().toStdString();
  // Publish stays hidden until the user chooses to publish anyway.
  EXPECT_FALSE(Child<QPushButton>(*d, "publishButton")->isVisibleTo(d.get()));
  Press(*d, "anywayButton");
  ASSERT_EQ(PageShown(*d), QStringLiteral("planPage"));
  Press(*d, "publishButton");
  EXPECT_TRUE(QFile::exists(Remote() + QStringLiteral("/odd.html")));
}

// With no secret store, plain FTP warns before publishing, No keeps the plan page with nothing
// sent, and the warning is not asked again for this destination.
TEST_F(PublishDialogTest, PlainFtpWarnsOncePerDestinationAndANoStoreDesktopKeepsNoPassword) {
  secrets.available = false;
  auto d = Dialog();
  Fill(*d, QStringLiteral("ftp"), QStringLiteral("shop.example.com"), QStringLiteral("/www"), QStringLiteral("pw"));
  Press(*d, "nextButton");
  ui.answers = {Answer::No};
  Press(*d, "publishButton");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("unencrypted")));
  EXPECT_EQ(PageShown(*d), QStringLiteral("planPage"));
  EXPECT_EQ(world.uploads, 0);
  ui.answers = {Answer::Yes};
  Press(*d, "publishButton");
  EXPECT_EQ(world.uploads, 4);
  EXPECT_TRUE(secrets.kept.empty());

  Page("index.html", "<html><body>new</body></html>");
  ui.shown.clear();
  // The destination is remembered and not filled in again; the password is not, and a warning here
  // would find no scripted answer.
  auto again = Dialog();
  EXPECT_TRUE(Child<QLabel>(*again, "passwordNote")->text().contains(QStringLiteral("not kept")));
  EXPECT_TRUE(Child<QLineEdit>(*again, "passwordEdit")->text().isEmpty());
  Press(*again, "nextButton");
  Press(*again, "publishButton");
  EXPECT_TRUE(ui.shown.empty());  // asked once for this destination
  // Only index.html changed since the last publish, so one file is sent.
  EXPECT_EQ(Summary(*again), QStringLiteral("Published 1 file(s), deleted 0."));
}

// An unknown host key is shown by its fingerprint and accepted with Yes; a changed key fails the
// publish with no further question.
TEST_F(PublishDialogTest, AnUnknownHostKeyIsAskedAboutByItsFingerprintAndAChangedOneRefused) {
  world.hostKey = Failure::HostKeyUnknown;
  auto d = Dialog();
  Fill(*d, QStringLiteral("sftp"), QStringLiteral("shop.example.com"), QStringLiteral("/www"));
  ui.answers = {Answer::Yes};
  Press(*d, "testButton");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("SHA256:q2Fk1nDUm7")));
  EXPECT_TRUE(Child<QLabel>(*d, "testResult")->text().startsWith(QStringLiteral("Connected")));
  // The Yes answer reaches the transport as acceptNewHostKey.
  EXPECT_TRUE(world.credentials.acceptNewHostKey);

  world.hostKey = Failure::HostKeyChanged;
  Press(*d, "nextButton");
  Press(*d, "publishButton");
  EXPECT_TRUE(Summary(*d).contains(QStringLiteral("host key has changed"))) << Summary(*d).toStdString();
  EXPECT_EQ(world.uploads, 0);
  // Still one question in total: the changed key is refused, not asked about.
  EXPECT_EQ(ui.shown.size(), 1u);
}

// Test Connection signs in and lists the folder, keeping the password that worked.
TEST_F(PublishDialogTest, TestConnectionListsTheFolder) {
  // The remote holds one file and one empty folder, hence the 2 entries below.
  WriteBytes(Remote() + QStringLiteral("/old.html"), "<p>old</p>");
  QDir(Remote()).mkpath(QStringLiteral("img"));
  auto d = Dialog();
  Fill(*d, QStringLiteral("sftp"), QStringLiteral("shop.example.com"), QStringLiteral("/www"), QStringLiteral("s3cret"));
  Press(*d, "testButton");
  EXPECT_EQ(Child<QLabel>(*d, "testResult")->text(), QStringLiteral("Connected: the folder holds 2 entries."));
  // Testing does not leave the destination page.
  EXPECT_EQ(PageShown(*d), QStringLiteral("destinationPage"));
  EXPECT_EQ(secrets.kept[QStringLiteral("sftp://me@shop.example.com:22/www")], QStringLiteral("s3cret"));
}

// Builds an editor window with its own folder and interaction, as the test below uses.
class PublishMenuTest : public EditorFixture {};

TEST_F(PublishMenuTest, PublishesTheSitePanelsFolderAndThePanelMarksThePagesChangedSince) {
  auto* action = window->findChild<QAction*>(QStringLiteral("actionPublishSite"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QStringLiteral("&Publish Site..."));
  // The action stays disabled until a page is open.
  EXPECT_FALSE(action->isEnabled());
  const QString site = dir.filePath(QStringLiteral("site"));
  const QString remote = dir.filePath(QStringLiteral("remote"));
  QDir(dir.path()).mkpath(QStringLiteral("site/shop"));
  QDir(dir.path()).mkpath(QStringLiteral("remote"));
  WriteBytes(site + QStringLiteral("/shop/mugs.html"), ProductPage(dir, "shop"));
  WriteBytes(site + QStringLiteral("/shop/cups.html"), ProductPage(dir, "shop"));
  ASSERT_TRUE(window->openFile(site + QStringLiteral("/shop/mugs.html")));
  ASSERT_TRUE(action->isEnabled());
  auto* panel = window->findChild<SitePanel*>();
  // Scanning finishes asynchronously; the spy waits for its signal after each setFolder or
  // refresh.
  QSignalSpy scanned(panel, &SitePanel::scanned);
  panel->setFolder(site);
  ASSERT_TRUE(scanned.wait(10000));
  auto files = [&] {
    QStringList cells;
    for (int r = 0; r < panel->model().rowCount(); ++r) cells << panel->model().index(r, SiteTableModel::File).data().toString();
    return cells;
  };
  // With no destination yet, pages are listed without the not-published mark.
  EXPECT_EQ(files(), QStringList({"shop/cups.html", "shop/mugs.html"}));  // no destination yet: no marks

  // The interaction calls this in place of running the dialog: it picks the file protocol, presses
  // Next and Publish in turn, waiting out each, and returns Accepted as the dialog's result.
  ui.dialogHandlers.push_back([&](QDialog& d) {
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("siteLabel"))->text(),
              QStringLiteral("The site in %1").arg(QDir::toNativeSeparators(site)));
    auto* box = d.findChild<QComboBox*>(QStringLiteral("protocolBox"));
    box->setCurrentIndex(box->findData(QStringLiteral("file")));
    d.findChild<QLineEdit*>(QStringLiteral("folderEdit"))->setText(remote);
    auto& dialog = static_cast<PublishDialog&>(d);
    for (const char* button : {"nextButton", "publishButton"}) {
      d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isBusy(); }, 10000));
    }
    return int(QDialog::Accepted);
  });
  action->trigger();
  EXPECT_TRUE(QFile::exists(remote + QStringLiteral("/shop/cups.html")));
  EXPECT_EQ(files(), QStringList({"shop/cups.html", "shop/mugs.html"}));

  // One added newline changes the page's bytes, so after a rescan only that page is marked as not
  // published.
  WriteBytes(site + QStringLiteral("/shop/cups.html"), ProductPage(dir, "shop") + "\n");
  panel->refresh();
  ASSERT_TRUE(scanned.wait(10000));
  EXPECT_EQ(files(), QStringList({"shop/cups.html (not published)", "shop/mugs.html"}));
}

}  // namespace
}  // namespace vendix::editor
