/*
 * Colours HTML source in a QPlainTextEdit by setting each block's QTextLayout format ranges
 * directly, only for blocks about to be painted: the event filter calls highlightVisible before
 * every viewport paint. ScanLine is a per-line state machine whose state (text, comment, tag,
 * quoted value) carries into the next line. stateBefore runs it without colouring over the blocks
 * above the view to learn a block's start state, trusting blocks below knownBlocks_. Each block's
 * user state packs start state, end state and colour generation; an edit resets touched blocks to
 * -1 and lowers knownBlocks_, and setPalette advances the generation so every line recolours at
 * its next paint.
 */
#include "editor/html_highlighter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace vendix::editor {

namespace {

// Where a line ends up, carried to the next one.
enum State { Text = 0, InComment = 1, InTag = 2, InDoubleQuote = 3, InSingleQuote = 4 };

// A block's user state: -1 until read; else its end state (bits 0-2), its start state (bits 3-5)
// and the colour generation it was coloured in (from bit 6, 0 when not coloured).
constexpr int kGenerations = 1 << 24;
// Three bits each hold the end and start states (0-4 fit), the generation the rest. Example:
// ending InTag (2), starting Text (0), generation 5 gives 2 | 0 | 5<<6 = 322. A generation below
// kGenerations keeps the value non-negative, apart from the -1 that marks an unread block.
int Pack(int end, int start, int generation) { return end | (start << 3) | (generation << 6); }
int EndOf(int packed) { return packed & 7; }
int StartOf(int packed) { return (packed >> 3) & 7; }
int GenerationOf(int packed) { return packed >> 6; }

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.'; }

// Reads one line from `state`, calling mark(start, length, kind) for each coloured run; returns
// the state the line ends in. With a mark that does nothing it only follows the state.
template <typename Mark>
int ScanLine(const QString& text, int state, Mark&& mark) {
  using Kind = HtmlHighlighter::Kind;
  const int n = static_cast<int>(text.size());
  int i = 0;
  while (i < n) {
    switch (state) {
      case InComment: {
        // The comment runs to and including "-->"; without one the rest of the line is comment and
        // InComment carries to the next line.
        const int end = static_cast<int>(text.indexOf(QLatin1String("-->"), i));
        const int stop = end < 0 ? n : end + 3;
        mark(i, stop - i, Kind::Comment);
        i = stop;
        if (end >= 0) state = Text;
        break;
      }
      case InDoubleQuote:
      case InSingleQuote: {
        const QChar quote = state == InDoubleQuote ? u'"' : u'\'';
        const int end = static_cast<int>(text.indexOf(quote, i));
        const int stop = end < 0 ? n : end + 1;
        mark(i, stop - i, Kind::String);
        i = stop;
        if (end >= 0) state = InTag;
        break;
      }
      case InTag: {
        const QChar c = text[i];
        if (c == u'>' || (c == u'/' && i + 1 < n && text[i + 1] == u'>')) {
          const int length = c == u'>' ? 1 : 2;
          mark(i, length, Kind::Tag);
          i += length;
          state = Text;
        } else if (c == u'"' || c == u'\'') {
          mark(i, 1, Kind::String);
          state = c == u'"' ? InDoubleQuote : InSingleQuote;
          ++i;
        } else if (IsNameChar(c)) {
          int end = i;
          while (end < n && IsNameChar(text[end])) ++end;
          mark(i, end - i, Kind::Attribute);
          i = end;
        } else {
          ++i;
        }
        break;
      }
      default: {
        const QChar c = text[i];
        // Checked before the general tag case so "<!--" opens a comment rather than a "<!" tag;
        // near the line's end mid() yields fewer than four units and the test fails.
        if (c == u'<' && QStringView(text).mid(i, 4) == QLatin1String("<!--")) {
          state = InComment;
          mark(i, 4, Kind::Comment);
          i += 4;
        } else if (c == u'<' && i + 1 < n && (text[i + 1].isLetter() || text[i + 1] == u'/' || text[i + 1] == u'!' ||
                                               text[i + 1] == u'?')) {
          // A '<' starts a tag only before a letter, '/', '!' or '?'. Example: "</div>" marks
          // "</div" (five units) as tag here, and InTag then marks the '>'.
          int end = i + 1;
          if (text[end] == u'/' || text[end] == u'!' || text[end] == u'?') ++end;
          while (end < n && IsNameChar(text[end])) ++end;
          mark(i, end - i, Kind::Tag);
          i = end;
          state = InTag;
        } else if (c == u'&') {
          int end = i + 1;
          if (end < n && text[end] == u'#') ++end;
          while (end < n && text[end].isLetterOrNumber()) ++end;
          // Marked only when a name follows and ends in ';': "&amp;" gives one five-unit run,
          // while "& " and "&&" pass uncoloured.
          if (end < n && text[end] == u';' && end > i + 1) mark(i, end + 1 - i, Kind::Entity);
          i = end > i + 1 ? end : i + 1;
        } else {
          ++i;
        }
        break;
      }
    }
  }
  return state;
}

}  // namespace

