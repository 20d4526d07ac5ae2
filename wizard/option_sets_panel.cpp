/*
 * Keeps a list of the option sets saved in the settings store and lets the user rename or delete
 * the selected set, each change written to the store at once. The panel is a child of the dialog
 * window and watches its events, reading the store again every time the window is shown and after
 * every rename or delete. Rename and Delete are enabled only while a line is selected, and a
 * double-click on a line renames it as the Rename button does.
 */
#include "wizard/option_sets_panel.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

#include "host/host_messages.h"
#include "settings/option_sets.h"
#include "wizard/form_utilities.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

constexpr std::string_view kRenameSetPrompt = "Enter the new name of the option set:";

}  // namespace

OptionSetsPanel::OptionSetsPanel(QWidget& window, QListWidget& list, QPushButton& rename, QPushButton& remove,
                                 SettingsStore& store, UserInteraction& ui)
    : QObject(&window), list_(list), rename_(rename), remove_(remove), store_(store), ui_(ui) {
  // Watching the window, not the list, makes every showing of the dialog read the store again.
  window.installEventFilter(this);
  connect(&list_, &QListWidget::itemSelectionChanged, this, &OptionSetsPanel::SetButtons);
  connect(&list_, &QListWidget::itemDoubleClicked, this, &OptionSetsPanel::RenameSelected);
  connect(&rename_, &QPushButton::clicked, this, &OptionSetsPanel::RenameSelected);
  connect(&remove_, &QPushButton::clicked, this, &OptionSetsPanel::DeleteSelected);
  Refresh();
}

bool OptionSetsPanel::eventFilter(QObject*, QEvent* event) {
  // Another window or program may have saved a set since the dialog was loaded.
  if (event->type() == QEvent::Show) Refresh();
  // Returning false lets the dialog handle the event as usual.
  return false;
}

QString OptionSetsPanel::SelectedName() const {
  const QListWidgetItem* item = list_.currentItem();
  // A current item that is not selected counts as no selection: the empty name disables both
  // buttons.
  return item && item->isSelected() ? item->text() : QString();
}

void OptionSetsPanel::SelectName(const QString& name) {
  // MatchFixedString without a case flag matches the whole name regardless of case, and the first
  // match is taken; no match leaves nothing selected.
  const QList<QListWidgetItem*> found = list_.findItems(name, Qt::MatchFixedString);
  if (!found.isEmpty()) list_.setCurrentItem(found.front());
}

void OptionSetsPanel::SetButtons() {
  const bool selected = !SelectedName().isEmpty();
  rename_.setEnabled(selected);
  remove_.setEnabled(selected);
}

void OptionSetsPanel::Refresh() {
  const QString selected = SelectedName();
  {
    // Blocked so that clearing and refilling fire no selection signals; the buttons are set once
    // afterwards.
    const QSignalBlocker block(list_);
    list_.clear();
    for (const OptionSet& set : ReadOptionSets(store_)) list_.addItem(Qs(set.name));
    SelectName(selected);
  }
  SetButtons();
}

void OptionSetsPanel::RenameSelected() {
  const QString from = SelectedName();
  if (from.isEmpty()) return;
  const std::optional<QString> to = ui_.prompt(Qs(kApplicationTitle), Qs(kRenameSetPrompt), from);
  // A cancelled prompt, an empty name or the same name leaves the store untouched.
  if (!to || to->isEmpty() || *to == from) return;
  const StoreStatus status = RenameOptionSet(store_, Utf8(from), Utf8(*to));
  if (status.code == StoreStatus::Code::BadInput)
    ui_.showMessage(Qs(kApplicationTitle), Qs(status.message), MessageIcon::Warning);
  else
    ReportStoreFailure(status, ui_);
  // The list is read again even after a failure; only a successful rename moves the selection to
  // the new name, otherwise Refresh keeps the old name selected.
  Refresh();
  if (status.ok()) SelectName(*to);
}

void OptionSetsPanel::DeleteSelected() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  const QString question = QStringLiteral("Delete the option set \"%1\"?").arg(name);
  if (ui_.ask(Qs(kApplicationTitle), question, MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No) !=
      Answer::Yes)
    return;
  ReportStoreFailure(DeleteOptionSet(store_, Utf8(name)), ui_);
  Refresh();
}

}  // namespace vendix::wizard
