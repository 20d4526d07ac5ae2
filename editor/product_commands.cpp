/*
 * Turns preview clicks and add-in commands into cursor moves and edits of the editor's text box.
 * Each operation takes the page as UTF-8, asks the host functions (PlaceAtElement,
 * DefaultProductPlace, RemoveForm, MoveForm) for a byte-offset place or edit, and maps the result
 * back to the box's UTF-16 positions. A place drawn in the preview is remembered in chosen_ until
 * the text changes or the cursor leaves it, and placing_ keeps the class's own cursor move from
 * clearing it. Actions registered through enableWhen are re-checked after a 100 ms pause, or as
 * their menu opens. FillProductCommands hands these operations to add-ins through their context.
 */
#include "editor/product_commands.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextCursor>
#include <chrono>
#include <memory>
#include <string_view>

#include "editor/editor_host.h"
#include "editor/editor_window.h"
#include "host/form_index.h"

namespace vendix::editor {

namespace {

using namespace std::chrono_literals;

// The core works on the page as UTF-8 bytes, the text box in UTF-16 positions.
int Position(std::string_view page, std::size_t offset) {
  // Decodes the first `offset` bytes and counts the UTF-16 units they make. For example, "é" is
  // two UTF-8 bytes, so an offset of 2 just past it gives position 1. `offset` must not exceed the
  // page's size.
  return static_cast<int>(QString::fromUtf8(page.data(), static_cast<qsizetype>(offset)).size());
}

// An empty text counts as only spaces, since find_first_not_of then returns npos.
bool OnlySpaces(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The element the preview draws a default place after: the form it follows, else the body.
RenderedElement ShownElement(std::string_view page, const BlockPlace& place) {
  // Walks the forms from the last one back. It skips each form that ends after the place and stops
  // at the nearest form ending at or before it. For example, with forms ending at 40 and 90 and a
  // place at 92 with only "\n " between, the result is form 1. Anything else between them means
  // the body.
  const auto forms = html::FormSpans(page);
  // `i-- > 0` counts down from size()-1 to 0 without unsigned wraparound. With no forms the loop
  // does not run.
  for (std::size_t i = forms.size(); i-- > 0;) {
    if (forms[i].end > place.offset) continue;
    if (OnlySpaces(page.substr(forms[i].end, place.offset - forms[i].end))) return {"form", static_cast<int>(i)};
    // The nearest preceding form is not directly before the place. Earlier forms are farther away
    // still, so the search ends.
    break;
  }
  return {"body", 0};
}

}  // namespace

ProductCommands::ProductCommands(EditorWindow& window, ShowPlace showPlace, QObject* parent)
    : QObject(parent), window_(window), showPlace_(std::move(showPlace)) {
  // Single-shot and restarted on each change, so a burst of keystrokes or cursor moves leads to
  // one re-check 100 ms after the last of them.
  enablePause_.setSingleShot(true);
  enablePause_.setInterval(100ms);
  connect(&enablePause_, &QTimer::timeout, this, &ProductCommands::updateEnabled);
  QPlainTextEdit* edit = window.textEdit();
  // The place drawn holds while the cursor stays on it and the text stays as it was.
  connect(edit, &QPlainTextEdit::textChanged, this, [this] {
    forgetPlace();
    // The timer is not started while no action is registered.
    if (!enabled_.empty()) enablePause_.start();
  });
  connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // A move made by placeCursor itself is ignored while placing_ is set. Any other move to a
    // position other than chosen_ clears the drawn place.
    if (!placing_ && chosen_ && window_.textEdit()->textCursor().position() != *chosen_) forgetPlace();
    if (!enabled_.empty()) enablePause_.start();
  });
}

// Editing needs a writable box. Choosing a place only needs a page.
bool ProductCommands::editable() const { return window_.hasPage() && !window_.textEdit()->isReadOnly(); }

