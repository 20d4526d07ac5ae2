#pragma once
// Find and Replace as a bar under the text: incremental, match case, whole words, wrapping with a
// note. Its FindState is the one thing the editor's actions and the tests drive.
#include <QPointer>
#include <functional>
#include <QToolBar>

#include "editor/find_state.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace vendix::editor {

class FindBar final : public QToolBar {
  Q_OBJECT
 public:
  FindBar(QPlainTextEdit& edit, QWidget* parent);

  /// Edit > Find, Find Next, Find Previous, Replace, with their keys, at the end of `menu`; `bar`
  /// gives the bar they work on (made when first asked for).
  static void AddActionsTo(QMenu& menu, QObject& context, std::function<FindBar&()> bar);

  /// Shows the bar (with the replace row when `replace`), the selected text in the find field.
  void open(bool replace);
  /// Selects the next (previous) match after (before) the selection; false when there is none.
  bool findNext();
  bool findPrevious();
  /// Replaces the selection when it is a match, then selects the next match.
  bool replace();
  /// Replaces every match as one undo step; how many there were.
  int replaceAll();

  const FindState& state() const { return state_; }
  void setState(const FindState& state);
  /// The line beside the fields: a wrap, nothing found, how many were replaced.
  QString note() const;

 signals:
  /// Enter in a field or a button of the bar is about to search or replace in the text.
  void searching();

 private:
  bool find(int from, bool backward);
  void setNote(const QString& text, bool failed = false);

  QPointer<QPlainTextEdit> edit_;
  FindState state_;
  TextSearch search_;
  QLineEdit* findField_ = nullptr;
  QLineEdit* replaceField_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QLabel* note_ = nullptr;
  QWidget* replaceRow_ = nullptr;
};

}  // namespace vendix::editor
