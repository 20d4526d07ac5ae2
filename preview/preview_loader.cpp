#include "preview/preview_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMetaMethod>
#include <QPluginLoader>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "preview/preview_module.h"
#include "preview/web_engine_setup.h"

#ifndef VENDIX_PREVIEW_MODULE_DIR
#define VENDIX_PREVIEW_MODULE_DIR "../lib/vendix-editor/preview"
#endif

namespace vendix::preview {

namespace {

constexpr char kModuleFile[] = "libvendix_preview_engine.so";

// Said instead of the page when the module is missing or broken; it keeps the programs' calls.
class UnavailablePreview final : public PagePreview {
 public:
  UnavailablePreview(const QString& why, QWidget* parent) : PagePreview(parent) {
    auto* label = new QLabel(QCoreApplication::translate("vendix::preview", "The preview is unavailable: %1").arg(why), this);
    label->setObjectName(QStringLiteral("previewUnavailable"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
  }
  void showPage(const QByteArray&, PageEncoding, const QString&) override {}
  void setWizardOpen(bool) override {}
  void revealForm(int) override {}
};

// Stands in for the engine's preview until it is first shown, then loads the module (after the
// window has drawn) and hands everything on to the preview it makes: a program that never shows
// a preview never loads the engine.
class LazyPreview final : public PagePreview {
 public:
  LazyPreview(PreviewModule::Kind kind, QWidget* parent) : PagePreview(parent), kind_(kind) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    waiting_ = new QLabel(QCoreApplication::translate("vendix::preview", "Loading the preview..."), this);
    waiting_->setAlignment(Qt::AlignCenter);
    layout_->addWidget(waiting_);
  }
  void showPage(const QByteArray& bytes, PageEncoding encoding, const QString& baseFolder) override {
    if (inner_) return inner_->showPage(bytes, encoding, baseFolder);
    page_ = Page{bytes, encoding, baseFolder};
  }
  void setWizardOpen(bool open) override {
    wizardOpen_ = open;
    if (inner_) inner_->setWizardOpen(open);
  }
  void revealForm(int index) override {
    revealed_ = index;
    if (inner_) inner_->revealForm(index);
  }
  void setWebAssetsAllowed(bool allowed) override {
    webAssetsAllowed_ = allowed;
    if (inner_) inner_->setWebAssetsAllowed(allowed);
  }
  void showPlace(const QString& element, int ordinal, bool after) override {
    place_ = Place{element, ordinal, after};
    if (inner_) inner_->showPlace(element, ordinal, after);
  }
  void clearPlace() override {
    place_.reset();
    if (inner_) inner_->clearPlace();
  }
  void setFormMoveCheck(std::function<bool(int, bool)> check) override {
    formMoveCheck_ = check;
    if (inner_) inner_->setFormMoveCheck(std::move(check));
  }

 protected:
  void showEvent(QShowEvent* event) override {
    PagePreview::showEvent(event);
    if (!loadQueued_) {
      loadQueued_ = true;
      QTimer::singleShot(0, this, [this] { load(); });
    }
  }

 private:
  struct Page {
    QByteArray bytes;
    PageEncoding encoding = PageEncoding::Utf8;
    QString baseFolder;
  };
  void load();

  PreviewModule::Kind kind_;
  QVBoxLayout* layout_ = nullptr;
  QLabel* waiting_ = nullptr;
  PagePreview* inner_ = nullptr;  // a child
  bool loadQueued_ = false;
  std::optional<Page> page_;
  struct Place {
    QString element;
    int ordinal = 0;
    bool after = false;
  };
  std::optional<Place> place_;
  bool wizardOpen_ = false;
  int revealed_ = -1;
  bool webAssetsAllowed_ = false;
};

struct Loaded {
  PreviewModule* module = nullptr;  // the module's root object, alive as long as the process
  QString error;
};

// The one load of the module: it stays loaded (nothing unloads it), so its root object outlives
// the loader object.
const Loaded& Load() {
  static const Loaded loaded = [] {
    Loaded result;
    const QString path = PreviewModulePath();
    ShareOpenGLContextsWithEngine();  // before the engine's libraries load with the module
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    result.module = qobject_cast<PreviewModule*>(root);
    if (!result.module) {
      result.error = !QFileInfo::exists(path) ? QStringLiteral("%1 is missing").arg(path)
                     : root                   ? QStringLiteral("%1 is not the preview module").arg(path)
                                              : loader.errorString();
    }
    return result;
  }();
  return loaded;
}

PagePreview* MakeNow(PreviewModule::Kind kind, QWidget* parent) {
  const Loaded& loaded = Load();
  if (loaded.module) return loaded.module->makePreview(kind, parent);
  return new UnavailablePreview(loaded.error, parent);
}

void LazyPreview::load() {
  inner_ = MakeNow(kind_, this);
  connect(inner_, &PagePreview::formClicked, this, &PagePreview::formClicked);
  connect(inner_, &PagePreview::formActivated, this, &PagePreview::formActivated);
  connect(inner_, &PagePreview::postIntercepted, this, &PagePreview::postIntercepted);
  connect(inner_, &PagePreview::linkIntercepted, this, &PagePreview::linkIntercepted);
  connect(inner_, &PagePreview::placeClicked, this, &PagePreview::placeClicked);
  connect(inner_, &PagePreview::addProductRequested, this, &PagePreview::addProductRequested);
  connect(inner_, &PagePreview::removeFormRequested, this, &PagePreview::removeFormRequested);
  connect(inner_, &PagePreview::moveFormRequested, this, &PagePreview::moveFormRequested);
  if (formMoveCheck_) inner_->setFormMoveCheck(formMoveCheck_);
  // Offered in the preview's menu only where a program opens the page in a browser.
  if (isSignalConnected(QMetaMethod::fromSignal(&PagePreview::openInBrowserRequested)))
    connect(inner_, &PagePreview::openInBrowserRequested, this, &PagePreview::openInBrowserRequested);
  if (webAssetsAllowed_) inner_->setWebAssetsAllowed(true);
  delete waiting_;
  waiting_ = nullptr;
  layout_->addWidget(inner_);
  if (wizardOpen_) inner_->setWizardOpen(true);
  if (page_) inner_->showPage(page_->bytes, page_->encoding, page_->baseFolder);
  page_.reset();
  if (revealed_ >= 0) inner_->revealForm(revealed_);
  if (place_) inner_->showPlace(place_->element, place_->ordinal, place_->after);
}

}  // namespace

QString PreviewModulePath() {
  const QString fromEnvironment = qEnvironmentVariable("VENDIX_PREVIEW_MODULE");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  // Only the one place relative to the program: a path compiled in would be looked up on every
  // machine the program is installed on. The build tree links its module into the same place.
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(VENDIX_PREVIEW_MODULE_DIR "/") + kModuleFile));
}

QString PreviewModuleError() { return Load().error; }

PagePreview* MakePanePreview(QWidget* parent) { return new LazyPreview(PreviewModule::Kind::Pane, parent); }
PagePreview* MakeCodePreview(QWidget* parent) { return new LazyPreview(PreviewModule::Kind::Code, parent); }

}  // namespace vendix::preview
