#pragma once
// The dialogs of one wizard launch and their wiring into the wizard window. They are loaded
// once per launch, only hidden between uses (so their fields keep what was typed) and unloaded
// when the launch ends, after the window has closed.
#include <QString>
#include <memory>

#include "model/platform.h"
#include "settings/current_settings.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

namespace vendix::wizard {

class DiscountDialog;
class FormWizard;
class OptionEditor;
class OptionValueDialog;
class OptionsDialog;

class LaunchDialogs {
 public:
  /// Nothing is loaded yet. Everything passed must outlive this object; `window` is the window
  /// the dialogs are modal over.
  LaunchDialogs(FormWizard& window, SettingsStore& store, CurrentSettings& settings, UserInteraction& ui,
                const NumberTest& numbers);
  /// Unloads the quantity discount dialog, the option value dialog and the options dialog, in
  /// that order, and takes the window's hooks back.
  ~LaunchDialogs();
  LaunchDialogs(const LaunchDialogs&) = delete;
  LaunchDialogs& operator=(const LaunchDialogs&) = delete;

  /// The options dialog, loaded at its first use (its load reads `settings` from the store).
  OptionsDialog& options();
  /// Loads the quantity discount dialog, the option value dialog and the options dialog, in that
  /// order; one already loaded keeps what it holds.
  void load();
  /// Puts the option editor into step 2 and sets the window's hooks; the editor and the discount
  /// rows show the window's product (for example one the reader filled in).
  void attach();

  DiscountDialog& discount() { return *discount_; }
  OptionValueDialog& optionValue() { return *optionValue_; }
  OptionEditor& editor() { return *editor_; }

 private:
  FormWizard& window_;
  SettingsStore& store_;
  CurrentSettings& settings_;
  UserInteraction& ui_;
  const NumberTest& numbers_;
  std::unique_ptr<DiscountDialog> discount_;
  std::unique_ptr<OptionValueDialog> optionValue_;
  std::unique_ptr<OptionsDialog> options_;
  OptionEditor* editor_ = nullptr;  // owned by the window once attached
};

}  // namespace vendix::wizard
