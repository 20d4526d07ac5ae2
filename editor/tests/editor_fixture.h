/*
 * A test fixture that gives each editor-window test a scratch folder holding its pages, an INI
 * settings file and a state folder. XDG_STATE_HOME points at that state folder, and the window is
 * built over a recording interaction that plays back scripted answers. Open writes the given bytes
 * to a file there and opens it. The other helpers place the cursor, type at it and read the
 * selection, the status text and the find bar. TearDown then checks that the script was used up.
 */
#pragma once
// The editor window's tests: a window over pages in a scratch folder, with the editor's settings
// and the user's state folder (recovery files) there too.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <memory>

#include "editor/cursor_status.h"
#include "editor/editor_window.h"
#include "editor/find_bar.h"
#include "wizard/testing/recording_interaction.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vendix::editor {

// Gives an empty string when the file cannot be opened, so a missing file and an empty one read
// alike.
inline std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The file is truncated first, so rewriting a page leaves none of its old bytes behind.
inline void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Set before NewWindow below, so the window is built while the state folder points into the
    // scratch folder.
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    window = NewWindow();
  }
  void TearDown() override {
    // Fails a test that scripted more answers or prompt replies than the window asked for.
    EXPECT_TRUE(ui.scriptUsedUp());
    qunsetenv("XDG_STATE_HOME");
  }

  // The window keeps references to ui and settings, which are both members of this fixture.
  std::unique_ptr<EditorWindow> NewWindow() { return std::make_unique<EditorWindow>(ui, *settings); }
  // Every call without a name rewrites page.html, so a test can reopen the same path with new
  // bytes.
  QString Open(const std::string& bytes, const QString& name = QStringLiteral("page.html")) {
    const QString path = dir.filePath(name);
    WriteBytes(path, bytes);
    EXPECT_TRUE(window->openFile(path));
    return path;
  }
  // Places the caret at the first occurrence of the text in the page, with no selection.
  void CursorAt(const QString& text) {
    QTextCursor cursor = window->textEdit()->textCursor();
    cursor.setPosition(static_cast<int>(window->pageText().indexOf(text)));
    window->textEdit()->setTextCursor(cursor);
  }
  void Type(const QString& text) { window->textEdit()->textCursor().insertText(text); }
  QString Selected() const { return window->textEdit()->textCursor().selectedText(); }
  QString Status() const { return window->findChild<CursorStatus*>()->text(); }
  FindBar* Bar() const { return &window->findBar(); }

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  wizard::testing::RecordingInteraction ui;
  // Declared last so it is destroyed first, before the ui and settings it refers to.
  std::unique_ptr<EditorWindow> window;
};

}  // namespace vendix::editor
