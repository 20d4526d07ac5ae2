/*
 * Colours HTML source line by line through QSyntaxHighlighter: tag names and brackets, attribute
 * names, quoted values, comments and character references. Each line starts in the state the line
 * before it ended in, kept as the block state, so a comment, tag or quoted value left open carries
 * on to the next line. The colours are chosen for a light or a dark base, and the whole text is
 * coloured again whenever they change.
 */
#include "apps/vendix-editor/html_highlighter.h"

#include <QGuiApplication>
#include <QPalette>

namespace vendix::editor {

namespace {

// Where a line ends up, carried to the next one.
enum State { Text = 0, InComment = 1, InTag = 2, InDoubleQuote = 3, InSingleQuote = 4 };

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.'; }

}  // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  setPalette(QGuiApplication::palette());
}

void HtmlHighlighter::setPalette(const QPalette& palette) {
  // A base colour with lightness below 128 counts as a dark background.
  const bool dark = palette.color(QPalette::Base).lightness() < 128;
  const QColor tag = dark ? QColor(0x7a, 0xb8, 0xff) : QColor(0x00, 0x33, 0x99);
  const QColor attribute = dark ? QColor(0xe0, 0xa0, 0x60) : QColor(0x99, 0x33, 0x00);
  const QColor string = dark ? QColor(0x90, 0xd0, 0x80) : QColor(0x00, 0x77, 0x00);
  const QColor comment = dark ? QColor(0x99, 0x99, 0x99) : QColor(0x70, 0x70, 0x70);
  const QColor entity = dark ? QColor(0xe0, 0x80, 0xe0) : QColor(0x88, 0x00, 0x88);
  formats_[int(Kind::Tag)].setForeground(tag);
  formats_[int(Kind::Tag)].setFontWeight(QFont::Bold);
  formats_[int(Kind::Attribute)].setForeground(attribute);
  formats_[int(Kind::String)].setForeground(string);
  formats_[int(Kind::Comment)].setForeground(comment);
  formats_[int(Kind::Comment)].setFontItalic(true);
  formats_[int(Kind::Entity)].setForeground(entity);
  // rehighlight gives lines that are already coloured the new colours.
  rehighlight();
}

void HtmlHighlighter::highlightBlock(const QString& text) {
  // The first line's previous state is -1, which counts as Text.
  int state = std::max(previousBlockState(), 0);
  const int n = static_cast<int>(text.size());
  int i = 0;
  while (i < n) {
    switch (state) {
      case InComment: {
        const int end = static_cast<int>(text.indexOf(QStringLiteral("-->"), i));
        // An unclosed comment is coloured to the end of the line and stays InComment for the next
        // line.
        const int stop = end < 0 ? n : end + 3;
        setFormat(i, stop - i, format(Kind::Comment));
        i = stop;
        if (end >= 0) state = Text;
        break;
      }
      case InDoubleQuote:
      case InSingleQuote: {
        const QChar quote = state == InDoubleQuote ? u'"' : u'\'';
        const int end = static_cast<int>(text.indexOf(quote, i));
        const int stop = end < 0 ? n : end + 1;
        setFormat(i, stop - i, format(Kind::String));
        i = stop;
        if (end >= 0) state = InTag;
        break;
      }
      case InTag: {
        const QChar c = text[i];
        // Both ">" and "/>" end the tag and take the tag colour.
        if (c == u'>' || (c == u'/' && i + 1 < n && text[i + 1] == u'>')) {
          const int length = c == u'>' ? 1 : 2;
          setFormat(i, length, format(Kind::Tag));
          i += length;
          state = Text;
        } else if (c == u'"' || c == u'\'') {
          setFormat(i, 1, format(Kind::String));
          state = c == u'"' ? InDoubleQuote : InSingleQuote;
          ++i;
        } else if (IsNameChar(c)) {
          // Any run of name characters inside a tag, unquoted values included, takes the attribute
          // colour.
          int end = i;
          while (end < n && IsNameChar(text[end])) ++end;
          setFormat(i, end - i, format(Kind::Attribute));
          i = end;
        } else {
          // Other characters inside a tag, such as '=' and spaces, stay uncoloured.
          ++i;
        }
        break;
      }
      default: {
        const QChar c = text[i];
        if (c == u'<' && text.mid(i, 4) == QStringLiteral("<!--")) {
          state = InComment;
          setFormat(i, 4, format(Kind::Comment));
          i += 4;
        } else if (c == u'<' && i + 1 < n && (text[i + 1].isLetter() || text[i + 1] == u'/' || text[i + 1] == u'!' ||
                                               text[i + 1] == u'?')) {
          // '<' opens a tag only when followed by a letter, '/', '!' or '?', so "a < b" stays
          // text; one of those three marks is taken into the tag name.
          int end = i + 1;
          if (text[end] == u'/' || text[end] == u'!' || text[end] == u'?') ++end;
          while (end < n && IsNameChar(text[end])) ++end;
          setFormat(i, end - i, format(Kind::Tag));
          i = end;
          state = InTag;
        } else if (c == u'&') {
          int end = i + 1;
          if (end < n && text[end] == u'#') ++end;
          while (end < n && text[end].isLetterOrNumber()) ++end;
          // Only a reference that ends in ';' and has at least one character after '&' is
          // coloured: "&amp;" is, "&amp " and "& " are not.
          if (end < n && text[end] == u';' && end > i + 1) setFormat(i, end + 1 - i, format(Kind::Entity));
          // Scanning still skips the name when it is left uncoloured, and always moves at least
          // one character.
          i = end > i + 1 ? end : i + 1;
        } else {
          ++i;
        }
        break;
      }
    }
  }
  // Qt colours the next line again when this end state differs from the one stored before.
  setCurrentBlockState(state);
}

}  // namespace vendix::editor
