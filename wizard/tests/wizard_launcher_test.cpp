#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/text_page.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "wizard/form_wizard.h"
#include "wizard/html_box.h"
#include "wizard/testing/recording_interaction.h"
#include "wizard/wizard_launcher.h"

namespace vendix::wizard::testing {
namespace {

class WizardLauncherTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(ui.scriptUsedUp()); }

  std::string Stored(std::string_view key) {
    return store.ReadSetting(kSettingsApplication, kMainSection, key, "<absent>");
  }
  void Launch(TextPage& page) {
    LaunchRequest request{page, state, store, ui, QStringLiteral("FrontPage")};
    request.hooks = hooks;
    LaunchFromClick(request);
  }

  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  RecordingInteraction ui;
  PageState state;
  UsMoneyFormat money;
  PlainNumberTest numbers;
  LaunchHooks hooks{&money, &numbers, {}, {}, {}};
};

TEST_F(WizardLauncherTest, FirstLaunchShowsTheMessageThenTheOptionsDialog) {
  TextPage page("<body>A|B</body>");
  int optionsShown = 0;
  hooks.runOptionsDialog = [&](CurrentSettings& current) {
    ++optionsShown;
    EXPECT_EQ(ui.messages().size(), 1u) << "the message comes first";
    current.ClientCode = "shop";  // as Apply would
  };
  ui.dialogHandlers.push_back([&](QDialog& window) {
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("SSOptionTab"))->setCurrentIndex(1);
    EXPECT_NE(BoxText(*window.findChild<QPlainTextEdit*>(QStringLiteral("ViewCartHTML"))).find("vendix.exe/shop-"),
              std::string::npos);
    // "&Options" in the menu runs the same dialog.
    window.findChild<QAction*>(QStringLiteral("mnuOptions"))->trigger();
    window.findChild<QPushButton*>(QStringLiteral("cmdNavigate_2"))->click();
    return window.result();
  });
  Launch(page);
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Vendix FrontPage Wizard"));
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::None);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(
      QStringLiteral("Since this is the first time you are running the Vendix Form Wizard for FrontPage,")));
  EXPECT_EQ(optionsShown, 2);
  EXPECT_EQ(Stored("ClientCode"), "shop");
  EXPECT_EQ(Stored("FirstLoad"), "1");
  EXPECT_NE(Stored("Left"), "<absent>") << "the window saved its position";
}

TEST_F(WizardLauncherTest, AMultipleItemFormReadBackIsWrittenBackAsOne) {
  ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "FirstLoad", "1").ok());
  WizardModel model;
  FormOptions options;
  options.clientCode = "test";
  options.multiItem = true;
  for (const char* name : {"Red Mug", "Blue Mug"}) {
    model.fields.Item = name;
    model.fields.Price = "4";
    ProcessStep(model, 2, options, money);
    model.NewItem();
  }
  const std::string html = MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, money);
  const std::string text = "<body>\r\n" + html + "</body>";
  TextPage page(text);
  ASSERT_TRUE(page.SetCursor(text.find("Red Mug")));
  ui.dialogHandlers.push_back([](QDialog& window) {
    window.show();
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Item"))->text(), QStringLiteral("Red Mug"));
    window.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))->setCurrentIndex(2);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdNewItem"))->isEnabled());
    return QDialog::Rejected;
  });
  Launch(page);
  EXPECT_EQ(page.BodyHTML(), "\r\n" + html) << "closed without an insertion: the marker left again";
}

}  // namespace
}  // namespace vendix::wizard::testing
