#pragma once
// What Find and Replace look for, and the search over the page's text. The find bar and its
// tests share one FindState; TextSearch keeps a copy of the document's text so that a search of a
// large page is one pass over a flat string rather than a walk through its blocks.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

class QPlainTextEdit;

namespace vendix::editor {

struct FindState {
  QString text{};         ///< what to find
  QString replacement{};  ///< what Replace puts in its place
  bool matchCase = false;
  bool wholeWords = false;
};

/// A match as document positions [start, end); `wrapped` when the search went past the end (or
/// the start, searching backwards) to find it.
struct FoundRange {
  int start = -1;
  int end = -1;
  bool wrapped = false;
  bool found() const { return start >= 0; }
};

class TextSearch {
 public:
  explicit TextSearch(QTextDocument& document);
  ~TextSearch();
  TextSearch(const TextSearch&) = delete;
  TextSearch& operator=(const TextSearch&) = delete;

  /// The first match starting at or after `from` (backwards: ending at or before `from`),
  /// wrapping around the page once.
  FoundRange find(const FindState& state, int from, bool backward);
  /// True when [start, end) is exactly one match of `state`.
  bool isMatch(const FindState& state, int start, int end);
  /// Replaces every match as one undo step through `edit`'s document; how many were replaced.
  int replaceAll(QPlainTextEdit& edit, const FindState& state);

  /// The document's text, every block separator a "\n" (positions equal document positions).
  const QString& text();

 private:
  void changed(int position, int removed, int added);

  QPointer<QTextDocument> document_;
  QString text_;
  bool stale_ = true;
  // Since the copy was made, only [from_, to_) of the document differs from [from_, copyTo_) of
  // the copy: putting that range in moves the text after it, not a walk through the blocks.
  int from_ = -1;
  int to_ = 0;
  int copyTo_ = 0;
  bool rangeSeen_ = false;
  QMetaObject::Connection change_;
  QMetaObject::Connection changed_;
};

}  // namespace vendix::editor
