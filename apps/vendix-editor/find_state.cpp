#include "apps/vendix-editor/find_state.h"

#include <QPlainTextEdit>
#include <QStringMatcher>
#include <QTextCursor>
#include <vector>

#include "apps/vendix-editor/text_edit_ops.h"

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
  // A change makes the copy stale; it is made again by the next search, not on every key.
  changed_ = QObject::connect(&document, &QTextDocument::contentsChanged, &document, [this] { stale_ = true; });
}

TextSearch::~TextSearch() { QObject::disconnect(changed_); }

const QString& TextSearch::text() {
  if (stale_) {
    text_ = document_ ? RawText(*document_) : QString();
    stale_ = false;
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
  // The matches and the text between them become one new range: one edit of the document, one
  // undo step, and the page is laid out and highlighted again once.
  const qsizetype first = starts.front();
  const qsizetype last = starts.back() + length;
  QString middle;
  middle.reserve(last - first + static_cast<qsizetype>(starts.size()) * (state.replacement.size() - length));
  qsizetype copied = first;
  for (const qsizetype at : starts) {
    middle.append(QStringView(page).mid(copied, at - copied)).append(state.replacement);
    copied = at + length;
  }
  QTextCursor cursor(edit.document());
  cursor.beginEditBlock();
  cursor.setPosition(static_cast<int>(first));
  cursor.setPosition(static_cast<int>(last), QTextCursor::KeepAnchor);
  cursor.insertText(middle);
  cursor.endEditBlock();
  return static_cast<int>(starts.size());
}

}  // namespace vendix::editor
