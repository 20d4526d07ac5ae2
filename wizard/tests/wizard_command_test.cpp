/*
 * Drives the command-line wizard end to end. ParseCommandLine turns arguments into an action and a
 * command. RunWizardCommand reads the page at the given cursor, runs the wizard window through a
 * RecordingInteraction, and writes the result back to the file or, without a page, to the
 * clipboard. Dialog handlers queued on the recording interaction stand in for the user: each works
 * the window by object name and returns its result. The fixture gives each test an in-memory
 * settings store, a fresh temporary folder and an error stream, and the page bytes are compared
 * before and after so that only the intended change lands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "text/line_ends.h"
#include "text/page_encoding.h"
#include "wizard/html_box.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_command.h"

namespace vendix::wizard {
namespace {

using wizard::testing::RecordingInteraction;
using Action = ParsedCommandLine::Action;

TEST(ParseCommandLine, TakesAPageWithItsCursorOrNothing) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string page, at;
  };
  // Empty arguments run with no page. A page needs --at, given as a separate value or with "=", in
  // either order. --help and --version win even beside a page. A page alone, --at alone, two
  // pages, an unknown option, or --at without its value each end in Usage.
  const Case cases[] = {
      {{}, Action::Run, "", ""},
      {{"shop.html", "--at", "4:17"}, Action::Run, "shop.html", "4:17"},
      {{"--at=120", "shop.html"}, Action::Run, "shop.html", "120"},
      {{"--help"}, Action::Help, "", ""},
      {{"shop.html", "--version"}, Action::Version, "", ""},
      {{"shop.html"}, Action::Usage, "", ""},
      {{"--at", "3"}, Action::Usage, "", ""},
      {{"a.html", "b.html", "--at", "3"}, Action::Usage, "", ""},
      {{"--colour"}, Action::Usage, "", ""},
      {{"a.html", "--at"}, Action::Usage, "", ""},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.action, c.action) << ::testing::PrintToString(c.args);
    if (c.action == Action::Usage) {
      // Every Usage row must also carry a non-empty error message to print.
      EXPECT_FALSE(parsed.error.empty());
    }
    // Only Run rows carry a command worth comparing; an absent page compares as the empty string
    // through value_or.
    if (c.action != Action::Run) continue;
    EXPECT_EQ(parsed.command.page.value_or("").string(), c.page);
    EXPECT_EQ(parsed.command.at, c.at);
  }
}

class WizardCommandTest : public ::testing::Test {
 protected:
  // FirstLoad "1" keeps launches off the first-run path, so the message checks see only boxes
  // raised for each test's own case; the last test overrides it.
  void SetUp() override {
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "test").ok());
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1").ok());
    // The folder name joins gtest's random seed and the test's name, so separate tests do not
    // share files; it is removed first in case an earlier run left it behind.
    folder = std::filesystem::temp_directory_path() /
             ("vendix-wizard-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    // A test fails here if the script it queued on the recording interaction was not used up.
    EXPECT_TRUE(ui.scriptUsedUp());
  }

  // A shop page (UTF-8 text) with one product form between other content.
  static std::string ShopPage(const std::string& meta) {
    // ProcessStep at step index 2 generates the product's form into model.fields.HTMLCode, with
    // client code "test" to match the settings store.
    WizardModel model;
    model.fields.Item = "Café Mug";
    model.fields.Price = "12.95";
    model.fields.PartNo = "M-1";
    FormOptions options;
    options.clientCode = "test";
    ProcessStep(model, 2, options, UsMoneyFormat());
    // CR LF line ends and non-ASCII text outside the form make any stray re-encoding or line-end
    // change show up in the byte comparisons.
    return "<html><head>" + meta + "<title>Shop</title></head>\r\n<body>\r\n<p>Crème brûlée “daily”</p>\r\n" +
           model.fields.HTMLCode + "<p>Outro</p>\r\n</body>\r\n</html>\r\n";
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
  }
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the text just put in, so a replacement that contains the searched
    // text is not replaced again. Replace("a 12.95 b 12.95", "12.95", "15.00") finds offset 2,
    // resumes at 7, finds 10 and changes both.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }

  // Works the window as a user would: checks the product read back, changes the price, goes to
  // step 3 and inserts.
  void ChangePriceAndInsert() {
    // The handler runs in place of the modal loop: it asserts the values read back from the page,
    // edits the price, moves to step 3 (tab index 2) and presses Insert. Its return value is the
    // dialog result the command sees.
    ui.dialogHandlers.push_back([](QDialog& window) {
      window.show();
      auto* item = window.findChild<QLineEdit*>(QStringLiteral("Item"));
      auto* price = window.findChild<QLineEdit*>(QStringLiteral("Price"));
      EXPECT_EQ(item->text(), QStringLiteral("Café Mug"));
      EXPECT_EQ(price->text(), QStringLiteral("12.95"));
      price->setText(QStringLiteral("15.00"));
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
      window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
      // A successful Insert closes the window, so a still-visible window here means the insertion
      // was refused.
      EXPECT_FALSE(window.isVisible());
      return window.result();
    });
  }

  // Keeps only the question boxes from everything the recording interaction showed, in the order
  // they were shown.
  std::vector<wizard::testing::Shown> Questions() const {
    std::vector<wizard::testing::Shown> asked;
    for (const auto& shown : ui.shown)
      if (shown.kind == wizard::testing::Shown::Kind::Question) asked.push_back(shown);
    return asked;
  }

  // The store reads and writes through io's in-memory services rather than a real file at that
  // path.
  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  RecordingInteraction ui;
  // err receives what RunWizardCommand writes for refusals; tests print it when a status is
  // unexpected and search it for the refused charset or position.
  std::ostringstream err;
  std::filesystem::path folder;
};

TEST_F(WizardCommandTest, ReadsTheFormChangesThePriceAndWritesOnlyThatForm) {
  struct Case {
    const char* name;
    std::string meta;
    PageEncoding encoding;
  };
  // The third row declares no charset and is expected to be detected as Windows-1252.
  const Case cases[] = {
      {"utf8.html", "<meta charset=\"utf-8\">", PageEncoding::Utf8},
      {"cp1252.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
       PageEncoding::Windows1252},
      {"latin1-undeclared.html", "", PageEncoding::Windows1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ShopPage(c.meta);
    // The UTF-8 text is turned into the page's bytes first. The assertion checks that detection
    // agrees, so a detection change fails here rather than in the byte comparison.
    const std::string before = EncodePageText(text, c.encoding);
    ASSERT_EQ(DetectPageEncoding(before).encoding, c.encoding);
    const std::filesystem::path page = Write(c.name, before);
    // The cursor is passed as a plain byte offset: the position of the Item input's name attribute
    // in the encoded bytes.
    const std::size_t cursor = before.find("name=\"Item\"");
    ChangePriceAndInsert();
    EXPECT_EQ(RunWizardCommand({page, std::to_string(cursor)}, store, ui, err), kExitOk) << err.str();
    // The whole file must equal the original with only the price text swapped. This shows the form
    // was written back in place, in the page's encoding, with nothing else changed.
    EXPECT_EQ(Read(page), Replace(before, "12.95", "15.00"));
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(WizardCommandTest, APriceChangedOnTheSamplePageChangesOnlyThePriceInThePagesLineEnds) {
  // Each line-end style is tried on the same sample page, which holds a product form whose Item is
  // "Blue Coffee Mug".
  for (const LineEnd end : {LineEnd::Lf, LineEnd::CrLf}) {
    SCOPED_TRACE(end == LineEnd::Lf ? "LF" : "CR LF");
    const std::string before = WithLineEnds(Read(VENDIX_EXAMPLES "/shop.html"), end);
    const std::filesystem::path page = Write("shop.html", before);
    ui.dialogHandlers.push_back([](QDialog& window) {
      EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Item"))->text(), QStringLiteral("Blue Coffee Mug"));
      window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("13.50"));
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
      window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
      return window.result();
    });
    // Position "15:1" reaches that form on the sample page; afterwards only the price bytes may
    // differ, whichever line ends the file uses.
    EXPECT_EQ(RunWizardCommand({page, "15:1"}, store, ui, err), kExitOk) << err.str();
    EXPECT_EQ(Read(page), Replace(before, "12.95", "13.50"));
  }
}

// A new product on the line the sample page points to: it goes in there with the page's own line
// ends, every other byte as it was.
TEST_F(WizardCommandTest, ANewProductOnTheSamplePageTakesThePagesLineEnds) {
  for (const LineEnd end : {LineEnd::Lf, LineEnd::CrLf}) {
    SCOPED_TRACE(end == LineEnd::Lf ? "LF" : "CR LF");
    // eol is the exact line-end text the page uses, needed both to locate the hint line and to
    // check the inserted block.
    const std::string eol(LineEndText(end));
    const std::string before = WithLineEnds(Read(VENDIX_EXAMPLES "/shop.html"), end);
    const std::filesystem::path page = Write("shop.html", before);
    ui.dialogHandlers.push_back([](QDialog& window) {
      auto* item = window.findChild<QLineEdit*>(QStringLiteral("Item"));
      EXPECT_TRUE(item->text().isEmpty());
      item->setText(QStringLiteral("Red Tea Mug"));
      window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("9.50"));
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
      window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
      return window.result();
    });
    // Position "32:1" is a spot where no form is read, so the window starts with an empty Item and
    // the new product is inserted there.
    EXPECT_EQ(RunWizardCommand({page, "32:1"}, store, ui, err), kExitOk) << err.str();
    const std::string after = Read(page);
    const std::string hint = "put the cursor on the line below and click Vendix Form Wizard.</p>" + eol;
    // at is the offset just past the hint line, where the new form is expected to start.
    const std::size_t at = before.find(hint) + hint.size();
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.substr(0, at), before.substr(0, at));
    // Every byte before at and every byte after the inserted block must match the original; the
    // block's length is how much the file grew.
    EXPECT_EQ(after.substr(after.size() - (before.size() - at)), before.substr(at));
    const std::string inserted = after.substr(at, after.size() - before.size());
    EXPECT_NE(inserted.find("Red Tea Mug"), std::string::npos) << inserted;
    EXPECT_NE(inserted.find(eol), std::string::npos) << inserted;
    // WithLineEnds leaves the block unchanged only if it already uses the page's line-end style
    // throughout.
    EXPECT_EQ(WithLineEnds(inserted, end), inserted);
  }
}

// Insert keeps the read form's opening tag: step 3 shows the form posting where that tag says,
// and the pre-flight line warns of no split that Insert would not make.
TEST_F(WizardCommandTest, StepThreeShowsTheCartTheReadFormKeeps) {
  // The sample page is copied unchanged into the test folder, so its form keeps its own action.
  const std::filesystem::path page = Write("shop.html", Read(VENDIX_EXAMPLES "/shop.html"));
  std::string shown;
  ui.dialogHandlers.push_back([&shown](QDialog& window) {
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("13.50"));
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    // The HTML box is read on step 3 before Insert, so it can be compared with the page
    // afterwards.
    shown = BoxText(*window.findChild<QPlainTextEdit*>(QStringLiteral("HTMLCode")));
    const QString line = window.findChild<QLabel*>(QStringLiteral("lblPreflight"))->text();
    EXPECT_EQ(line.toStdString(),
              "This form keeps posting to client code \"myshop\", as on the page; the settings name \"test\".");
    // No button to switch carts is offered, because the read form already posts to client code
    // "myshop" while the settings say "test".
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdUsePageCart"))->isVisible());
    window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
    return window.result();
  });
  EXPECT_EQ(RunWizardCommand({page, "15:1"}, store, ui, err), kExitOk) << err.str();
  EXPECT_NE(shown.find("vendix.exe/myshop-AddItem"), std::string::npos) << shown;
  // The form on the page is the one shown, in the page's line ends.
  const std::string form = WithLineEnds(shown.substr(0, shown.find("</form>") + 7), LineEnd::Lf);
  EXPECT_NE(Read(page).find(form), std::string::npos) << form << "\n---\n" << Read(page);
}

TEST_F(WizardCommandTest, APageChangedOnDiskIsSavedOverOnlyWhenTheUserSaysSo) {
  // theirs is what another editor saves while the window is open: the same page with its last
  // paragraph replaced.
  const std::string before = ShopPage("");
  const std::string theirs = Replace(before, "<p>Outro</p>", "<p>Saved by another editor</p>");
  // Cancel and then Save are each tried on a fresh copy of the page.
  for (const wizard::Answer answer : {wizard::Answer::Cancel, wizard::Answer::Save}) {
    const std::filesystem::path page = Write("shop.html", before);
    // clear drops what the previous round recorded and queued, so the one-question check counts
    // only this round.
    ui.clear();
    ui.answers.push_back(answer);
    ui.dialogHandlers.push_back([&](QDialog& window) {
      // Writing the file from inside the handler changes it on disk between the wizard's read and
      // its write-back.
      Write("shop.html", theirs);  // the other editor saves while the wizard is open
      window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("15.00"));
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
      window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
      return window.result();
    });
    // The offset is taken from before, which is valid in both rounds because the file is rewritten
    // with before each time.
    const int status = RunWizardCommand({page, std::to_string(before.find("name=\"Item\""))}, store, ui, err);
    const auto asked = Questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("changed on disk"))) << asked[0].text.toStdString();
    if (answer == wizard::Answer::Cancel) {
      // Cancel fails the command and keeps the other editor's file; Save overwrites it with the
      // original page plus the price change, dropping their paragraph.
      EXPECT_EQ(status, kExitFailure);
      EXPECT_EQ(Read(page), theirs);
    } else {
      EXPECT_EQ(status, kExitOk) << err.str();
      EXPECT_EQ(Read(page), Replace(before, "12.95", "15.00"));
    }
  }
  // Unchanged on disk: saved without a question, also at the second insertion of a launch.
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "RetainItem", "1").ok());
  // With RetainItem set, the window stays open after Insert, so this one launch inserts twice.
  // Nobody else changes the file, so neither write may ask a question.
  const std::filesystem::path page = Write("shop.html", before);
  ui.clear();
  ui.dialogHandlers.push_back([&](QDialog& window) {
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    for (const char* price : {"15.00", "16.00"}) {
      // Each round goes back to step 1 to edit the price, then forward to step 3 to insert again.
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(0);
      window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QLatin1String(price));
      window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
      window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
    }
    return window.result();
  });
  EXPECT_EQ(RunWizardCommand({page, std::to_string(before.find("name=\"Item\""))}, store, ui, err), kExitOk);
  EXPECT_TRUE(Questions().empty());
  // The second price reaching the file shows the second write also went through without a
  // question.
  EXPECT_NE(Read(page).find("16.00"), std::string::npos);
}

TEST_F(WizardCommandTest, ClosingWithoutAnInsertionLeavesThePageAsItWas) {
  const std::string before = ShopPage("");
  const std::filesystem::path page = Write("shop.html", before);
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.show();
    // cmdNavigate_2 closes the window without inserting; the command still exits ok and the page's
    // bytes stay as written.
    window.findChild<QPushButton*>(QStringLiteral("cmdNavigate_2"))->click();
    return window.result();
  });
  EXPECT_EQ(RunWizardCommand({page, "3:1"}, store, ui, err), kExitOk) << err.str();
  EXPECT_EQ(Read(page), before);
}

TEST_F(WizardCommandTest, TheHostIsThePageFileName) {
  const std::filesystem::path page = Write("shop.html", ShopPage(""));
  ui.dialogHandlers.push_back([](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vendix Form Wizard for shop.html"));
    // The file name takes the host's place in the title and on the Insert button; the ampersand
    // marks the button's mnemonic letter.
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->text(), QStringLiteral("Insert into shop.ht&ml"));
    // Returning Rejected without touching the window stands for closing it at once.
    return QDialog::Rejected;
  });
  EXPECT_EQ(RunWizardCommand({page, "3:1"}, store, ui, err), kExitOk);
}

TEST_F(WizardCommandTest, RefusedPagesAreLeftUntouched) {
  const std::string shiftJis = "<html><head><meta charset=\"Shift_JIS\"></head><body>x</body></html>";
  const std::filesystem::path page = Write("sjis.html", shiftJis);
  // A page declared as Shift_JIS is refused with the usage status, the charset is named on err,
  // and the file is left as it was.
  EXPECT_EQ(RunWizardCommand({page, "0"}, store, ui, err), kExitUsage);
  EXPECT_NE(err.str().find("Shift_JIS"), std::string::npos) << err.str();
  EXPECT_EQ(Read(page), shiftJis);

  // err is emptied so the next check sees only the second refusal.
  err.str("");
  const std::filesystem::path plain = Write("plain.html", "<body>text</body>");
  // "99:1" lies beyond this one-line page, and the refusal names that position.
  EXPECT_EQ(RunWizardCommand({plain, "99:1"}, store, ui, err), kExitUsage);
  EXPECT_NE(err.str().find("99:1"), std::string::npos) << err.str();
  // A file that does not exist is refused with the same status.
  EXPECT_EQ(RunWizardCommand({folder / "missing.html", "0"}, store, ui, err), kExitUsage);
}

TEST_F(WizardCommandTest, WithoutAPageInsertCopiesToTheClipboard) {
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vendix Form Wizard for the Clipboard"));
    window.findChild<QLineEdit*>(QStringLiteral("Item"))->setText(QStringLiteral("Mug"));
    window.findChild<QLineEdit*>(QStringLiteral("Price"))->setText(QStringLiteral("3"));
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
    return window.result();
  });
  // Clearing first keeps text left by an earlier test from satisfying the checks.
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(RunWizardCommand({}, store, ui, err), kExitOk);
  const QString copied = QGuiApplication::clipboard()->text();
  // The copied form uses client code "test" from the settings store.
  EXPECT_TRUE(copied.contains(QStringLiteral("test-AddItem"))) << copied.toStdString();
  EXPECT_TRUE(copied.contains(QLatin1Char('\n')));
  EXPECT_FALSE(copied.contains(QLatin1Char('\r'))) << "LF line ends, as programs here expect";
  // Exactly one message box follows, and it mentions the clipboard.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("clipboard")));
}

// On X11 the clipboard's content is served by the program that copied it. Offscreen the clipboard
// is the process's own, so this test starts an X server and runs each program as its own process.
TEST(ClipboardOnX11, TheHtmlCanBePastedAfterTheWindowClosedUntilSomethingElseIsCopied) {
  // The test skips rather than fails where Xvfb is not installed or does not start.
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  QProcess server;
  // -displayfd 1 makes the server print its display number on standard output once it is ready, so
  // the first output both signals readiness and gives the number. -noreset keeps the server's
  // state as clients come and go.
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-noreset")});
  if (!server.waitForReadyRead(10000)) GTEST_SKIP() << "no X server could start";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The display name is a colon followed by the trimmed number read back from the server.
  env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(server.readAllStandardOutput()).trimmed());
  // Forcing the xcb platform and removing WAYLAND_DISPLAY keeps the child programs on this X
  // server even inside a Wayland session.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Under the sanitizers, the X11 platform's libraries keep allocations to the end; leaks are
  // the offscreen tests' concern, the programs' exit status this test's.
  if (env.contains(QStringLiteral("ASAN_OPTIONS")))
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  // Each child is the probe binary with the same environment, started with a mode argument; a
  // child that does not start within ten seconds fails the test.
  const auto start = [&env](QProcess& process, const QStringList& args) {
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VENDIX_CLIPBOARD_PROBE), args);
    ASSERT_TRUE(process.waitForStarted(10000));
  };

  QProcess copier;
  // The copier's standard error is read, since that is where it says the HTML stays on the
  // clipboard.
  copier.setReadChannel(QProcess::StandardError);
  start(copier, {QStringLiteral("copy")});
  // The window is worked and closed: the program either ends or says that it stays.
  QByteArray said;
  QElapsedTimer timer;
  timer.start();
  // Polls in 200 ms steps for up to 20 seconds, until the copier says so or exits; the read after
  // the loop picks up output that arrived with an exit.
  while (!said.contains("stays on the clipboard") && copier.state() != QProcess::NotRunning && timer.elapsed() < 20000)
    if (copier.waitForReadyRead(200)) said += copier.readAllStandardError();
  said += copier.readAllStandardError();
  EXPECT_TRUE(said.contains("stays on the clipboard")) << said.toStdString();

  QProcess paster;
  // The paster is a separate process, so the pasted text can only come from the copier, which
  // still owns the clipboard after its window closed.
  start(paster, {QStringLiteral("paste")});
  ASSERT_TRUE(paster.waitForFinished(20000));
  const QString pasted = QString::fromUtf8(paster.readAllStandardOutput());
  EXPECT_TRUE(pasted.contains(QStringLiteral("test-AddItem"))) << pasted.toStdString();
  EXPECT_TRUE(pasted.contains(QStringLiteral("value=\"Mug\"")));

  QProcess taker;
  // Copying something else takes ownership away from the copier, which must then exit normally
  // with kExitOk rather than keep running.
  start(taker, {QStringLiteral("take"), QStringLiteral("something else")});
  ASSERT_TRUE(taker.waitForFinished(20000));
  EXPECT_TRUE(copier.waitForFinished(20000)) << "the wizard kept running after another program took the clipboard";
  EXPECT_EQ(copier.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(copier.exitCode(), kExitOk);
  server.terminate();
  server.waitForFinished(5000);
}

TEST_F(WizardCommandTest, OnTheClipboardARequiredFieldMessageIsShownNotCopied) {
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    window.findChild<QPushButton*>(QStringLiteral("cmdFP_0"))->click();
    return window.result();
  });
  // The clipboard is preset so the check can tell whether anything was copied over it.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  // Insert with the required fields blank still ends the command with kExitOk, after a box naming
  // fields left blank.
  EXPECT_EQ(RunWizardCommand({}, store, ui, err), kExitOk);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("left blank"))) << ui.messages()[0].text.toStdString();
}

TEST_F(WizardCommandTest, TheFirstLaunchShowsTheFirstRunMessageNamingTheHost) {
  // FirstLoad "True" counts as a first launch, where the fixture's "1" does not; after the launch
  // the store holds "1".
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "True").ok());
  const std::filesystem::path page = Write("shop.html", ShopPage(""));
  ui.dialogHandlers.push_back([](QDialog&) { return QDialog::Rejected; });
  EXPECT_EQ(RunWizardCommand({page, "3:1"}, store, ui, err), kExitOk);
  ASSERT_FALSE(ui.messages().empty());
  // The first-run text names the page's file name as the host, and its first line ends in CR LF.
  EXPECT_TRUE(ui.messages()[0].text.startsWith(
      QStringLiteral("Since this is the first time you are running the Vendix Form Wizard for shop.html,\r\n")));
  EXPECT_EQ(store.ReadSetting(kSettingsApplication, kMainSection, "FirstLoad", ""), "1");
}

}  // namespace
}  // namespace vendix::wizard
