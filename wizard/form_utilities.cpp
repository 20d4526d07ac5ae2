/*
 * Helpers shared by the wizard's windows. Placement turns pixel sizes into twips at the screen's
 * logical DPI, lets form_geometry's arithmetic decide, and turns the answer back into pixels.
 * WindowPositionTwips and PlaceWindow both use the primary screen's DPI, so a stored position is
 * read back at the DPI it was saved with. Messages go through UserInteraction, and FocusLeaveHook
 * defers a field check until the focus change is over.
 */
#include "wizard/form_utilities.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "host/host_messages.h"
#include "model/field_rules.h"
#include "wizard/form_geometry.h"

#ifndef VENDIX_HELP_PAGE_ADDRESS
#define VENDIX_HELP_PAGE_ADDRESS "https://www.example.com/cgi-bin/vendix.exe/help?id=114"
#endif

namespace vendix::wizard {

namespace {

// A window with a parent opens on the parent's screen; without a parent, or when the parent has no
// screen, the primary screen is used, which may be null.
QScreen* ScreenFor(const QWidget& window) {
  if (const QWidget* parent = window.parentWidget(); parent && parent->screen()) return parent->screen();
  return QGuiApplication::primaryScreen();
}

// Without a screen, 96 DPI is assumed, which PixelsToTwips turns into 15 twips per pixel.
double DotsPerInchX(const QScreen* screen) { return screen ? screen->logicalDotsPerInchX() : 96.0; }
double DotsPerInchY(const QScreen* screen) { return screen ? screen->logicalDotsPerInchY() : 96.0; }

// The whole window, frame included, as the saved position and the centring measure it.
QSize OuterSize(const QWidget& window) {
  const QSize frame = window.frameGeometry().size();
  const QSize inner = window.size();
  // The frame is used only when it is valid and at least as wide as the widget itself; otherwise
  // the widget's own size stands in.
  return frame.isValid() && frame.width() >= inner.width() ? frame : inner;
}

// Reports with the error icon, empties the field and gives it the focus back, so the user types
// the value again.
void Refuse(QLineEdit& field, const std::string& message, UserInteraction& ui) {
  ui.showMessage(QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())),
                 QString::fromStdString(message), MessageIcon::Error);
  field.clear();
  field.setFocus(Qt::OtherFocusReason);
}

}  // namespace

QString HelpPageAddress() { return QStringLiteral(VENDIX_HELP_PAGE_ADDRESS); }

void CenterForm(QWidget& window) {
  const QScreen* screen = ScreenFor(window);
  // Without any screen, a 1024 by 768 area at 96 DPI is assumed.
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const double dpiX = DotsPerInchX(screen), dpiY = DotsPerInchY(screen);
  const QSize size = OuterSize(window);
  // Example at 96 DPI: a 1024×768 screen and a 400×300 window give top 9792/2-4500/2=2646 and left
  // 7680-3000=4680 twips, so the window moves to 312, 176 pixels from the screen's corner.
  const TwipsPosition position =
      CenterForm(PixelsToTwips(area.width(), dpiX), PixelsToTwips(area.height(), dpiY),
                 PixelsToTwips(size.width(), dpiX), PixelsToTwips(size.height(), dpiY));
  window.move(area.x() + TwipsToPixels(position.left, dpiX), area.y() + TwipsToPixels(position.top, dpiY));
}

QPointF WindowPositionTwips(const QWidget& window) {
  // Uses the primary screen's DPI, as PlaceWindow does when reading the position back, whatever
  // screen the window is on.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint position = window.pos();
  return {PixelsToTwips(position.x(), DotsPerInchX(screen)), PixelsToTwips(position.y(), DotsPerInchY(screen))};
}

void PlaceWindow(QWidget& window, const WindowPlacement& placement) {
  if (placement.centred) {
    CenterForm(window);
    return;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QPoint position(TwipsToPixels(placement.left, DotsPerInchX(primary)),
                        TwipsToPixels(placement.top, DotsPerInchY(primary)));
  // A position left on a monitor that is gone would open the window out of reach: the title
  // bar's corner must lie on some screen.
  const QPoint grip = position + QPoint(std::min(40, std::max(1, OuterSize(window).width() / 2)), 10);
  // The test point is 10 pixels down and up to 40 pixels right of the stored corner: half the
  // width when that is less, and at least 1. A 60-pixel-wide window tests 30.
  if (!QGuiApplication::screenAt(grip)) {
    CenterForm(window);
    return;
  }
  window.move(position);
}

bool CheckQuantityField(QLineEdit& field, const NumberTest& numbers, UserInteraction& ui) {
  // CheckQuantity returns a message only for text it refuses.
  const std::optional<std::string> message = CheckQuantity(field.text().toStdString(), numbers);
  if (!message) return true;
  Refuse(field, *message, ui);
  return false;
}

void ReportStoreFailure(const StoreStatus& status, UserInteraction& ui) {
  if (status.ok()) return;
  ui.showMessage(QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())),
                 QStringLiteral("The settings could not be saved:\n") + QString::fromStdString(status.message),
                 MessageIcon::Warning);
}

void OpenDocument(UserInteraction& ui, const QString& address) { ui.openUrl(QUrl(address)); }

void ShowOnlineHelp(UserInteraction& ui, QObject* context) {
  const QString address = HelpPageAddress();
  // Help that does not appear must not look like a key that does nothing.
  const auto tell = [&ui, address] {
    ui.showMessage(QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())),
                   QStringLiteral("No web browser could be started to show the online help.\n"
                                  "You can read it at %1")
                       .arg(address),
                   MessageIcon::Warning);
  };
  // When openUrlChecked returns false, the message shows at once; otherwise its callback shows it
  // later, and only when the page was not shown.
  if (!ui.openUrlChecked(QUrl(address), context, [tell](bool shown) {
        if (!shown) tell();
      }))
    tell();
}

FocusLeaveHook::FocusLeaveHook(QWidget& field, std::function<void()> check)
    : QObject(&field), field_(&field), check_(std::move(check)) {
  field.installEventFilter(this);
}

bool FocusLeaveHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A box shown inside the focus change would swallow the click that caused it: the check runs
    // once the click has reached its control.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // The queued call is tied to this hook, so Qt drops it if the field, and with it this child
      // hook, is deleted first; field_ is checked as well.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (field_) check_();
          },
          Qt::QueuedConnection);
    }
  }
  // The event still goes on to the field unchanged.
  return QObject::eventFilter(watched, event);
}

}  // namespace vendix::wizard
