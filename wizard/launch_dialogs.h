#pragma once
// The dialogs of one wizard launch and their wiring into the wizard window. They are loaded
// once per launch, only hidden between uses (so their fields keep what was typed) and unloaded
// when the launch ends, after the window has closed.
#include <QPointer>
#include <QString>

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
  /// that order, unless the window took them along, and takes the window's hooks back.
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

  /// Loaded ones only.
  DiscountDialog& discount();
  OptionValueDialog& optionValue();
  OptionEditor& editor();

 private:
  FormWizard& window_;
  SettingsStore& store_;
  CurrentSettings& settings_;
  UserInteraction& ui_;
  const NumberTest& numbers_;
  // The window owns them (Qt parent); they go when the launch ends or with the window.
  QPointer<FormWizard> windowGuard_;
  QPointer<DiscountDialog> discount_;
  QPointer<OptionValueDialog> optionValue_;
  QPointer<OptionsDialog> options_;
  QPointer<OptionEditor> editor_;
};

}  // namespace vendix::wizard
