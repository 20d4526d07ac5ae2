#include "editor/find_state.h"

#include <QPlainTextEdit>
#include <QStringMatcher>
#include <QTextCursor>
#include <vector>

#include "editor/text_edit_ops.h"

namespace vendix::editor {

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool IsWholeWord(const QString& text, qsizetype start, qsizetype length) {
  return (start == 0 || !IsWordChar(text[start - 1])) &&
         (start + length >= text.size() || !IsWordChar(text[start + length]));
}

Qt::CaseSensitivity Sensitivity(const FindState& state) { return state.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

// Forward search in [from, limit): the start of the first acceptable match, or -1.
qsizetype Forward(const QString& text, const QStringMatcher& matcher, const FindState& state, qsizetype from,
                  qsizetype limit) {
  const qsizetype length = state.text.size();
  for (qsizetype at = matcher.indexIn(text, from); at >= 0 && at + length <= limit; at = matcher.indexIn(text, at + 1))
    if (!state.wholeWords || IsWholeWord(text, at, length)) return at;
  return -1;
}

// Backward search for a match starting in [limit, from]: its start, or -1.
qsizetype Backward(const QString& text, const FindState& state, qsizetype from, qsizetype limit) {
  const qsizetype length = state.text.size();
  for (qsizetype at = from < 0 ? -1 : text.lastIndexOf(state.text, from, Sensitivity(state)); at >= limit && at >= 0;
       at = at == 0 ? -1 : text.lastIndexOf(state.text, at - 1, Sensitivity(state)))
    if (!state.wholeWords || IsWholeWord(text, at, length)) return at;
  return -1;
}

}  // namespace

TextSearch::TextSearch(QTextDocument& document) : document_(&document) {
  // Changes are noted and put into the copy by the next search, not on every key.
  change_ = QObject::connect(&document, &QTextDocument::contentsChange, &document,
                             [this](int position, int removed, int added) { changed(position, removed, added); });
  // A document without a layout names no range: the copy is made again.
  changed_ = QObject::connect(&document, &QTextDocument::contentsChanged, &document, [this] {
    if (!rangeSeen_) stale_ = true;
    rangeSeen_ = false;
  });
}

TextSearch::~TextSearch() {
  QObject::disconnect(change_);
  QObject::disconnect(changed_);
}

void TextSearch::changed(int position, int removed, int added) {
  rangeSeen_ = true;
  if (stale_) return;
  if (from_ < 0) {
    from_ = position;
    to_ = position + added;
    copyTo_ = position + removed;
    return;
  }
  // The text after both ranges is unchanged; it starts at the later of their ends.
  const int after = std::max(to_, position + removed);
  copyTo_ += after - to_;
  to_ = after + added - removed;
  from_ = std::min(from_, position);
}

const QString& TextSearch::text() {
  if (stale_ || !document_) {
    text_ = document_ ? RawText(*document_) : QString();
    stale_ = false;
    from_ = -1;
  } else if (from_ >= 0) {
    QTextCursor range(document_);
    range.setPosition(from_);
    range.setPosition(std::min(to_, document_->characterCount() - 1), QTextCursor::KeepAnchor);
    QString middle = range.selectedText();
    middle.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    // In place: only the text after the range moves, and no new page of memory is touched.
    text_.replace(from_, std::min<qsizetype>(copyTo_, text_.size()) - from_, middle);
    from_ = -1;
  }
  return text_;
}

FoundRange TextSearch::find(const FindState& state, int from, bool backward) {
  const QString& page = text();
  const qsizetype length = state.text.size();
  if (length == 0 || length > page.size()) return {};
  if (backward) {
    // A match ends at or before `from`, so it starts at `from - length` at the latest.
    const qsizetype last = from - length;
    qsizetype at = Backward(page, state, last, 0);
    bool wrapped = false;
    if (at < 0) {
      at = Backward(page, state, page.size() - length, std::max<qsizetype>(last + 1, 0));
      wrapped = true;
    }
    if (at < 0) return {};
    return {static_cast<int>(at), static_cast<int>(at + length), wrapped};
  }
  const QStringMatcher matcher(state.text, Sensitivity(state));
  qsizetype at = Forward(page, matcher, state, std::min<qsizetype>(from, page.size()), page.size());
  bool wrapped = false;
  if (at < 0) {
    at = Forward(page, matcher, state, 0, std::min<qsizetype>(from + length - 1, page.size()));
    wrapped = true;
  }
  if (at < 0) return {};
  return {static_cast<int>(at), static_cast<int>(at + length), wrapped};
}

bool TextSearch::isMatch(const FindState& state, int start, int end) {
  const QString& page = text();
  const qsizetype length = state.text.size();
  if (length == 0 || start < 0 || end - start != length || end > page.size()) return false;
  return QStringView(page).mid(start, length).compare(state.text, Sensitivity(state)) == 0 &&
         (!state.wholeWords || IsWholeWord(page, start, length));
}

int TextSearch::replaceAll(QPlainTextEdit& edit, const FindState& state) {
  const QString& page = text();
  const qsizetype length = state.text.size();
  if (length == 0) return 0;
  const QStringMatcher matcher(state.text, Sensitivity(state));
  std::vector<qsizetype> starts;
  for (qsizetype at = Forward(page, matcher, state, 0, page.size()); at >= 0;
       at = Forward(page, matcher, state, at + length, page.size()))
    starts.push_back(at);
  if (starts.empty()) return 0;
  // Each match is its own small edit joined to the first as one undo step: the layout and the
  // highlighter then redo only the lines changed, not everything between the first and the last.
  // From the last match back, so that the positions found stay true.
  QTextCursor cursor(edit.document());
  // An undo puts the cursor back where the edit block began: where the user had it.
  cursor.setPosition(edit.textCursor().position());
  for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
    if (at == starts.rbegin())
      cursor.beginEditBlock();
    else
      cursor.joinPreviousEditBlock();
    cursor.setPosition(static_cast<int>(*at));
    cursor.setPosition(static_cast<int>(*at + length), QTextCursor::KeepAnchor);
    cursor.insertText(state.replacement);
    cursor.endEditBlock();
  }
  return static_cast<int>(starts.size());
}

}  // namespace vendix::editor
