// The options dialog on an in-memory store, answered through the recorder.
#include "wizard/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "settings/hosting_constants.h"
#include "settings/tests/store_fixture.h"
#include "wizard/qt_text.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

using vendix::testing::Strings;

// Drives the options dialog through its named child widgets, with the store fixture supplying an
// in-memory settings store and the recording interaction capturing every message, question, file
// request, URL and process start while supplying scripted answers. Dialog() builds the dialog
// lazily, so a test can seed the store with Store() before the constructor reads it. OnShow queues
// a handler that plays the user during the next Run(), and TearDown checks that every queued
// answer and handler was consumed. The tests cover loading, validation on Apply and OK, the
// template and hosted-cart rules, help texts, close confirmation, client-code case, template
// browsing and editor launch.
const QString kAppTitle = QStringLiteral("Vendix Form Wizard");

class OptionsDialogTest : public vendix::testing::StoreFixture {
 protected:
  // Builds the dialog on the first call, so any values a test stores before touching a widget are
  // what the constructor loads. Later calls return the same instance until `dialog` is reset,
  // which is how a test simulates a freshly created dialog.
  OptionsDialog& Dialog() {
    if (!dialog) dialog = std::make_unique<OptionsDialog>(store, current, ui, QStringLiteral("FrontPage"));
    return *dialog;
  }
  template <class T>
  T& Get(const char* name) {
    // Searches the whole widget tree under the dialog by object name, creating the dialog first if
    // needed; a name with no match is reported with the name that was asked for.
    T* child = Dialog().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return *child;
  }
  // Taking QAbstractButton lets one helper press push buttons and toggle checkboxes alike; click()
  // emits the same signals a mouse click would.
  void Click(const char* name) { Get<QAbstractButton>(name).click(); }
  QComboBox& ClientCode() { return Get<QComboBox>("cmbClientCode"); }
  QComboBox& CgiDirectory() { return Get<QComboBox>("cmbCgiDirectory"); }
  // An editable combo's currentText can differ from its entries: with nothing stored the field
  // reads "test" while count() is 0, so list contents are checked separately.
  static QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
  }
  /// The next showing: `work` acts as the user, then the result is returned.
  void OnShow(std::function<void(OptionsDialog&)> work) {
    // Handlers run in the order they are queued, one per showing; what the lambda returns, the
    // dialog's result after `work`, is what Run() hands back.
    ui.dialogHandlers.push_back([work = std::move(work)](QDialog& d) {
      work(static_cast<OptionsDialog&>(d));
      return d.result();
    });
  }

  // Any scripted answer, prompt or handler left unused means the dialog asked fewer questions than
  // the test expected, and the test fails here.
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  RecordingInteraction ui;
  std::unique_ptr<OptionsDialog> dialog;
};

TEST_F(OptionsDialogTest, OpensOnTheStoredValues) {
  // The client-codes section is the history that fills the client-code combo; the main section
  // holds the current choices.
  Store(kClientCodesSection, "shop", "shop");
  Store(kMainSection, "ClientCode", "shop");
  Store(kMainSection, "UseTemplate", "1");
  Store(kMainSection, "MultiItemChoice", "1");
  Store(kMainSection, "TemplateFile", "/t/form.txt");
  EXPECT_EQ(Dialog().objectName(), QStringLiteral("frmOptions"));
  EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("HTML FormWizard Options"));
  EXPECT_EQ(ClientCode().currentText(), QStringLiteral("shop"));
  EXPECT_EQ(Items(ClientCode()), QStringList{"shop"});
  // No CGI directories were stored, yet the combo offers two entries and selects the first.
  EXPECT_EQ(CgiDirectory().currentText(), QStringLiteral("/cgi-bin/"));
  EXPECT_EQ(Items(CgiDirectory()), (QStringList{"/cgi-bin/", "/scripts/"}));
  EXPECT_EQ(Get<QComboBox>("cmbMultiItemFormat").currentIndex(), 0);  // a template takes one item per form
  EXPECT_FALSE(Get<QComboBox>("cmbMultiItemFormat").isEnabled());
  EXPECT_EQ(Get<QLineEdit>("txtTemplateFile").text(), QStringLiteral("/t/form.txt"));
  EXPECT_FALSE(Get<QCheckBox>("chkVendix").isChecked());
  EXPECT_FALSE(Get<QCheckBox>("chkRetainItem").isHidden());
  EXPECT_FALSE(Get<QCheckBox>("chkDisplayToolbar").isHidden());
  // Constructing the dialog also copies the stored client code into the shared current settings,
  // before any Apply.
  EXPECT_EQ(current.ClientCode, "shop");
  // Only the start of the label is compared, because the text continues past this prefix.
  EXPECT_TRUE(Get<QLabel>("Label5").text().startsWith(
      "If you're unsure what goes here, simply check the box below (My Shopping Cart is hosted by Vendix), and choose "
      "\"test\" from the client code drop down box.  This will allow you to evaluate Vendix using our \"test\" acount "
      "(for evaluation only).To "));
}

