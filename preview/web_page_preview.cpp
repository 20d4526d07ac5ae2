#include "preview/web_page_preview.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>
#include <signal.h>
#include <string_view>

#include "preview/page_scripts.h"
#include "preview/preview_script.h"
#include "preview/request_guard.h"

namespace vendix::preview {

namespace {

QByteArray MimeType(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::Utf8: return "text/html;charset=utf-8";
    case PageEncoding::Windows1252:
    case PageEncoding::Unknown: return "text/html;charset=windows-1252";
    case PageEncoding::Unsupported: break;  // the engine reads the page's own declaration
  }
  return "text/html";
}

// The engine's features a page could use to reach out of the preview or to keep anything.
void LockDown(QWebEngineSettings& settings) {
  using S = QWebEngineSettings;
  for (const auto off : {S::LocalContentCanAccessFileUrls, S::LocalContentCanAccessRemoteUrls, S::JavascriptCanOpenWindows,
                         S::JavascriptCanAccessClipboard, S::JavascriptCanPaste, S::LocalStorageEnabled,
                         S::PluginsEnabled, S::PdfViewerEnabled, S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled,
                         S::AutoLoadIconsForPage, S::TouchIconsEnabled, S::FullScreenSupportEnabled,
                         S::ScreenCaptureEnabled, S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins,
                         S::AllowWindowActivationFromJavaScript, S::NavigateOnDropEnabled})
    settings.setAttribute(off, false);
  settings.setAttribute(S::WebRTCPublicInterfacesOnly, true);
}

// What the engine says when a page names a local file it may not read.
constexpr QLatin1String kLocalResourceRefused("Not allowed to load local resource: ");

// Every widget of the stack shown, the current one on top, or only the current one.
void ShowAllOfStack(QStackedWidget& stack, bool all) {
  if (auto* layout = qobject_cast<QStackedLayout*>(stack.layout()))
    layout->setStackingMode(all ? QStackedLayout::StackAll : QStackedLayout::StackOne);
}

}  // namespace

// The page never leaves itself: only the preview's own loads pass; the helper's messages come in
// as console messages; the page's dialogs, windows and permission requests are refused unseen.
class PreviewPage final : public QWebEnginePage {
 public:
  PreviewPage(QWebEngineProfile* profile, QObject* parent, QString tag)
      : QWebEnginePage(profile, parent), tag_(std::move(tag) + QLatin1Char(' ')) {
    LockDown(*settings());
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
      setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
  }

  std::function<void(const QString&)> onMessage;
  std::function<void(const QUrl&)> onLink;
  std::function<void(const QString&)> onRefused;
  std::function<void()> onScriptedSubmit;
  bool ownLoad = false;  // the next main-frame navigation is the preview's own load

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (isMainFrame && std::exchange(ownLoad, false)) return true;
    // A frame of the page's folder loads as in a browser; the request guard refuses any other.
    if (!isMainFrame) return url.scheme() == QLatin1String(kPageScheme) || url.scheme() == QLatin1String("about");
    if (type == NavigationTypeLinkClicked && onLink) onLink(url);
    else if (type == NavigationTypeFormSubmitted && onScriptedSubmit) onScriptedSubmit();  // form.submit(): no event
    return false;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (message.startsWith(tag_)) {
      if (onMessage) onMessage(message.mid(tag_.size()));
    } else if (message.startsWith(kLocalResourceRefused) && onRefused) {
      onRefused(message.mid(kLocalResourceRefused.size()));
    }
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

 private:
  QString tag_;
};

namespace {

// The view with the preview's own context menu instead of the engine's (whose Back, Save Page,
// View Source and Inspect mean nothing here, or write outside the preview).
class PreviewView final : public QWebEngineView {
 public:
  using QWebEngineView::QWebEngineView;
  std::function<void(const QPoint&)> showMenu;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (showMenu) showMenu(event->globalPos());
  }
};

}  // namespace

