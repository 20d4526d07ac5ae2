// Step 3's rendered form: the HTML box as shoppers see it, beside the steps while step 3 is open.
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "preview/page_preview.h"
#include "ui_form_wizard.h"
#include "wizard/form_wizard.h"
#include "wizard/html_box.h"
#include "wizard/intercepted_post.h"

namespace vendix::wizard {

namespace {

// The window grows to the right for step 3's preview; where that would run off the screen (it was
// placed over the page editor), it moves left, as far as the screen's left edge.
class KeepOnScreen final : public QObject {
 public:
  explicit KeepOnScreen(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // After the resize: the frame the window manager puts around it is known by then.
    if (watched == &window_ && event->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { keep(); });
    return false;
  }

 private:
  void keep() {
    const QScreen* screen = window_.screen();
    if (!screen || !window_.isVisible()) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window_.frameGeometry();
    int dx = std::min(0, room.right() - frame.right());
    dx = std::max(dx, room.left() - frame.left());
    if (dx < 0) window_.move(window_.pos() + QPoint(dx, 0));
  }

  QWidget& window_;
};

}  // namespace

void FormWizard::setCodePreview(preview::PagePreview* preview, const QString& baseFolder) {
  // Beside the tabs, not in step 3's page: the window grows to the right only while step 3 shows
  // (its height is the tight one on a 1366x768 screen), and the code box keeps its layout.
  // The engine draws through the toolkit's OpenGL path. A shown window that first gains such a
  // child is made anew, and the modal wizard made anew is modal no more: the page editor under it
  // takes keys again while the wizard holds its page. A hidden child of that kind (it makes no
  // context while hidden) gives the window that surface from the start.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) (new QOpenGLWidget(this))->hide();
  auto* main = qobject_cast<QBoxLayout*>(layout());
  const int at = main->indexOf(ui_->SSOptionTab);
  auto* row = new QHBoxLayout;
  main->removeWidget(ui_->SSOptionTab);
  row->addWidget(ui_->SSOptionTab);
  preview->setParent(this);
  preview->setObjectName(QStringLiteral("codePreview"));
  preview->setFixedWidth(420);
  row->addWidget(preview);
  main->insertLayout(at, row);
  new KeepOnScreen(*this);

  const auto follow = [this, preview, baseFolder] {
    preview->showPage(QByteArray::fromStdString(BoxText(*ui_->HTMLCode)), PageEncoding::Utf8, baseFolder);
  };
  const auto place = [this, preview] {
    preview->setVisible(ui_->SSOptionTab->currentWidget() == ui_->tabAddToCart &&
                        ui_->SSItemTab->currentIndex() == ui_->SSItemTab->indexOf(ui_->stepCode));
  };
  connect(ui_->HTMLCode, &QPlainTextEdit::textChanged, preview, follow);
  connect(ui_->SSItemTab, &QTabWidget::currentChanged, preview, place);
  connect(ui_->SSOptionTab, &QTabWidget::currentChanged, preview, place);
  connect(preview, &preview::PagePreview::postIntercepted, this, [this](const QUrl& action, const QByteArray& body) {
    ShowInterceptedPost(services_.ui, action, body, PageEncoding::Utf8);
  });
  follow();
  place();
}

}  // namespace vendix::wizard
