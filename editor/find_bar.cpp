/*
 * Builds the Find and Replace bar and drives searches in the page from it. Editing the fields and
 * toggling the boxes writes into state_, so state_ always holds what the next search uses;
 * setState goes the other way and fills the widgets from a given state. Enter and the buttons emit
 * searching() first, then call findNext, findPrevious, replace or replaceAll. Those ask
 * TextSearch, built once over the edit's document, for positions, then select the match and set
 * the note. The bar starts hidden and only open() shows it.
 */
#include "editor/find_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace vendix::editor {

FindBar::FindBar(QPlainTextEdit& edit, QWidget* parent)
    : QToolBar(tr("Find"), parent), edit_(&edit), search_(*edit.document()) {
  setObjectName(QStringLiteral("findBar"));
  setMovable(false);
  setFloatable(false);
  // Not a toolbar the user turns on and off from the toolbars' menu: Find and Escape do that.
  toggleViewAction()->setVisible(false);

  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 2);
  findField_ = new QLineEdit(box);
  findField_->setObjectName(QStringLiteral("findField"));
  findField_->setPlaceholderText(tr("Find"));
  findField_->setClearButtonEnabled(true);
  replaceField_ = new QLineEdit(box);
  replaceField_->setObjectName(QStringLiteral("replaceField"));
  replaceField_->setPlaceholderText(tr("Replace with"));
  auto* previous = new QToolButton(box);
  previous->setArrowType(Qt::UpArrow);
  previous->setToolTip(tr("Find Previous (Shift+F3)"));
  auto* next = new QToolButton(box);
  next->setArrowType(Qt::DownArrow);
  next->setToolTip(tr("Find Next (F3)"));
  matchCase_ = new QCheckBox(tr("Match &case"), box);
  wholeWords_ = new QCheckBox(tr("&Whole words"), box);
  note_ = new QLabel(box);
  note_->setObjectName(QStringLiteral("findNote"));
  auto* close = new QToolButton(box);
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  close->setToolTip(tr("Close (Esc)"));
  // Named as a user says them: a placeholder or tooltip is not what a screen reader calls a control.
  findField_->setAccessibleName(tr("Find"));
  replaceField_->setAccessibleName(tr("Replace with"));
  previous->setAccessibleName(tr("Find Previous"));
  next->setAccessibleName(tr("Find Next"));
  close->setAccessibleName(tr("Close Find Bar"));

  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findField_, 1);
  findRow->addWidget(previous);
  findRow->addWidget(next);
  findRow->addWidget(matchCase_);
  findRow->addWidget(wholeWords_);
  findRow->addWidget(note_, 1);
  findRow->addWidget(close);
  replaceRow_ = new QWidget(box);
  auto* replaceLayout = new QHBoxLayout(replaceRow_);
  replaceLayout->setContentsMargins(0, 0, 0, 0);
  auto* replaceOne = new QPushButton(tr("&Replace"), replaceRow_);
  auto* replaceEvery = new QPushButton(tr("Replace &All"), replaceRow_);
  replaceOne->setObjectName(QStringLiteral("replaceButton"));
  replaceEvery->setObjectName(QStringLiteral("replaceAllButton"));
  replaceLayout->addWidget(replaceField_, 1);
  replaceLayout->addWidget(replaceOne);
  replaceLayout->addWidget(replaceEvery);
  replaceLayout->addStretch(1);
  grid->addLayout(findRow, 0, 0);
  grid->addWidget(replaceRow_, 1, 0);
  addWidget(box);

  // textEdited fires for typing only, not for setText, so open() and setState() fill the field
  // without searching. Searching from selectionStart lets the match grow in place: with "ab"
  // selected at [10, 12), typing "c" searches from 10 and finds "abc" at 10 if it is there.
  connect(findField_, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.text = text;
    // Incremental: the match grows from where the last one began.
    const QTextCursor cursor = edit_->textCursor();
    find(cursor.selectionStart(), false);
  });
  // These write straight into state_ and do not search; the new settings apply from the next
  // search.
  connect(replaceField_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.replacement = text; });
  connect(matchCase_, &QCheckBox::toggled, this, [this](bool on) { state_.matchCase = on; });
  connect(wholeWords_, &QCheckBox::toggled, this, [this](bool on) { state_.wholeWords = on; });
  // The modifiers are read when Enter arrives, so Shift+Enter searches backwards and plain Enter
  // forwards.
  connect(findField_, &QLineEdit::returnPressed, this, [this] {
    emit searching();
    (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) ? findPrevious() : findNext();
  });
  connect(replaceField_, &QLineEdit::returnPressed, this, [this] {
    emit searching();
    replace();
  });
  connect(previous, &QToolButton::clicked, this, [this] {
    emit searching();
    findPrevious();
  });
  connect(next, &QToolButton::clicked, this, [this] {
    emit searching();
    findNext();
  });
  connect(replaceOne, &QPushButton::clicked, this, [this] {
    emit searching();
    replace();
  });
  connect(replaceEvery, &QPushButton::clicked, this, [this] {
    emit searching();
    replaceAll();
  });
  // Focus goes back to the text so the user can type straight after closing.
  const auto hideBar = [this] {
    hide();
    edit_->setFocus();
  };
  connect(close, &QToolButton::clicked, this, hideBar);
  // Escape only acts while focus is in the bar or one of its children, so Escape in the text is
  // left alone.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, hideBar);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  hide();
}

