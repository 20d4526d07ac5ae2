// The file dialog wrapper: its filters, flags and choices, answered through the recorder.
#include "wizard/file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

// PlatformFilter turns pipe-separated description|patterns pairs into Qt's ";;" list. The
// patterns, not the description's own bracket, fill the parentheses, so "(*.vnd)" is replaced by
// "(*.txt)". "*.*" becomes "*", semicolons between patterns become spaces, and an empty filter
// gives an empty string.
TEST(CDialog, PlatformFilters) {
  EXPECT_EQ(CDialog::PlatformFilter("Vendix Files (*.vnd)|*.txt|All Files (*.*)|*.*"),
            QStringLiteral("Vendix Files (*.txt);;All Files (*)"));
  EXPECT_EQ(CDialog::PlatformFilter("Pages|*.htm;*.html"), QStringLiteral("Pages (*.htm *.html)"));
  EXPECT_EQ(CDialog::PlatformFilter(""), QString());
}

// Runs CDialog against the recorder, which answers each request from its chosenFiles queue. With
// nothing queued, the dialog is cancelled: ShowOpen returns false and FileName keeps "old.txt".
TEST(CDialog, ChoicesAndRefusals) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("a.txt");
  QFile(existing).open(QIODevice::WriteOnly);
  const QString missing = dir.filePath("b.txt");

  RecordingInteraction ui;
  CDialog dialog(ui);
  dialog.DialogTitle = "Open";
  dialog.Filter = "Text|*.txt|All Files (*.*)|*.*";
  dialog.FilterIndex = 2;
  dialog.FileName = "old.txt";

  EXPECT_FALSE(dialog.ShowOpen());  // Cancel
  EXPECT_EQ(dialog.FileName, QStringLiteral("old.txt"));
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].title, QStringLiteral("Open"));
  // FilterIndex 2 reaches the request as 1, so the dialog passes it on counted from zero.
  EXPECT_EQ(ui.fileRequests[0].filterIndex, 1);

  // With FileMustExist, choosing a path that is not there is refused, with a message that begins
  // with that path.
  dialog.FileMustExist = true;
  ui.chosenFiles.push_back({missing});
  EXPECT_FALSE(dialog.ShowOpen());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.startsWith(missing));

  dialog.MultiSelect = true;
  const QString previous = QDir::currentPath();
  // The relative "a.txt" is resolved against the current directory, so that directory is switched
  // to the temporary one for the call and restored afterwards. Both choices come back as the same
  // full path, and FileName takes the first.
  QDir::setCurrent(dir.path());
  ui.chosenFiles.push_back({"a.txt", existing});
  EXPECT_TRUE(dialog.ShowOpen());
  QDir::setCurrent(previous);
  EXPECT_TRUE(ui.fileRequests.back().multiple);
  EXPECT_EQ(dialog.SelectedFiles(), (QStringList{existing, existing}));  // full paths
  EXPECT_EQ(dialog.FileName, existing);

  dialog.FileMustExist = false;
  dialog.MustBeWritable = true;
  QFile::setPermissions(existing, QFile::ReadOwner);
  // Owner-read permission makes the file unwritable only for a non-root user, so the expected
  // result and message count follow what the file system reports.
  const bool readOnlyHolds = !QFileInfo(existing).isWritable();  // not when running as root
  ui.clear();
  ui.chosenFiles.push_back({existing});
  EXPECT_EQ(dialog.ShowSave(), !readOnlyHolds);
  EXPECT_EQ(ui.messages().size(), readOnlyHolds ? 1u : 0u);
  EXPECT_EQ(ui.fileRequests.back().mode, FileRequest::Mode::Save);
  EXPECT_FALSE(ui.fileRequests.back().multiple);
}

}  // namespace
}  // namespace vendix::wizard::testing