TEST_F(OptionsDialogTest, WithoutAStoredClientCodeTheFieldShowsTest) {
  EXPECT_EQ(ClientCode().currentText(), QStringLiteral("test"));
  EXPECT_EQ(ClientCode().count(), 0);
  EXPECT_TRUE(Get<QCheckBox>("chkIncludeFormatTag").isChecked());
}

// Each row leaves exactly one of the two cart fields empty, for both buttons, and expects a single
// warning with no write to the store.
TEST_F(OptionsDialogTest, ApplyAndOkCheckBothCartFields) {
  struct Case {
    const char* button;
    QString clientCode;
    QString cgiDirectory;
    const char* message;
  } cases[] = {
      {"cmdApply", "", "/cgi-bin/", "Please Enter a Client Name."},
      {"cmdApply", "shop", "", "Please Enter a Cgi Directory"},
      {"cmdOk", "", "/cgi-bin/", "Please Enter a Client Name."},
      {"cmdOk", "shop", "", "Please Enter a Cgi Directory"},
  };
  // The dialog is created once for all cases, so each case reuses the same instance, as a user
  // correcting a field after a warning would.
  Dialog();
  for (const Case& c : cases) {
    // Clears what the previous case recorded, so the size check below sees only this case's
    // warning.
    ui.clear();
    // The in-memory file services count replacements, so any write by a refused Apply or OK would
    // change this number.
    const int writes = io.files.replaceCount;
    OnShow([&](OptionsDialog& d) {
      ClientCode().setEditText(c.clientCode);
      CgiDirectory().setEditText(c.cgiDirectory);
      Click(c.button);
      EXPECT_FALSE(d.result() == QDialog::Accepted) << c.message;  // the dialog stays open
    });
    // Shows the dialog; the queued handler fills the fields and presses the button, then Run
    // returns.
    Dialog().Run();
    ASSERT_EQ(ui.messages().size(), 1u) << c.message;
    EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages()[0].title, kAppTitle);
    EXPECT_EQ(io.files.replaceCount, writes) << c.message;  // nothing stored
    // The store helper reports "<absent>" for a key that was never written, so no partial save
    // reached the store.
    EXPECT_EQ(Main("ClientCode"), "<absent>");
  }
}