WebPagePreview::WebPagePreview(Timing timing, QWidget* parent)
    : PagePreview(parent),
      timing_(timing),
      tag_(QStringLiteral("vendix%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  banner_ = new QLabel(tr("The wizard is open: the preview shows the page as it was when the wizard started."), this);
  banner_->setWordWrap(true);
  banner_->setMargin(4);
  banner_->setStyleSheet(QStringLiteral("background: #fff3c4; color: black;"));
  banner_->hide();
  layout->addWidget(banner_);

  webBar_ = new QWidget(this);
  webBar_->setObjectName(QStringLiteral("webAssetsBar"));
  webBar_->setAutoFillBackground(true);
  webBar_->setStyleSheet(QStringLiteral("#webAssetsBar { background: #e8eef9; } QLabel { color: black; }"));
  auto* webLayout = new QHBoxLayout(webBar_);
  webLayout->setContentsMargins(6, 2, 6, 2);
  webText_ = new QLabel(webBar_);
  webText_->setWordWrap(true);
  auto* showThem = new QPushButton(tr("Show &Them"), webBar_);
  showThem->setObjectName(QStringLiteral("showWebAssets"));
  showThem->setToolTip(tr("Loads this page's pictures, styles and fonts from the web until the editor closes"));
  connect(showThem, &QPushButton::clicked, this, &WebPagePreview::showWebAssets);
  webLayout->addWidget(webText_, 1);
  webLayout->addWidget(showThem);
  webBar_->hide();
  layout->addWidget(webBar_);

  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_, 1);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("previewRefusals"));
  status_->setMargin(3);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long line is cut, not the source pane
  status_->hide();
  layout->addWidget(status_);

  placeholder_ = new QLabel(tr("Loading preview..."), stack_);
  placeholder_->setAlignment(Qt::AlignCenter);
  stack_->addWidget(placeholder_);

  trouble_ = new QWidget(stack_);
  auto* troubleLayout = new QVBoxLayout(trouble_);
  troubleText_ = new QLabel(trouble_);
  troubleText_->setWordWrap(true);
  troubleText_->setAlignment(Qt::AlignCenter);
  auto* reloadButton = new QPushButton(tr("&Reload Preview"), trouble_);
  reloadButton->setObjectName(QStringLiteral("reloadPreview"));
  connect(reloadButton, &QPushButton::clicked, this, &WebPagePreview::reload);
  troubleLayout->addStretch();
  troubleLayout->addWidget(troubleText_);
  troubleLayout->addWidget(reloadButton, 0, Qt::AlignCenter);
  troubleLayout->addStretch();
  stack_->addWidget(trouble_);
  stack_->setCurrentWidget(placeholder_);

  pauseTimer_.setSingleShot(true);
  connect(&pauseTimer_, &QTimer::timeout, this, &WebPagePreview::apply);
  hangTimer_.setSingleShot(true);
  // A long load is not yet a hang (a large page on a busy machine): the renderer is asked a
  // trivial question, and only when that stays unanswered for a whole period does it hang.
  connect(&hangTimer_, &QTimer::timeout, this, [this] {
    if (pinging_) {
      showTrouble(tr("The preview does not respond: a script on the page may never end. The page's text is "
                     "unchanged."));
      return;
    }
    pinging_ = true;
    hangTimer_.start(timing_.hang);
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [self = QPointer<WebPagePreview>(this)](const QVariant&) {
                           if (!self) return;
                           self->pinging_ = false;
                           if (self->loading_) self->hangTimer_.start(self->timing_.hang);
                         });
  });
}

WebPagePreview::~WebPagePreview() {
  // The pages go before their profile, which warns otherwise.
  delete view_.data();
  delete profile_.data();
}

void WebPagePreview::showPage(const QByteArray& bytes, PageEncoding encoding, const QString& baseFolder) {
  pending_ = Content{bytes, encoding, baseFolder};
  if (!page_) {
    if (isVisible()) startEngine();
    return;
  }
  if (wizardOpen_) return;
  if (!drawn_) apply();
  else pauseTimer_.start(timing_.pause);
}

void WebPagePreview::setWizardOpen(bool open) {
  wizardOpen_ = open;
  banner_->setVisible(open);
  if (!open && pending_) pauseTimer_.start(0);
}

