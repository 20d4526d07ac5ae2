#pragma once
// HTML source colouring: tags, attribute names, quoted values, comments and character references,
// in colours that read well on the palette's base colour, light or dark. Comments, tags and
// quoted values may span lines.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vendix::editor {

class HtmlHighlighter final : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  enum class Kind { Tag, Attribute, String, Comment, Entity };

  explicit HtmlHighlighter(QTextDocument* document);
  /// Picks the colours for `palette` and colours the document again.
  void setPalette(const QPalette& palette);
  const QTextCharFormat& format(Kind kind) const { return formats_[static_cast<int>(kind)]; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat formats_[5];
};

}  // namespace vendix::editor