TEST_F(OptionsDialogTest, OkSavesEveryFieldAndHides) {
  OnShow([&](OptionsDialog&) {
    // Both values are padded: the save trims them, and the directory also gains a trailing slash,
    // so "  /cgi-bin" is stored as "/cgi-bin/".
    ClientCode().setEditText(" shop ");
    CgiDirectory().setEditText("  /cgi-bin");
    Get<QComboBox>("cmbMultiItemFormat").setCurrentIndex(1);
    // Each click toggles: IncludeFormat starts ticked, so it ends at "0", while RetainItem and
    // DisplayToolbar end at "1".
    Click("chkIncludeFormatTag");
    Click("chkRetainItem");
    Click("chkDisplayToolbar");
    Get<QLineEdit>("txtTemplateFile").setText("/t/form.txt");
    Click("cmdOk");
  });
  EXPECT_EQ(Dialog().Run(), QDialog::Accepted);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(Main("ClientCode"), "shop");
  EXPECT_EQ(Main("LastCGIDir"), "/cgi-bin/");
  EXPECT_EQ(Main("MultiItemChoice"), "1");
  EXPECT_EQ(Main("IncludeFormat"), "0");
  EXPECT_EQ(Main("RetainItem"), "1");
  EXPECT_EQ(Main("DisplayToolbar"), "1");
  EXPECT_EQ(Main("TemplateFile"), "/t/form.txt");
  EXPECT_EQ(current.ClientCode, "shop");
  EXPECT_EQ(current.MultiItemChoice, 1);
  EXPECT_EQ(current.RetainItem, 1);
  // Hiding it made the wizard window the active one: "Client" joined the history.
  EXPECT_EQ(Values(kClientCodesSection), (Strings{"shop", "Client"}));
  // After OK, the combo's entries match the stored history, including the entry added when the
  // dialog was hidden.
  EXPECT_EQ(Items(ClientCode()), (QStringList{"shop", "Client"}));
}

TEST_F(OptionsDialogTest, TheTemplateRule) {
  // No value was stored first, so the dialog is built from an empty store when the combo is
  // fetched.
  QComboBox& multi = Get<QComboBox>("cmbMultiItemFormat");
  multi.setCurrentIndex(1);
  // Ticking the template box forces one item per form and locks the combo.
  Click("chkUseTemplate");
  EXPECT_EQ(multi.currentIndex(), 0);
  EXPECT_FALSE(multi.isEnabled());
  // Unticking unlocks the combo but leaves index 0, so the earlier choice of 1 is not restored.
  Click("chkUseTemplate");
  EXPECT_EQ(multi.currentIndex(), 0);
  EXPECT_TRUE(multi.isEnabled());
}

TEST_F(OptionsDialogTest, TheHostedCartBox) {
  CgiDirectory().setEditText("/mine/");
  // Either change of this checkbox writes the hosted address into the directory field, overwriting
  // what was typed.
  Click("chkVendix");
  EXPECT_EQ(CgiDirectory().currentText(), Qs(kHostedCgiBaseUrl));
  CgiDirectory().setEditText("/other/");
  Click("chkVendix");  // clearing it puts the address there too
  EXPECT_EQ(CgiDirectory().currentText(), Qs(kHostedCgiBaseUrl));
  // Apply returns true once both fields pass; it stores the directory and appends the hosted
  // address to the directory history after the two defaults.
  ASSERT_TRUE(Dialog().Apply());
  EXPECT_EQ(Main("LastCGIDir"), kHostedCgiBaseUrl);
  EXPECT_EQ(Values(kCgiDirsSection), (Strings{"/cgi-bin/", "/scripts/", std::string(kHostedCgiBaseUrl)}));

  // While ticked, Apply stores the hosted address whatever the field holds.
  Click("chkVendix");
  // The third click ticked the box again, so this typed text is ignored by the next Apply.
  CgiDirectory().setEditText("/typed/");
  ASSERT_TRUE(Dialog().Apply());
  EXPECT_EQ(Main("LastCGIDir"), kHostedCgiBaseUrl);
  EXPECT_EQ(current.LastCGIDir, kHostedCgiBaseUrl);
}