void WebPagePreview::revealForm(int index) {
  revealed_ = index;
  // During a patch the call runs after it, on the patched page.
  if (page_ && (!loading_ || patching_))
    page_->runJavaScript(QStringLiteral("window.%1 && window.%1.reveal(%2, true)").arg(tag_).arg(index),
                         QWebEngineScript::ApplicationWorld);
}

void WebPagePreview::showPlace(const QString& element, int ordinal, bool after) {
  place_ = Place{element, ordinal, after};
  drawPlace(true);
}

void WebPagePreview::clearPlace() {
  if (!place_) return;
  place_.reset();
  drawPlace(false);
}

void WebPagePreview::drawPlace(bool scroll) {
  // While a page loads the line waits for it; a patch draws it again itself.
  if (!page_ || (loading_ && !patching_)) return;
  const QString call = place_ ? QStringLiteral("window.%1 && window.%1.place('%2', %3, %4, %5)")
                                    .arg(tag_, place_->element)
                                    .arg(place_->ordinal)
                                    .arg(place_->after ? QStringLiteral("true") : QStringLiteral("false"),
                                         scroll ? QStringLiteral("true") : QStringLiteral("false"))
                              : QStringLiteral("window.%1 && window.%1.place('', 0, false, false)").arg(tag_);
  page_->runJavaScript(call, QWebEngineScript::ApplicationWorld);
}

void WebPagePreview::setWebAssetsAllowed(bool allowed) {
  if (allowed == webAssetsAllowed_) return;
  webAssetsAllowed_ = allowed;
  loadAgain();  // what was held back loads, or what loaded goes
}

void WebPagePreview::showWebAssets() {
  if (!drawn_) return;
  webAssetsShownFor_ = drawn_->baseFolder;
  loadAgain();
}

bool WebPagePreview::webAssetsLetThrough(const QString& folder) const {
  return webAssetsAllowed_ || webAssetsShownFor_ == folder;
}

void WebPagePreview::loadAgain() {
  if (!page_ || !drawn_) return;
  if (!pending_) pending_ = drawn_;
  drawn_.reset();
  apply();
}

QString WebPagePreview::notice() const {
  if (stack_->currentWidget() == placeholder_) return placeholder_->text();
  if (stack_->currentWidget() == trouble_) return troubleText_->text();
  return {};
}

QString WebPagePreview::refusals() const { return status_->isHidden() ? QString() : status_->text(); }

QString WebPagePreview::webNotice() const { return webBar_->isHidden() ? QString() : webText_->text(); }

void WebPagePreview::showEvent(QShowEvent* event) {
  PagePreview::showEvent(event);
  if (pending_ && !page_) startEngine();
}

void WebPagePreview::startEngine() {
  if (starting_) return;
  starting_ = true;
  RegisterPageScheme();  // a no-op when the module or the program did it earlier
  // After this event: the placeholder is drawn before the engine's start holds up the thread.
  QTimer::singleShot(0, this, [this] {
    auto* view = new PreviewView(stack_);
    view->showMenu = [this](const QPoint& at) { showMenu(at); };
    view_ = view;
    stack_->addWidget(view_);
    setUpProfile();
    makePage();
    apply();
  });
}

void WebPagePreview::setUpProfile() {
  profile_ = new QWebEngineProfile(this);  // off the record: nothing of the preview is stored
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile_->setSpellCheckEnabled(false);
  scheme_ = std::make_unique<PageSchemeHandler>();
  profile_->installUrlSchemeHandler(kPageScheme, scheme_.get());
  connect(scheme_.get(), &PageSchemeHandler::refused, this, [this](const QString& what, const QString& why) {
    noteRefusal(tr("Not shown: %1 (%2)").arg(what, why));
  });
  guard_ = std::make_unique<RequestGuard>();
  profile_->setUrlRequestInterceptor(guard_.get());
  connect(guard_.get(), &RequestGuard::webAssetHeld, this, &WebPagePreview::noteWebAsset);
  connect(guard_.get(), &RequestGuard::refused, this, [this](const QUrl& url) {
    noteRefusal(tr("Not shown: %1 (the preview reaches no network and no other files)").arg(url.toDisplayString()));
  });
  // Nothing a page starts is saved anywhere.
  connect(profile_, &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
    download->cancel();
    noteRefusal(tr("Not saved: %1 (the preview downloads nothing)").arg(download->downloadFileName()));
  });
}

