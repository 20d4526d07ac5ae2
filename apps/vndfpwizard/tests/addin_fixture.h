#pragma once
// The page editor with the Vendix add-in built in, over temporary settings and a copy of a page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/editor_window.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::editor::testing {

inline std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

inline void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

template <typename T>
T& Child(QWidget& parent, const QString& name) {
  T* found = parent.findChild<T*>(name);
  if (!found) throw std::runtime_error("no control " + name.toStdString());
  return *found;
}

class AddInFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    wizardSettings = (dir.path() + QStringLiteral("/Vendix.ini")).toStdString();
    PosixStoreServices io;
    SettingsStore store(wizardSettings, std::string(kSettingsApplication), io.services());
    // Not the first launch, and the toolbar switched off in the options: it shows all the same.
    const SettingWrite writes[] = {{kMainSection, "FirstLoad", "1"},
                                   {kMainSection, "ClientCode", "myshop"},
                                   {kMainSection, "DisplayToolbar", "0"}};
    ASSERT_TRUE(store.WriteSettings(kSettingsApplication, writes).ok());
    settings = std::make_unique<QSettings>(dir.path() + QStringLiteral("/vendix-editor.ini"), QSettings::IniFormat);
  }

  void TearDown() override {
    if (window) {
      window->close();
      window.reset();
    }
    EXPECT_TRUE(ui.scriptUsedUp());
  }

  /// The editor as it starts: add-ins connected (from `folders` and built in), then `page` opened.
  EditorWindow& Start(const QString& page = {}, const QStringList& folders = {}) {
    window = std::make_unique<EditorWindow>(ui, *settings);
    failures = window->connectAddIns(folders, wizardSettings);
    if (!page.isEmpty()) {
      EXPECT_TRUE(window->openFile(page));
    }
    return *window;
  }

  /// A copy of `bytes` as a page file in the temporary folder.
  QString PageFile(const std::string& bytes, const QString& name = QStringLiteral("shop.html")) {
    const QString path = dir.path() + QLatin1Char('/') + name;
    WriteBytes(path, bytes);
    return path;
  }

  /// Puts the cursor just before the first `text` of the page.
  void CursorAt(const QString& text, int offset = 0) {
    QPlainTextEdit& edit = *window->textEdit();
    const qsizetype at = window->pageText().indexOf(text);
    ASSERT_GE(at, 0) << text.toStdString();
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(static_cast<int>(at) + offset);
    edit.setTextCursor(cursor);
  }

  QToolBar& VendixToolbar() { return Child<QToolBar>(*window, QStringLiteral("Vendix")); }
  /// Clicks a button of the Vendix toolbar ("Vendix Form Wizard" unless named) as a user would.
  void ClickToolbarButton(const QString& caption = QStringLiteral("Vendix Form Wizard")) {
    QToolBar& bar = VendixToolbar();
    auto* button = bar.findChild<QToolButton*>(caption);
    ASSERT_NE(button, nullptr) << caption.toStdString();
    button->click();
  }

  QTemporaryDir dir;
  std::filesystem::path wizardSettings;
  std::unique_ptr<QSettings> settings;
  wizard::testing::RecordingInteraction ui;
  std::unique_ptr<EditorWindow> window;
  QStringList failures;
};

}  // namespace vendix::editor::testing
