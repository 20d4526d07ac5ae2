#include "wizard/launch_dialogs.h"

#include "wizard/discount_dialog.h"
#include "wizard/form_wizard.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"

namespace vendix::wizard {

LaunchDialogs::LaunchDialogs(FormWizard& window, SettingsStore& store, CurrentSettings& settings, UserInteraction& ui,
                             const NumberTest& numbers)
    : window_(window), store_(store), settings_(settings), ui_(ui), numbers_(numbers), windowGuard_(&window) {}

LaunchDialogs::~LaunchDialogs() {
  if (windowGuard_) {
    window_.setButtons = nullptr;
    window_.productStarted = nullptr;
    window_.showDiscountDialog = nullptr;
    window_.showOptionsDialog = nullptr;
  }
  // The editor works through the option value dialog: it goes first.
  delete editor_.data();
  delete discount_.data();
  delete optionValue_.data();
  delete options_.data();
}

OptionsDialog& LaunchDialogs::options() {
  if (!options_) options_ = new OptionsDialog(store_, settings_, ui_, window_.hostName(), &window_);
  return *options_;
}

DiscountDialog& LaunchDialogs::discount() { return *discount_; }
OptionValueDialog& LaunchDialogs::optionValue() { return *optionValue_; }
OptionEditor& LaunchDialogs::editor() { return *editor_; }

void LaunchDialogs::load() {
  if (!discount_) discount_ = new DiscountDialog(ui_, numbers_, &window_);
  if (!optionValue_) optionValue_ = new OptionValueDialog(ui_, numbers_, &window_);
  options();
}

void LaunchDialogs::attach() {
  load();
  if (!editor_) {
    editor_ = new OptionEditor(window_.model(), ui_, *optionValue_, window_.wizardTitle());
    window_.setOptionEditor(editor_);
    window_.addEditActions({&editor_->UndoAction(), &editor_->RedoAction()});
    editor_->SetOptionSetStore(&store_);
  }
  // The product as read from the page.
  discount_->SetRows(window_.model().fields.discountRows);
  editor_->Reload();

  // The hooks hold the widgets they use, never this short-lived object.
  window_.setButtons = [editor = editor_] {
    if (editor) editor->SetButtons();
  };
  window_.productStarted = [editor = editor_, discount = discount_] {
    if (editor) editor->Reload();
    if (discount) discount->ClearForNewItem();
  };
  window_.showDiscountDialog = [window = windowGuard_, discount = discount_] {
    if (!window || !discount) return;
    discount->Run();
    // The record and the HTML take the rows from the model.
    window->model().fields.discountRows = discount->Rows();
  };
  window_.showOptionsDialog = [options = options_] {
    if (options) options->Run();
  };
  // The window runs becameActive() itself after the dialogs it opens; this one the editor opens.
  optionValue_->closed = [window = windowGuard_] {
    if (window) window->becameActive();
  };
}

}  // namespace vendix::wizard
