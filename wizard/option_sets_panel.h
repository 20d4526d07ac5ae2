#pragma once
// The option sets in the options dialog: listed afresh whenever the dialog is shown, renamed
// and deleted at once in the settings store (they are not settings that Apply saves).
#include <QObject>
#include <QString>

#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace vendix::wizard {

class OptionSetsPanel final : public QObject {
 public:
  /// Lives as a child of `window`, the dialog holding the controls. `store` and `ui` must outlive it.
  OptionSetsPanel(QWidget& window, QListWidget& list, QPushButton& rename, QPushButton& remove, SettingsStore& store,
                  UserInteraction& ui);

  /// Lists the stored sets, keeping the selected one selected.
  void Refresh();
  void RenameSelected();
  void DeleteSelected();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString SelectedName() const;
  void SelectName(const QString& name);
  void SetButtons();

  QListWidget& list_;
  QPushButton& rename_;
  QPushButton& remove_;
  SettingsStore& store_;
  UserInteraction& ui_;
};

}  // namespace vendix::wizard