void WebPagePreview::showMenu(const QPoint& globalPos) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("previewMenu"));
  menu->addAction(tr("&Reload"), this, [this] { reload(); })->setObjectName(QStringLiteral("previewReload"));
  QAction* copy = menu->addAction(tr("&Copy"), this, [this] { if (page_) page_->triggerAction(QWebEnginePage::Copy); });
  copy->setObjectName(QStringLiteral("previewCopy"));
  copy->setEnabled(page_ && page_->hasSelection());
  menu->addAction(tr("Select &All"), this, [this] {
    if (page_) page_->triggerAction(QWebEnginePage::SelectAll);
  })->setObjectName(QStringLiteral("previewSelectAll"));
  if (isSignalConnected(QMetaMethod::fromSignal(&PagePreview::openInBrowserRequested)))
    menu->addAction(tr("Open in &Browser"), this, &PagePreview::openInBrowserRequested)
        ->setObjectName(QStringLiteral("previewOpenInBrowser"));
  if (contextForm_ >= 0) {
    menu->addSeparator();
    const int form = contextForm_;
    menu->addAction(tr("&Edit Product..."), this, [this, form] { emit formActivated(form); })
        ->setObjectName(QStringLiteral("previewEditProduct"));
    menu->addAction(tr("Re&move Product"), this, [this, form] { emit removeFormRequested(form); })
        ->setObjectName(QStringLiteral("previewRemoveProduct"));
    QAction* up = menu->addAction(tr("Move Product &Up"), this, [this, form] { emit moveFormRequested(form, true); });
    up->setObjectName(QStringLiteral("previewMoveProductUp"));
    QAction* down =
        menu->addAction(tr("Move Product &Down"), this, [this, form] { emit moveFormRequested(form, false); });
    down->setObjectName(QStringLiteral("previewMoveProductDown"));
    if (formMoveCheck_) {
      up->setEnabled(formMoveCheck_(form, true));
      down->setEnabled(formMoveCheck_(form, false));
    }
  } else if (contextPlace_) {
    menu->addSeparator();
    const Place place = *contextPlace_;
    menu->addAction(tr("Add &Product Here"), this,
                    [this, place] { emit addProductRequested(place.element, place.ordinal, place.after); })
        ->setObjectName(QStringLiteral("previewAddProduct"));
  }
  contextForm_ = -1;
  contextPlace_.reset();
  menu->popup(globalPos);
}

void WebPagePreview::makePage() {
  auto* page = new PreviewPage(profile_, view_, tag_);
  page->onMessage = [this](const QString& message) { onMessage(message); };
  page->onLink = [this](const QUrl& url) { emit linkIntercepted(scheme_->fileUrl(url)); };
  page->onRefused = [this](const QString& what) {
    noteRefusal(tr("Not shown: %1 (the preview reads no files outside the page's folder)").arg(what));
  };
  page->onScriptedSubmit = [this] { onMessage(QStringLiteral("scripted")); };
  QWebEngineScript script;
  script.setName(QStringLiteral("vendix-preview"));
  script.setSourceCode(PreviewScript(tag_));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);
  // Says when the page first draws, so that the placeholder gives way to its top at once.
  QWebEngineScript painted;
  painted.setName(QStringLiteral("vendix-painted"));
  painted.setSourceCode(QStringLiteral("new PerformanceObserver((list, observer) => { observer.disconnect(); "
                                       "console.debug('%1 painted'); }).observe({type: 'paint'});")
                            .arg(tag_));
  painted.setInjectionPoint(QWebEngineScript::DocumentCreation);
  painted.setWorldId(QWebEngineScript::ApplicationWorld);
  painted.setRunsOnSubFrames(false);
  page->scripts().insert(painted);
  connect(page, &QWebEnginePage::loadFinished, this, &WebPagePreview::onLoadFinished);
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status == QWebEnginePage::NormalTerminationStatus) return;
            showTrouble(tr("The preview stopped: the page crashed the renderer. The page's text is unchanged."));
          });
  if (page_) {
    page_->disconnect(this);
    page_->deleteLater();
  }
  page_ = page;
  ++loadNumber_;
  patching_ = false;
  loading_ = false;
  view_->setPage(page);
}

