#pragma once
// HTML source colouring: tags, attribute names, quoted values, comments and character references,
// in colours that read well on the palette's base colour, light or dark. Comments, tags and
// quoted values may span lines.
//
// Lines are coloured as they come into view, just before the view paints them: a large page shows
// at once, and lines never looked at hold no colours (a QTextLayout each). What a line starts in
// (a comment, a tag, a quoted value) comes from the lines above it, which are read for that alone.
// Each line keeps in its block's user state where it starts and ends and whether its colours are
// current, so that an edit re-reads only the lines it touched and those whose start it moved.
#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace vendix::editor {

class HtmlHighlighter final : public QObject {
  Q_OBJECT
 public:
  enum class Kind { Tag, Attribute, String, Comment, Entity };

  explicit HtmlHighlighter(QPlainTextEdit& edit);
  /// Picks the colours for `palette`; lines take them as they are next painted.
  void setPalette(const QPalette& palette);
  const QTextCharFormat& format(Kind kind) const { return formats_[static_cast<int>(kind)]; }
  /// Colours the lines in view (the view asks before each paint).
  void highlightVisible();
  /// Colours `count` lines from `first` on.
  void highlight(QTextBlock first, int count = 1);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void changed(int position, int removed, int added);
  /// How the line before block `number` ends, reading the lines above as far as needed.
  int stateBefore(int number);

  QPlainTextEdit& edit_;
  QTextCharFormat formats_[5];
  int knownBlocks_ = 0;  // the blocks before this one have the right start and end
  int generation_ = 1;   // of the colours; a line coloured in an older one is coloured again
};

}  // namespace vendix::editor