TEST_F(OptionsDialogTest, HelpTexts) {
  const QString expected[] = {
      "Enter the name of the client that you created or that was\r\n"
      "created for you when you installed and setup Vendix on the web server.\r\n"
      "If you are have not done that yet or are not sure, put 'test'",
      "Enter the Directory name where the vendix executable files\r\n"
      "(vendix.exe and vndweb.exe) exist on the web server.  Typically\r\n"
      "this is either \"/cgi-bin/\" or \"/scripts/\".If you are unsure what goes here you can put:\r\n" +
          Qs(kHostedCgiBaseUrl) + " for now and change it later.",
      "If you want Each Item on the page to have its own ADD TO CART button,\r\n"
      "then select One Item per form.  If you want to have only one ADD TO CART button\r\n"
      "yet many items on the same page, then select Multiple Items per form.",
      "If you do not want the Form Wizard to place formatting tags such as <br>,and <font>,\r\n"
      "then uncheck this checkbox.",
  };
  // Buttons 0 to 3 each show one information message; button 4, the hosted-cart help, closes the
  // dialog instead and is tested separately.
  for (int i = 0; i < 4; ++i) {
    ui.clear();
    // The QByteArray from toLatin1() lives until the end of the full expression, so the pointer
    // passed to Click stays valid for the call.
    Click(QStringLiteral("HelpButton_%1").arg(i).toLatin1().constData());
    // Cleared at the top of each pass, so this is exactly the one message the click produced.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, expected[i]);
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(Get<QPushButton>(QStringLiteral("HelpButton_%1").arg(i).toLatin1().constData()).text(),
              QStringLiteral("?"));
  }
}

TEST_F(OptionsDialogTest, TheHostedCartHelpClosesWithoutSavingAndOpensTheProvidersPage) {
  // Consumed by the discard question that the hosted-cart help asks, because a field was edited
  // first.
  ui.answers.push_back(Answer::Yes);  // discard the changes
  OnShow([&](OptionsDialog& d) {
    ClientCode().setEditText("unsaved");
    Click("chkVendix");
    Click("HelpButton_4");
    // The help closes the dialog as rejected while the handler is still running.
    EXPECT_EQ(d.result(), QDialog::Rejected);
  });
  Dialog().Run();
  // Three recorded entries: the second is the discard question and the third opens the signup
  // address.
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[1].kind, Shown::Kind::Question);
  EXPECT_EQ(ui.shown[2].kind, Shown::Kind::OpenUrl);
  EXPECT_EQ(ui.shown[2].text, Qs(kHostingSignupAddress));
  // Neither the store nor the current settings received the unsaved code.
  EXPECT_EQ(Main("ClientCode"), "<absent>");
  EXPECT_EQ(current.ClientCode, "");

  // The next use starts from the store, as a dialog created anew.
  OnShow([&](OptionsDialog&) {
    EXPECT_EQ(ClientCode().currentText(), QStringLiteral("test"));
    EXPECT_FALSE(Get<QCheckBox>("chkVendix").isChecked());
  });
  Dialog().Run();
}

