#include "wizard/access_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>
#include <QWidget>

namespace vendix::wizard {

namespace {

class ClickAtOnce final : public QObject {
 public:
  explicit ClickAtOnce(QWidget& window) : QObject(&window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
    // A button is sent only the shortcut events of its own access key.
    auto* button = static_cast<QAbstractButton*>(watched);
    if (button->isEnabled()) button->click();
    return true;
  }
};

}  // namespace

void ClickAccessKeysAtOnce(QWidget& window) {
  auto* filter = new ClickAtOnce(window);
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) button->installEventFilter(filter);
}

}  // namespace vendix::wizard
