// Opening the template file: which program, which arguments, and what the user hears.
#include "wizard/template_editing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

// By the table, the first value is used when its program is accepted, else the second is tried.
// vim, nano and "emacs -nw" give nothing, while plain emacs is kept. A quoted program path keeps
// its spaces and the rest is split into arguments.
TEST(TemplateEditing, WhichEditor) {
  struct Case {
    const char* visual;
    const char* editor;
    std::optional<EditorCommand> expected;
  } cases[] = {
      {"", "", std::nullopt},
      {"gedit", "vim", EditorCommand{"gedit", {}}},
      {"vim", "\"/opt/my editor/kate\" -n", EditorCommand{"/opt/my editor/kate", {"-n"}}},
      {"/usr/bin/nano", "emacs -nw", std::nullopt},
      {"", "emacs", EditorCommand{"emacs", {}}},
      {"code --wait", "", EditorCommand{"code", {"--wait"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowedEditor(c.visual, c.editor), c.expected) << c.visual << c.editor;
}

TEST(TemplateEditing, WithoutAnEditorTheDesktopOpensTheFile) {
  RecordingInteraction ui;
  // No value names an accepted editor, so the file is opened as a file URL, and the space in the
  // path appears unescaped in the recorded text.
  EditTemplateFile("/t/form one.txt", ui, "", "vi");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, Shown::Kind::OpenUrl);
  EXPECT_EQ(ui.shown[0].text, QStringLiteral("file:///t/form one.txt"));

  ui.clear();
  // When opening the URL fails, a single warning naming the path is shown.
  ui.openSucceeds = false;
  EditTemplateFile("/t/form.txt", ui, "", "");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(ui.messages()[0].text.contains("/t/form.txt"));
}

TEST(TemplateEditing, AnEditorThatCannotStartIsReported) {
  RecordingInteraction ui;
  // The program is taken from the first value here, so a start that fails gives a warning naming
  // that program in quotes.
  ui.startSucceeds = false;
  EditTemplateFile("/t/form.txt", ui, "/no/such/program", "");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(ui.messages()[0].text.startsWith("The editor \"/no/such/program\" could not be started"));
}

// A real process: a fake editor records its arguments; shell metacharacters in the path run nothing.
TEST(TemplateEditing, ShellCharactersInThePathStartNothingButTheEditor) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString editor = dir.filePath("fake-editor");
  QFile script(editor);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The fake editor writes its argument count and then each argument, one per line, to a temporary
  // file and renames it, so the args file only appears once it is complete.
  script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
               "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const QString previous = QDir::currentPath();
  // The relative path resolves inside the temporary directory, so a shell running "touch x" would
  // create x there, where the last check looks.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  QtUserInteraction ui;
  EditTemplateFile("a; touch x", ui, "", editor);
  QDir::setCurrent(previous);

  QFile args(dir.filePath("args"));
  // Polls up to 100 times at 50 ms, about five seconds, because the args file can appear after
  // EditTemplateFile returns.
  for (int i = 0; i < 100 && !args.exists(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  // Exactly one argument is expected: the path made absolute against the current directory, with
  // the semicolon and space kept intact.
  EXPECT_EQ(QString::fromUtf8(args.readAll()), "1\n" + dir.filePath("a; touch x") + "\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("x")));
}

}  // namespace
}  // namespace vendix::wizard::testing
