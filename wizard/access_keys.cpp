#include "wizard/access_keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>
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

bool IsTextBox(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget);
}

// Watches the whole application, as the editors of cells come and go, but acts only on the
// window's own boxes. A key press reaches a box only when no shortcut took it.
class AltLettersTypeNothing final : public QObject {
 public:
  explicit AltLettersTypeNothing(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Alt is AltGr on some keyboards, which types letters indeed.
    if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
      return false;
    if (key->text().isEmpty() || !key->text().front().isPrint()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return IsTextBox(*widget) && (widget == &window_ || window_.isAncestorOf(widget));
  }

 private:
  QWidget& window_;
};

}  // namespace

void ClickAccessKeysAtOnce(QWidget& window) {
  auto* filter = new ClickAtOnce(window);
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) button->installEventFilter(filter);
  new AltLettersTypeNothing(window);
}

}  // namespace vendix::wizard