HtmlHighlighter::HtmlHighlighter(QPlainTextEdit& edit) : QObject(&edit), edit_(edit) {
  setPalette(QGuiApplication::palette());
  connect(edit_.document(), &QTextDocument::contentsChange, this, &HtmlHighlighter::changed);
  edit_.viewport()->installEventFilter(this);
}

void HtmlHighlighter::setPalette(const QPalette& palette) {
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
  // Cycles through 1 to kGenerations - 1 and never gives 0, the value stateBefore stores for
  // uncoloured blocks; kGenerations - 1 wraps to 1. The update makes the next paint recolour the
  // view.
  generation_ = generation_ % (kGenerations - 1) + 1;
  edit_.viewport()->update();
}

bool HtmlHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == edit_.viewport()) highlightVisible();
  return false;
}

void HtmlHighlighter::changed(int position, int removed, int added) {
  (void)removed;  // what was removed is gone; the blocks that now hold the place are read again
  QTextDocument& document = *edit_.document();
  QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return;
  knownBlocks_ = std::min(knownBlocks_, block.blockNumber());
  const QTextBlock last = document.findBlock(position + added);
  for (; block.isValid(); block = block.next()) {
    // -1 forces a fresh scan; blocks past the edit keep their values and are scanned again only if
    // their start state turns out different.
    block.setUserState(-1);
    if (block == last) break;
  }
}

int HtmlHighlighter::stateBefore(int number) {
  QTextDocument& document = *edit_.document();
  knownBlocks_ = std::min(knownBlocks_, document.blockCount());
  if (number <= 0) return Text;
  if (number <= knownBlocks_) return EndOf(document.findBlockByNumber(number - 1).userState());
  QTextBlock block = document.findBlockByNumber(knownBlocks_);
  int state = knownBlocks_ == 0 ? Text : EndOf(block.previous().userState());
  for (int at = knownBlocks_; at < number && block.isValid(); ++at, block = block.next()) {
    const int packed = block.userState();
    // A block scanned before from the same start state still ends as it did, so its stored end is
    // used without a scan.
    if (packed >= 0 && StartOf(packed) == state) {
      state = EndOf(packed);
      continue;
    }
    const int end = ScanLine(block.text(), state, [](int, int, Kind) {});
    // Generation 0: start and end are now right but the block holds no current colours, so
    // highlight still colours it when it comes into view.
    block.setUserState(Pack(end, state, 0));
    state = end;
  }
  knownBlocks_ = number;
  return state;
}

void HtmlHighlighter::highlight(QTextBlock block, int count) {
  if (!block.isValid()) return;
  QTextDocument& document = *edit_.document();
  const int first = block.blockNumber();
  int state = stateBefore(first);
  for (int at = first; at < first + count && block.isValid(); ++at, block = block.next()) {
    const int packed = block.userState();
    if (packed >= 0 && StartOf(packed) == state && GenerationOf(packed) == generation_) {
      state = EndOf(packed);
    } else {
      QList<QTextLayout::FormatRange> ranges;
      const int end = ScanLine(block.text(), state, [&](int start, int length, Kind kind) {
        ranges.append({start, length, format(kind)});
      });
      block.setUserState(Pack(end, state, generation_));
      state = end;
      QTextLayout* layout = block.layout();
      // Setting equal formats would relayout the block for nothing, as after an edit that leaves a
      // line's colours unchanged.
      if (layout->formats() != ranges) {
        layout->setFormats(ranges);
        document.markContentsDirty(block.position(), block.length());
      }
    }
    if (at == knownBlocks_) knownBlocks_ = at + 1;
  }
}

void HtmlHighlighter::highlightVisible() {
  const QTextBlock first = edit_.cursorForPosition(QPoint(0, 0)).block();
  // Lines that fit, plus two for lines cut at the top and bottom edges; max guards a zero spacing.
  // Example: a 600-pixel viewport with 16-pixel lines gives 37 + 2 = 39 blocks.
  const int lines = edit_.viewport()->height() / std::max(1, edit_.fontMetrics().lineSpacing()) + 2;
  highlight(first, lines);
}

}  // namespace vendix::editor