void WebPagePreview::apply() {
  if (!page_ || !pending_ || wizardOpen_ || patching_ || stack_->currentWidget() == trouble_) return;
  Content content = std::move(*pending_);
  pending_.reset();
  if (drawn_ && content == *drawn_) return;
  const bool scriptless =
      !MayRunScripts(std::string_view(content.bytes.constData(), static_cast<std::size_t>(content.bytes.size())));
  // A page without scripts that only changed inside its body is patched in place: the engine
  // lays out the changed nodes only, where a load parses and lays out the whole page again.
  const bool patchable = drawn_ && drawnOk_ && drawnScriptless_ && scriptless && !loading_ &&
                         stack_->currentWidget() == view_ && drawn_->encoding == content.encoding &&
                         drawn_->baseFolder == content.baseFolder;
  drawnScriptless_ = scriptless;
  if (patchable) patch(content);
  else load(content);
  drawn_ = std::move(content);
}

void WebPagePreview::load(const Content& content) {
  if (!loading_) scroll_ = page_->scrollPosition();
  loading_ = true;
  drawnOk_ = false;
  hangTimer_.start(timing_.hang);
  // What the page asked for and did not get is counted again from its new load.
  heldWebAssets_.clear();
  webBar_->hide();
  refusals_.clear();
  refusalCount_ = 0;
  status_->hide();
  scriptedSubmitNoted_ = false;
  if (webAssetsShownFor_ != content.baseFolder) webAssetsShownFor_.reset();  // "Show Them" was for another page
  guard_->setWebAssetsAllowed(webAssetsLetThrough(content.baseFolder));
  // The view draws only while shown, and Qt paints no widget under an opaque one: it lies under
  // the placeholder's words, draws the top of a long page long before the whole page has loaded,
  // and the placeholder goes at that first paint.
  if (stack_->currentWidget() == placeholder_) {
    ShowAllOfStack(*stack_, true);
    trouble_->hide();
    placeholder_->raise();
  }
  page_->ownLoad = true;
  page_->load(scheme_->serve(content.bytes, MimeType(content.encoding), content.baseFolder));
}

void WebPagePreview::patch(const Content& content) {
  loading_ = true;
  patching_ = true;
  hangTimer_.start(timing_.hang);
  const QString script = QStringLiteral("window.%1.patch('%2', %3)")
                             .arg(tag_, QString::fromLatin1(content.bytes.toBase64()))
                             .arg(revealed_);
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                       [self = QPointer<WebPagePreview>(this), number = loadNumber_](const QVariant& result) {
                         if (self) self->onPatched(result.toBool(), number);
                       });
}

void WebPagePreview::onPatched(bool ok, int number) {
  if (number != loadNumber_ || !patching_) return;  // the page was made anew meanwhile
  hangTimer_.stop();
  pinging_ = false;
  loading_ = false;
  patching_ = false;
  if (stack_->currentWidget() == trouble_) return;
  if (!ok) {
    load(*drawn_);  // the head or the page around the body changed
    return;
  }
  emit pageDrawn(true);
  if (pending_ && !pauseTimer_.isActive()) apply();
}

void WebPagePreview::onLoadFinished(bool ok) {
  hangTimer_.stop();
  pinging_ = false;
  loading_ = false;
  drawnOk_ = ok;
  if (stack_->currentWidget() == trouble_) return;
  stack_->setCurrentWidget(view_);
  ShowAllOfStack(*stack_, false);
  // Where the reader was, the outlined form and the new product's place survive the new text.
  page_->runJavaScript(QStringLiteral("window.scrollTo(%1, %2); window.%3 && window.%3.reveal(%4, false);")
                           .arg(scroll_.x())
                           .arg(scroll_.y())
                           .arg(tag_)
                           .arg(revealed_),
                       QWebEngineScript::ApplicationWorld);
  if (place_) drawPlace(false);
  emit pageDrawn(ok);
  if (pending_ && !pauseTimer_.isActive()) apply();
}

