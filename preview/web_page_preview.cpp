#include "preview/web_page_preview.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <functional>
#include <signal.h>
#include <string_view>

#include "host/html_scan.h"
#include "preview/page_scripts.h"
#include "preview/preview_script.h"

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

// The page with a <base href> to its folder, for pages served by the scheme (whose own address
// is not in the folder); a page with its own <base> keeps it. It goes where the parser takes it
// without leaving standards mode: after <head>, <html> or the doctype.
QByteArray WithBase(const QByteArray& bytes, const QUrl& base) {
  const std::string_view page(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (base.isEmpty() || html::FindTag(page, "<base") != std::string_view::npos) return bytes;
  std::size_t at = page.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (const std::string_view open : {"<head", "<html", "<!doctype"}) {
    const std::size_t tag = html::FindTag(page, open);
    if (tag == std::string_view::npos) continue;
    if (const std::size_t end = html::TagEnd(page, tag); end != std::string_view::npos) at = end;
    break;
  }
  QByteArray out = bytes;
  out.insert(static_cast<qsizetype>(at), "<base href=\"" + base.toEncoded() + "\">");
  return out;
}

// The bytes the engine is given for a page, and the address its relative ones resolve against.
struct Served {
  QByteArray bytes;
  QUrl base;
  bool byScheme = false;  // too large for setContent
};

Served Serve(const QByteArray& bytes, const QString& baseFolder) {
  Served served;
  if (!baseFolder.isEmpty()) served.base = QUrl::fromLocalFile(QDir(baseFolder).absolutePath() + QLatin1Char('/'));
  served.byScheme = bytes.size() > kSetContentLimit;
  served.bytes = served.byScheme ? WithBase(bytes, served.base) : bytes;
  return served;
}

}  // namespace

// Serves the one large page the preview shows now, at an address that changes with each page.
class PageSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  QUrl serve(QByteArray bytes, QByteArray mimeType) {
    bytes_ = std::move(bytes);
    mimeType_ = std::move(mimeType);
    url_ = QUrl(QStringLiteral("%1:page-%2").arg(QLatin1String(kPageScheme)).arg(++number_));
    return url_;
  }
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    if (job->requestUrl() != url_) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* buffer = new QBuffer(job);  // the job owns it
    buffer->setData(bytes_);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mimeType_, buffer);
  }

 private:
  QByteArray bytes_;
  QByteArray mimeType_;
  QUrl url_;
  int number_ = 0;
};

// The page never leaves itself: only the preview's own loads pass; the page script's messages
// come in as console messages; the page's dialogs are not shown.
class PreviewPage final : public QWebEnginePage {
 public:
  PreviewPage(QWebEngineProfile* profile, QObject* parent, QString tag) : QWebEnginePage(profile, parent), tag_(std::move(tag) + QLatin1Char(' ')) {}

  std::function<void(const QString&)> onMessage;
  std::function<void(const QUrl&)> onLink;
  bool ownLoad = false;  // the next main-frame navigation is the preview's own load

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!isMainFrame) return true;  // frames inside the page load as in a browser
    if (std::exchange(ownLoad, false)) return true;
    if (type == NavigationTypeLinkClicked && onLink) onLink(url);
    return false;
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (message.startsWith(tag_) && onMessage) onMessage(message.mid(tag_.size()));
  }
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

 private:
  QString tag_;
};