// The actions only call bar() when triggered, so the bar need not exist when the menu is built.
// With the window shortcut context, F3 and Ctrl+F work while focus is in the text.
void FindBar::AddActionsTo(QMenu& menu, QObject& context, std::function<FindBar&()> bar) {
  menu.addSeparator();
  const auto add = [&](const QString& text, const char* name, const QKeySequence& keys, void (*use)(FindBar&)) {
    QAction* action = menu.addAction(text, &context, [bar, use] { use(bar()); });
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
  };
  add(tr("&Find..."), "actionFind", QKeySequence(Qt::CTRL | Qt::Key_F), [](FindBar& b) { b.open(false); });
  add(tr("Find &Next"), "actionFindNext", QKeySequence(Qt::Key_F3), [](FindBar& b) { b.findNext(); });
  add(tr("Find Pre&vious"), "actionFindPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3),
      [](FindBar& b) { b.findPrevious(); });
  add(tr("R&eplace..."), "actionReplace", QKeySequence(Qt::CTRL | Qt::Key_H), [](FindBar& b) { b.open(true); });
}

void FindBar::open(bool replace) {
  const QString selected = edit_->textCursor().selectedText();
  // A selection within one line is what the user wants to find; a larger one is not.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
    state_.text = selected;
    findField_->setText(selected);
  }
  replaceRow_->setVisible(replace);
  // Clears an old note and the red background left by an earlier failed search.
  setNote({});
  show();
  findField_->setFocus();
  // The whole field is selected so that typing replaces the old search text.
  findField_->selectAll();
}

bool FindBar::findNext() {
  if (state_.text.isEmpty()) {
    // With nothing to find, the bar opens instead of searching. The replace row stays only if the
    // bar is already showing it.
    open(replaceRow_->isVisible() && isVisible());
    return false;
  }
  // Starting from selectionEnd skips the match already selected: with [10, 13) selected, the
  // search starts at 13.
  return find(edit_->textCursor().selectionEnd(), false);
}

bool FindBar::findPrevious() {
  if (state_.text.isEmpty()) {
    open(replaceRow_->isVisible() && isVisible());
    return false;
  }
  // A backward match must end at or before selectionStart, so the selected match is passed over.
  return find(edit_->textCursor().selectionStart(), true);
}

bool FindBar::find(int from, bool backward) {
  if (state_.text.isEmpty()) {
    setNote({});
    return false;
  }
  const FoundRange match = search_.find(state_, from, backward);
  if (!match.found()) {
    setNote(tr("Not found"), true);
    return false;
  }
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(match.start);
  cursor.setPosition(match.end, QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
  setNote(!match.wrapped ? QString() : backward ? tr("Wrapped to the end of the page") : tr("Wrapped to the top of the page"));
  return true;
}

bool FindBar::replace() {
  // The first press selects a match; a later press replaces it only if the selection is still
  // exactly a match.
  if (edit_->isReadOnly() || state_.text.isEmpty()) return false;
  QTextCursor cursor = edit_->textCursor();
  if (search_.isMatch(state_, cursor.selectionStart(), cursor.selectionEnd())) {
    cursor.insertText(state_.replacement);
    // After the insert the cursor is collapsed at the end of the replacement, so findNext searches
    // after it. Replacing "a" with "aa" therefore never finds a match inside the new text.
    edit_->setTextCursor(cursor);
  }
  return findNext();
}

int FindBar::replaceAll() {
  if (edit_->isReadOnly()) return 0;
  const int count = search_.replaceAll(*edit_, state_);
  // Only zero replacements marks the field as failed; any count clears the red background.
  setNote(count == 0 ? tr("Not found") : count == 1 ? tr("Replaced 1 match") : tr("Replaced %1 matches").arg(count), count == 0);
  // The keyboard goes back to the page, so that Undo takes the replacements back, not the
  // last letter typed in a field.
  if (count > 0 && isAncestorOf(QApplication::focusWidget())) edit_->setFocus();
  return count;
}

void FindBar::setState(const FindState& state) {
  state_ = state;
  findField_->setText(state.text);
  replaceField_->setText(state.replacement);
  matchCase_->setChecked(state.matchCase);
  wholeWords_->setChecked(state.wholeWords);
}

QString FindBar::note() const { return note_->text(); }

void FindBar::setNote(const QString& text, bool failed) {
  note_->setText(text);
  // Nothing found shows on the field itself, as the eye is there while typing.
  findField_->setStyleSheet(failed ? QStringLiteral("QLineEdit { background: #f8d7da; color: #000; }") : QString());
}

}  // namespace vendix::editor