TEST_F(OptionsDialogTest, ClosingAsksBeforeDroppingTypedSettings) {
  // Escape and the close box reach reject(); the hosted-cart "?" closes the same way.
  const std::function<void()> closers[] = {[&] { Dialog().reject(); }, [&] { Click("HelpButton_4"); }};
  for (const auto& close : closers) {
    // A fresh dialog for each closer keeps the previous pass's typed text from carrying over.
    dialog.reset();
    ui.clear();
    // Answers the discard question, so the dialog stays open.
    ui.answers.push_back(Answer::No);
    OnShow([&](OptionsDialog&) {
      ClientCode().setEditText("typed");
      close();
    });
    Dialog().Run();
    // The second recorded entry is the discard question.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].kind, Shown::Kind::Question);
    EXPECT_EQ(ui.shown[1].text, QStringLiteral("Discard the changes?"));
    // No keeps the dialog and what was typed.
    OnShow([&](OptionsDialog&) { EXPECT_EQ(ClientCode().currentText(), QStringLiteral("typed")); });
    Dialog().Run();
  }
  // Nothing changed: nothing to ask.
  dialog.reset();
  ui.clear();
  Dialog().reject();
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(OptionsDialogTest, AClientCodeIsStoredAsTypedWhenAnotherCaseIsListed) {
  // The history lists "Demo" with a capital; the test then types the lower-case form of the same
  // name.
  Store(kClientCodesSection, "Demo", "Demo");
  Store(kMainSection, "ClientCode", "Demo");
  ClientCode().lineEdit()->clear();
  QTest::keyClicks(ClientCode().lineEdit(), "demo");
  // Return makes the editable combo act on the typed text; the expectations show the typed case
  // survives rather than matching the listed "Demo".
  QTest::keyClick(ClientCode().lineEdit(), Qt::Key_Return);
  Click("cmdApply");
  EXPECT_EQ(ClientCode().currentText(), QStringLiteral("demo"));
  EXPECT_EQ(Main("ClientCode"), "demo");
  EXPECT_EQ(current.ClientCode, "demo");
  // The two spellings coexist as separate history entries, since they differ in case.
  EXPECT_EQ(Items(ClientCode()), (QStringList{"Demo", "demo"}));
}

TEST_F(OptionsDialogTest, BrowsePutsTheChosenFileInTheFieldAndCancelKeepsIt) {
  Get<QLineEdit>("txtTemplateFile").setText("/t/old.txt");
  // An empty choice is how the recorder reports a cancelled file request.
  ui.chosenFiles.push_back({});  // Cancel
  Click("cmdTempButton_0");
  EXPECT_EQ(Get<QLineEdit>("txtTemplateFile").text(), QStringLiteral("/t/old.txt"));
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  // The request asks for an open dialog with the text filter first (index 1), and it does not
  // require the file to exist, because the dialog asks on its own.
  EXPECT_EQ(ui.fileRequests[0].filter, QStringLiteral("Vendix Files (*.txt);;All Files (*)"));
  EXPECT_EQ(ui.fileRequests[0].filterIndex, 1);
  EXPECT_EQ(ui.fileRequests[0].mode, FileRequest::Mode::Open);
  EXPECT_FALSE(ui.fileRequests[0].mustExist);

  // A real temporary file is used, so the chosen path exists and no question is raised.
  QTemporaryFile chosen;
  ASSERT_TRUE(chosen.open());
  ui.chosenFiles.push_back({chosen.fileName()});
  Click("cmdTempButton_0");
  // The field receives the absolute path of the chosen file.
  EXPECT_EQ(Get<QLineEdit>("txtTemplateFile").text(), QFileInfo(chosen.fileName()).absoluteFilePath());

  // A name that does not exist yet is asked about first.
  ui.chosenFiles.push_back({chosen.fileName() + ".new"});
  // A name that does not exist yet prompts a question; No leaves the field as it was, and Yes
  // below accepts the new name.
  ui.answers.push_back(Answer::No);
  Click("cmdTempButton_0");
  EXPECT_EQ(Get<QLineEdit>("txtTemplateFile").text(), QFileInfo(chosen.fileName()).absoluteFilePath());
  ui.chosenFiles.push_back({chosen.fileName() + ".new"});
  ui.answers.push_back(Answer::Yes);
  Click("cmdTempButton_0");
  EXPECT_EQ(Get<QLineEdit>("txtTemplateFile").text(), QFileInfo(chosen.fileName()).absoluteFilePath() + ".new");
}

TEST_F(OptionsDialogTest, EditStartsTheEditorWithThePathAsOneArgument) {
  // An empty VISUAL is passed over, and EDITOR's value is split into a program and its arguments,
  // as the expected launch shows.
  qputenv("VISUAL", "");
  qputenv("EDITOR", "/opt/fake/fake-edit --wait");
  // The path contains a shell separator, and it must arrive as one untouched argument after the
  // editor's own flags.
  Get<QLineEdit>("txtTemplateFile").setText("/t/a; touch x");
  Click("cmdTempButton_1");
  // The variables are unset before any ASSERT can return early, so they never leak into later
  // tests.
  qunsetenv("VISUAL");
  qunsetenv("EDITOR");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::StartProcess);
  EXPECT_EQ(ui.shown[0].text, QStringLiteral("/opt/fake/fake-edit"));
  EXPECT_EQ(ui.shown[0].arguments, (QStringList{"--wait", "/t/a; touch x"}));

  ui.clear();
  // With an empty path, an information message is shown and no editor is started.
  Get<QLineEdit>("txtTemplateFile").clear();
  Click("cmdTempButton_1");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.shown.size(), 1u);  // nothing started
}

}  // namespace
}  // namespace vendix::wizard::testing