namespace {

// The view's context menu with the pane's own entries added.
class PreviewView final : public QWebEngineView {
 public:
  using QWebEngineView::QWebEngineView;
  std::function<void(QMenu&)> extendMenu;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (extendMenu) extendMenu(*menu);
    menu->popup(event->globalPos());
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
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_, 1);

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
    page_->runJavaScript(QStringLiteral("0"), [self = QPointer<WebPagePreview>(this)](const QVariant&) {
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
    page_->runJavaScript(QStringLiteral("window.%1 && window.%1.reveal(%2, true)").arg(tag_).arg(index));
}

QString WebPagePreview::notice() const {
  if (stack_->currentWidget() == placeholder_) return placeholder_->text();
  if (stack_->currentWidget() == trouble_) return troubleText_->text();
  return {};
}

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
    view->extendMenu = [this](QMenu& menu) {
      if (contextForm_ < 0) return;
      menu.addSeparator();
      const int form = contextForm_;
      menu.addAction(tr("&Edit Product..."), this, [this, form] { emit formActivated(form); });
    };
    view_ = view;
    stack_->addWidget(view_);
    profile_ = new QWebEngineProfile(this);  // off the record: nothing of the preview is stored
    scheme_ = std::make_unique<PageSchemeHandler>();
    profile_->installUrlSchemeHandler(kPageScheme, scheme_.get());
    makePage();
    apply();
  });
}

void WebPagePreview::makePage() {
  auto* page = new PreviewPage(profile_, view_, tag_);
  page->onMessage = [this](const QString& message) { onMessage(message); };
  page->onLink = [this](const QUrl& url) { emit linkIntercepted(url); };
  QWebEngineScript script;
  script.setName(QStringLiteral("vendix-preview"));
  script.setSourceCode(PreviewScript(tag_));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);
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
  Served served = Serve(content.bytes, content.baseFolder);
  page_->ownLoad = true;
  if (served.byScheme) page_->load(scheme_->serve(std::move(served.bytes), MimeType(content.encoding)));
  else page_->setContent(served.bytes, MimeType(content.encoding), served.base);
}

void WebPagePreview::patch(const Content& content) {
  loading_ = true;
  patching_ = true;
  hangTimer_.start(timing_.hang);
  // The same bytes a load would give (with the <base> of a served page): the head must compare equal.
  const QByteArray bytes = Serve(content.bytes, content.baseFolder).bytes;
  const QString script = QStringLiteral("window.%1.patch('%2', %3)")
                             .arg(tag_, QString::fromLatin1(bytes.toBase64()))
                             .arg(revealed_);
  page_->runJavaScript(script, [self = QPointer<WebPagePreview>(this), number = loadNumber_](const QVariant& result) {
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
  // Where the reader was, and the outlined form, survive the new text.
  page_->runJavaScript(QStringLiteral("window.scrollTo(%1, %2); window.%3 && window.%3.reveal(%4, false);")
                           .arg(scroll_.x())
                           .arg(scroll_.y())
                           .arg(tag_)
                           .arg(revealed_));
  emit pageDrawn(ok);
  if (pending_ && !pauseTimer_.isActive()) apply();
}

void WebPagePreview::onMessage(const QString& message) {
  const QString word = message.section(QLatin1Char(' '), 0, 0);
  const QString rest = message.section(QLatin1Char(' '), 1);
  if (word == QLatin1String("post")) {
    const auto lineEnd = rest.indexOf(QLatin1Char('\n'));
    emit postIntercepted(QUrl(rest.left(lineEnd)), rest.mid(lineEnd + 1).toLatin1());
    return;
  }
  bool ok = false;
  const int index = rest.toInt(&ok);
  if (!ok) return;
  if (word == QLatin1String("click")) emit formClicked(index);
  else if (word == QLatin1String("dblclick")) emit formActivated(index);
  else if (word == QLatin1String("context")) contextForm_ = index;
}

void WebPagePreview::showTrouble(const QString& text) {
  hangTimer_.stop();
  pinging_ = false;
  loading_ = false;
  patching_ = false;
  troubleText_->setText(text);
  stack_->setCurrentWidget(trouble_);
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

void RegisterPageScheme() {
  if (QWebEngineUrlScheme::schemeByName(kPageScheme).name() == kPageScheme) return;
  QWebEngineUrlScheme scheme(kPageScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Local, and allowed to load local files: the page's images and style sheets lie beside it.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

}  // namespace vendix::preview