bool ProductCommands::choosePlace(const RenderedElement& element, PlaceSide side) {
  if (!window_.hasPage()) return false;
  // The UTF-8 snapshot every host offset refers to; it is taken once so the offsets and their
  // conversion use the same text.
  const std::string page = window_.pageText().toStdString();
  const std::optional<BlockPlace> place = PlaceAtElement(page, element, side);
  // No place is found for the element in this text.
  if (!place) {
    window_.report(tr("The page changed since the preview showed it: click again once it has caught up."));
    return false;
  }
  placeCursor(page, *place);
  if (showPlace_) showPlace_(QString::fromStdString(element.tag), element.ordinal, side == PlaceSide::After);
  return true;
}

bool ProductCommands::placeNewProduct() {
  if (!window_.hasPage()) return false;
  // Repeating Add Product while the cursor still sits at the chosen place keeps that place instead
  // of jumping to the default one.
  if (chosen_ && window_.textEdit()->textCursor().position() == *chosen_) return true;
  const std::string page = window_.pageText().toStdString();
  const BlockPlace place = DefaultProductPlace(page);
  placeCursor(page, place);
  const RenderedElement shown = ShownElement(page, place);
  // The default place is always drawn after the element ShownElement picks.
  if (showPlace_) showPlace_(QString::fromStdString(shown.tag), shown.ordinal, true);
  return true;
}

void ProductCommands::placeCursor(const std::string& page, const BlockPlace& place) {
  QPlainTextEdit* edit = window_.textEdit();
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(Position(page, place.offset));
  // Set around setTextCursor so the cursorPositionChanged handler does not forget the old place
  // mid-move. chosen_ is only replaced after the move.
  placing_ = true;
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
  placing_ = false;
  // The cursor's own position is stored, so the comparisons in placeNewProduct and the cursor
  // handler match what the box reports.
  chosen_ = cursor.position();
  window_.report(QString::fromStdString(DescribePlace(place)));
}

std::optional<int> ProductCommands::formAtCursor() const {
  if (!window_.hasPage()) return std::nullopt;
  const QString text = window_.pageText();
  const int position = window_.textEdit()->textCursor().position();
  const std::string page = text.toStdString();
  // Maps the UTF-16 cursor position back to a byte offset by encoding the text before it. For
  // example, position 1 after "é" gives offset 2.
  const auto offset = static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size());
  const auto index = html::FormIndexAt(page, offset);
  if (!index) return std::nullopt;
  return static_cast<int>(*index);
}

void ProductCommands::remove(int formIndex) {
  if (!editable()) return;
  const std::string page = window_.pageText().toStdString();
  std::string name;
  // RemoveForm fills `name`, which RemovedNotice uses in the status message.
  const std::optional<PageEdit> edit = RemoveForm(page, formIndex, &name);
  if (!edit) {
    window_.report(tr("That product form is no longer in the page."));
    return;
  }
  apply(page, *edit);
  const QString notice = QString::fromStdString(RemovedNotice(name));
  window_.report(notice);
  // The way back is told until the page changes again: after Ctrl+Z it would be wrong.
  const auto once = std::make_shared<QMetaObject::Connection>();
  *once = connect(window_.textEdit()->document(), &QTextDocument::contentsChanged, this, [this, notice, once] {
    QObject::disconnect(*once);
    if (window_.statusBar()->currentMessage() == notice) window_.statusBar()->clearMessage();
  });
}

void ProductCommands::move(int formIndex, MoveDirection direction) {
  if (!editable()) return;
  const std::string page = window_.pageText().toStdString();
  const std::optional<PageEdit> edit = MoveForm(page, formIndex, direction);
  if (!edit) {
    window_.report(direction == MoveDirection::Up ? tr("Nothing is above this product to move it past.")
                                                  : tr("Nothing is below this product to move it past."));
    return;
  }
  apply(page, *edit);
}

bool ProductCommands::canMove(int formIndex, MoveDirection direction) const {
  // Runs the full MoveForm computation and discards the edit; only whether one exists matters.
  return editable() && MoveForm(window_.pageText().toStdString(), formIndex, direction).has_value();
}

