// "Save as Set..." and "Add from Set" of the option editor: options kept in the settings store,
// so that every launch and every program of the user finds them.
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "host/host_messages.h"
#include "model/option_sets.h"
#include "settings/option_sets.h"
#include "ui_option_editor.h"
#include "wizard/form_utilities.h"
#include "wizard/option_editor.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

constexpr std::string_view kSaveSetPrompt = "Save the selected option as the option set named:";
constexpr std::string_view kReplaceSetQuestion = "An option set of that name already exists.  Replace it?";
// Shown as a disabled entry so that the menu is never empty when opened.
constexpr std::string_view kNoSetsText = "(no option sets saved yet)";

}  // namespace

void OptionEditor::SetUpOptionSetMenu() {
  // Parented to the button, so Qt deletes the menu together with it.
  auto* menu = new QMenu(form_->cmdAddFromSet);
  menu->setObjectName(QStringLiteral("mnuOptionSets"));
  form_->cmdAddFromSet->setMenu(menu);
  // Read at every opening: another window or program may have saved a set meanwhile.
  connect(menu, &QMenu::aboutToShow, this, &OptionEditor::FillSetMenu);
  connect(form_->cmdSaveOptionSet, &QPushButton::clicked, this, &OptionEditor::SaveOptionSet);
}

// Both set buttons depend on the store, so they are enabled afresh; passing null disables both.
void OptionEditor::SetOptionSetStore(SettingsStore* store) {
  setStore_ = store;
  SetQuickButtons();
}

void OptionEditor::FillSetMenu() {
  QMenu& menu = *form_->cmdAddFromSet->menu();
  // Cleared first so that entries from earlier openings do not pile up; with no store the menu
  // stays empty.
  menu.clear();
  if (!setStore_) return;
  const std::vector<OptionSet> sets = ReadOptionSets(*setStore_);
  for (const OptionSet& set : sets) {
    const QString name = Qs(set.name);
    // Ampersands are doubled so that a name such as "A&B" shows as typed instead of making an
    // access key; the slot still gets the name as stored.
    QAction* action = menu.addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    connect(action, &QAction::triggered, this, [this, name] { AddOptionFromSet(name); });
  }
  if (sets.empty()) menu.addAction(Qs(kNoSetsText))->setEnabled(false);
}

void OptionEditor::SaveOptionSet() {
  const OptionTypeClass* option = Selected();
  if (!option || !setStore_) return;
  const std::optional<QString> answer = ui_.prompt(wizardTitle_, Qs(kSaveSetPrompt), Qs(option->OptionName));
  // A cancelled prompt or an empty name saves nothing.
  if (!answer || answer->isEmpty()) return;
  const std::string name = Utf8(*answer);
  // The question is asked only when a set of that name exists; No is the default, and any answer
  // but Yes leaves the stored set alone.
  if (FindOptionSet(*setStore_, name) &&
      ui_.ask(wizardTitle_, Qs(kReplaceSetQuestion), MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No) !=
          Answer::Yes)
    return;
  const StoreStatus status = vendix::SaveOptionSet(*setStore_, name, *option);
  // A refused name or option is told with the store's own message; every other status is handed to
  // ReportStoreFailure.
  if (status.code == StoreStatus::Code::BadInput)
    Say(Qs(kApplicationTitle), status.message, MessageIcon::Warning);
  else
    ReportStoreFailure(status, ui_);
}

void OptionEditor::AddOptionFromSet(const QString& setName) {
  if (!setStore_) return;
  // Looked up again by name, since the set may have been deleted by another window or program
  // after the menu was filled.
  const std::optional<OptionSet> set = FindOptionSet(*setStore_, Utf8(setName));
  if (!set) {
    Say(Qs(kApplicationTitle), kOptionSetMissingMessage, MessageIcon::Information);
    return;
  }
  OptionList& options = *model_.colOptions;
  OptionHistory::State before = Now();
  const auto problem = vendix::AddOptionFromSet(options, set->option);
  if (problem) {
    SayNameProblem(*problem);
    return;
  }
  // The new option is the list's last one, shown and selected only after the add succeeded; the
  // focus then goes to its type, as after Add Option.
  AppendAndSelect(options.back());
  Changed(std::move(before), OptionChange::AddOption, options.back().OptionName);
  form_->OptionTypeCombo->setFocus(Qt::OtherFocusReason);
}

}  // namespace vendix::wizard