void WebPagePreview::onMessage(const QString& message) {
  const QString word = message.section(QLatin1Char(' '), 0, 0);
  const QString rest = message.section(QLatin1Char(' '), 1);
  if (word == QLatin1String("painted")) {
    if (loading_ && stack_->currentWidget() == placeholder_) {
      stack_->setCurrentWidget(view_);
      ShowAllOfStack(*stack_, false);
    }
    return;
  }
  if (word == QLatin1String("post")) {
    const auto lineEnd = rest.indexOf(QLatin1Char('\n'));
    emit postIntercepted(PageSchemeHandler::serverUrl(QUrl(rest.left(lineEnd))), rest.mid(lineEnd + 1).toLatin1());
    return;
  }
  if (word == QLatin1String("scripted")) {
    // Said once a page: a page that submits on every load would otherwise fill the line.
    if (!std::exchange(scriptedSubmitNoted_, true))
      noteRefusal(tr("Not sent: a script on the page submitted a form (only a form you submit shows what the cart "
                     "would receive)"));
    return;
  }
  const QStringList parts = rest.split(QLatin1Char(' '));
  // "<element> <ordinal> <after>" from parts[first] on; only names the helper sends pass.
  const auto placeAt = [&parts](qsizetype first) -> std::optional<Place> {
    if (parts.size() != first + 3) return std::nullopt;
    static const QRegularExpression name(QStringLiteral("^[a-z][a-z0-9]*$"));
    bool ok = false;
    const int ordinal = parts[first + 1].toInt(&ok);
    if (!ok || ordinal < 0 || !name.match(parts[first]).hasMatch()) return std::nullopt;
    return Place{parts[first], ordinal, parts[first + 2] == QLatin1String("1")};
  };
  if (word == QLatin1String("place")) {
    if (const auto place = placeAt(0)) emit placeClicked(place->element, place->ordinal, place->after);
    return;
  }
  bool ok = false;
  const int index = parts.value(0).toInt(&ok);
  if (!ok) return;
  if (word == QLatin1String("click")) emit formClicked(index);
  else if (word == QLatin1String("dblclick")) emit formActivated(index);
  else if (word == QLatin1String("context")) {
    contextForm_ = index;
    contextPlace_ = index < 0 ? placeAt(1) : std::nullopt;
  }
}

void WebPagePreview::noteRefusal(const QString& text) {
  // The line names the latest; its tooltip lists the first ones, for a page that tries many.
  constexpr int kListed = 20;
  if (refusals_.size() < kListed) refusals_.append(text);
  ++refusalCount_;
  status_->setText(refusalCount_ == 1 ? text : tr("%1, and %2 more").arg(text).arg(refusalCount_ - 1));
  status_->setToolTip(refusals_.join(QLatin1Char('\n')));
  status_->show();
}

void WebPagePreview::noteWebAsset(const QUrl& url) {
  if (heldWebAssets_.contains(url)) return;
  heldWebAssets_.insert(url);
  const auto count = heldWebAssets_.size();
  webText_->setText(count == 1 ? tr("This page loads 1 item from the web.")
                               : tr("This page loads %1 items from the web.").arg(count));
  webBar_->show();
}

void WebPagePreview::showTrouble(const QString& text) {
  hangTimer_.stop();
  pinging_ = false;
  loading_ = false;
  patching_ = false;
  troubleText_->setText(text);
  stack_->setCurrentWidget(trouble_);
  ShowAllOfStack(*stack_, false);
}

void WebPagePreview::reload() {
  if (!page_) return;
  // A hung renderer would take the new page too: it is ended first.
  if (const qint64 pid = page_->renderProcessPid(); pid > 0 && stack_->currentWidget() == trouble_)
    ::kill(static_cast<pid_t>(pid), SIGKILL);
  makePage();
  if (!pending_) pending_ = drawn_;
  drawn_.reset();
  stack_->setCurrentWidget(placeholder_);
  apply();
}

}  // namespace vendix::preview