void ProductCommands::apply(const std::string& page, const PageEdit& edit) {
  QPlainTextEdit* box = window_.textEdit();
  // A separate cursor on the document inside an edit block makes the replacement one undo step and
  // leaves the user's cursor out of it until the edit is done.
  QTextCursor cursor(box->document());
  cursor.beginEditBlock();
  cursor.setPosition(Position(page, edit.begin));
  cursor.setPosition(Position(page, edit.end), QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromStdString(edit.text));
  cursor.endEditBlock();
  // Rebuilds the edited page in UTF-8, because edit.cursor is an offset into the changed text. For
  // example, removing bytes 10–50 and inserting "" gives a 40-byte-shorter prefix for any later
  // offset.
  const std::string changed = page.substr(0, edit.begin) + edit.text + page.substr(edit.end);
  cursor.setPosition(Position(changed, edit.cursor));
  box->setTextCursor(cursor);
  box->ensureCursorVisible();
  // Ctrl+Z reaches the text when it shows; hidden, the window passes it on.
  if (box->isVisible()) box->setFocus();
}

void ProductCommands::forgetPlace() {
  if (!chosen_) return;
  chosen_.reset();
  // An empty element asks the preview to clear its drawing.
  if (showPlace_) showPlace_({}, 0, false);
}

void ProductCommands::enableWhen(QAction* action, std::function<bool()> applies) {
  if (!action) return;
  // Sets the state once right away, before any pause or menu opening.
  action->setEnabled(applies());
  // A check may scan the whole page (a move looks for the neighbouring block): an entry seen only
  // in a menu is checked as its menu opens, not at every pause of the typing in a large page.
  bool onlyInMenus = true;
  // associatedObjects lists the menus and widgets the action appears in.
  for (QObject* shown : action->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(shown)) {
      // The connection's context is the action, so it ends when the action is destroyed.
      connect(menu, &QMenu::aboutToShow, action, [action, applies] { action->setEnabled(applies()); });
    } else {
      onlyInMenus = false;
    }
  }
  // Only actions shown outside menus join the timer's list. An action with no associated objects
  // is checked just once, above.
  if (!onlyInMenus) enabled_.push_back({action, std::move(applies)});
}

void ProductCommands::updateEnabled() {
  // Drops entries whose action has been destroyed before calling the rest.
  std::erase_if(enabled_, [](const Enabled& e) { return e.action.isNull(); });
  for (const Enabled& e : enabled_) e.action->setEnabled(e.applies());
}

void FillProductCommands(AddInContext& context, ProductCommands& products, EditorHost& host) {
  // The products outlive no add-in call: both go with the window.
  ProductCommands* commands = &products;
  // With `check` set, it answers whether the command applies without editing. Remove applies
  // whenever the cursor is in a form. Nothing applies outside every form.
  const auto run = [commands](FormCommand command, bool check) {
    const std::optional<int> form = commands->formAtCursor();
    if (!form) return false;
    switch (command) {
      case FormCommand::Remove:
        if (!check) commands->remove(*form);
        return true;
      case FormCommand::MoveUp:
      case FormCommand::MoveDown: {
        const MoveDirection direction = command == FormCommand::MoveUp ? MoveDirection::Up : MoveDirection::Down;
        if (check) return commands->canMove(*form, direction);
        commands->move(*form, direction);
        return true;
      }
    }
    // Reached only for a value outside the listed commands.
    return false;
  };
  EditorHost* bars = &host;
  // Called from an add-in's command: what it reads and writes next starts from these changes.
  context.placeNewProduct = [commands, bars] {
    const bool placed = commands->placeNewProduct();
    bars->RestartPending();
    return placed;
  };
  context.runFormCommand = [run, bars](FormCommand command) {
    run(command, false);
    bars->RestartPending();
  };
  // Only checks, so the page is unchanged and RestartPending is not called.
  context.formCommandApplies = [run](FormCommand command) { return run(command, true); };
  context.enableWhen = [commands, bars](CommandBarHandle button, std::function<bool()> applies) {
    // buttonAction maps the add-in's handle to its QAction. A null action is ignored by
    // enableWhen.
    commands->enableWhen(bars->buttonAction(button), std::move(applies));
  };
}

}  // namespace vendix::editor
