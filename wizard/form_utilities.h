#pragma once
// Small shared operations of the wizard's windows: placing a window when it opens, the numeric
// field checks, and opening addresses in the user's browser.
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <functional>

#include "model/platform.h"
#include "settings/launch_settings.h"
#include "wizard/user_interaction.h"

class QLineEdit;
class QWidget;

namespace vendix::wizard {

/// The online help page, a build setting (VENDIX_HELP_PAGE_ADDRESS).
QString HelpPageAddress();

/// Places a window that is being loaded: centred across, its middle at 42.5 % of the height of
/// the screen it opens on (its parent's, else the primary one).
void CenterForm(QWidget& window);

/// Where a window is, in twips of the screen's logical DPI.
QPointF WindowPositionTwips(const QWidget& window);
/// Places the wizard window: at the stored position when it lies on a screen, else centred.
void PlaceWindow(QWidget& window, const WindowPlacement& placement);

/// The quantity field's check (a number, or numbers separated by ";"): a refused text is
/// reported (error icon), emptied and the field gets the focus back. CheckNumeric, for the
/// other numeric fields, is in numeric_field.h.
bool CheckQuantityField(QLineEdit& field, const NumberTest& numbers, UserInteraction& ui);

/// Tells the user that the settings file could not be written (nothing when `status` is ok).
void ReportStoreFailure(const StoreStatus& status, UserInteraction& ui);

/// Opens an address in the user's browser; a failure is not reported.
void OpenDocument(UserInteraction& ui, const QString& address);
/// Opens the online help page; says so when no browser can show it (while `context` lives).
void ShowOnlineHelp(UserInteraction& ui, QObject* context);

/// Runs `check` after `field` lost the focus to another control of the application, once the
/// event that moved the focus is done; switching to another application or opening a popup is
/// not leaving the field. Lives as the field's child.
class FocusLeaveHook final : public QObject {
 public:
  FocusLeaveHook(QWidget& field, std::function<void()> check);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> field_;
  std::function<void()> check_;
};

}  // namespace vendix::wizard
