#include "wizard/launch_dialogs.h"

#include "wizard/discount_dialog.h"
#include "wizard/form_wizard.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/options_dialog.h"

namespace vendix::wizard {

LaunchDialogs::LaunchDialogs(FormWizard& window, SettingsStore& store, CurrentSettings& settings, UserInteraction& ui,
                             const NumberTest& numbers)
    : window_(window), store_(store), settings_(settings), ui_(ui), numbers_(numbers) {}

LaunchDialogs::~LaunchDialogs() {
  window_.setButtons = nullptr;
  window_.productStarted = nullptr;
  window_.showDiscountDialog = nullptr;
  window_.showOptionsDialog = nullptr;
  // The editor works through the option value dialog: it goes first.
  delete editor_;
  discount_.reset();
  optionValue_.reset();
  options_.reset();
}

OptionsDialog& LaunchDialogs::options() {
  if (!options_) options_ = std::make_unique<OptionsDialog>(store_, settings_, ui_, window_.hostName(), &window_);
  return *options_;
}

void LaunchDialogs::load() {
  if (!discount_) discount_ = std::make_unique<DiscountDialog>(ui_, numbers_, &window_);
  if (!optionValue_) optionValue_ = std::make_unique<OptionValueDialog>(ui_, numbers_, &window_);
  options();
}

void LaunchDialogs::attach() {
  load();
  if (!editor_) {
    editor_ = new OptionEditor(window_.model(), ui_, *optionValue_, window_.wizardTitle());
    window_.setOptionEditor(editor_);
    editor_->SetOptionSetStore(&store_);
  }
  // The product as read from the page, with no option selected.
  discount_->SetRows(window_.model().fields.discountRows);
  editor_->Reload();

  window_.setButtons = [this] { editor_->SetButtons(); };
  window_.productStarted = [this] {
    editor_->Reload();
    discount_->ClearForNewItem();
  };
  window_.showDiscountDialog = [this] {
    discount_->Run();
    // The record and the HTML take the rows from the model.
    window_.model().fields.discountRows = discount_->Rows();
  };
  window_.showOptionsDialog = [this] { options().Run(); };
  // The window runs becameActive() itself after the dialogs it opens; this one the editor opens.
  optionValue_->closed = [this] { window_.becameActive(); };
}

}  // namespace vendix::wizard
