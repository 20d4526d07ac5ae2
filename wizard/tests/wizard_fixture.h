/*
 * Gives window tests a FormWizard wired through WizardServices to an in-memory settings store, a
 * RecordingInteraction, and US money and plain number formats. Insertions go to a recording
 * callback instead of a page. Lookup helpers reach controls by object name, and Stored reads a
 * main-section setting back. Teardown destroys the window before checking that the script was used
 * up and that no top-level widget is still visible.
 */
#pragma once
// A wizard window over an in-memory settings store, with recorded boxes and insertions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/platform.h"
#include "settings/memory_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "wizard/form_wizard.h"
#include "wizard/html_box.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {

class WizardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.WriteSetting(kSettingsApplication, kMainSection, "ClientCode", "test").ok());
  }

  void TearDown() override {
    // Destroying the window first closes it, so the visibility check below sees only widgets the
    // test left open.
    window.reset();
    EXPECT_TRUE(ui.scriptUsedUp());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
  }

  /// Loads the window and shows it, as the launcher does; over `owner`, the host's window.
  FormWizard& Open(const QString& hostName = QStringLiteral("FrontPage"), bool show = true, QWidget* owner = nullptr) {
    // The insert callback records each button with its text and reports success. It derives its
    // second field from settings.RetainItem: 0 gives true, any other value false.
    WizardServices services{store, settings, ui, money, numbers, [this](InsertButton button, const std::string& text) {
                              inserted.emplace_back(button, text);
                              return InsertButtonResult{true, settings.RetainItem == 0};
                            }};
    window = std::make_unique<FormWizard>(hostName, services, owner);
    window->loadSettings();
    if (show) window->show();
    return *window;
  }

  template <typename T = QWidget>
  T& Find(const QString& name) {
    T* found = window->findChild<T*>(name);
    // Throwing rather than returning null turns a renamed or missing control into a test failure
    // that names it.
    if (!found) throw std::runtime_error("no control " + name.toStdString());
    return *found;
  }
  QLineEdit& Line(const char* name) { return Find<QLineEdit>(QLatin1String(name)); }
  QPushButton& Button(const char* name) { return Find<QPushButton>(QLatin1String(name)); }
  QTabWidget& Tabs(const char* name) { return Find<QTabWidget>(QLatin1String(name)); }
  std::string Box(const char* name) { return BoxText(Find<QPlainTextEdit>(QLatin1String(name))); }

  /// Types into a field as a user would: the text replaces what was there.
  void Type(const char* name, const QString& text) {
    QLineEdit& field = Line(name);
    field.setText(text);
  }
  std::string Stored(std::string_view key) {
    // The "<absent>" default tells a missing key apart from one stored as empty.
    return store.ReadSetting(kSettingsApplication, kMainSection, key, "<absent>");
  }

  MemoryStoreServices io;
  SettingsStore store{"/cfg/Vendix.ini", "Vendix", io.services()};
  CurrentSettings settings;
  RecordingInteraction ui;
  UsMoneyFormat money;
  PlainNumberTest numbers;
  std::vector<std::pair<InsertButton, std::string>> inserted;
  std::unique_ptr<FormWizard> window;
};

}  // namespace vendix::wizard::testing
