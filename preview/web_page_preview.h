#pragma once
// The preview drawn by Qt WebEngine. The engine starts when the pane first has a page to show
// while visible; until it has drawn, a placeholder says the preview is loading.
#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <chrono>
#include <memory>
#include <optional>

#include "preview/page_preview.h"
#include "preview/page_scheme.h"

class QLabel;
class QStackedWidget;

namespace vendix::preview {

class PreviewPage;
class PageSchemeHandler;
class RequestGuard;

class WebPagePreview final : public PagePreview {
  Q_OBJECT
 public:
  struct Timing {
    std::chrono::milliseconds pause{300};  // after the last showPage before the view follows
    std::chrono::milliseconds hang{5000};  // a load unfinished and the renderer silent this long: it hangs
  };
  explicit WebPagePreview(QWidget* parent = nullptr) : WebPagePreview(Timing{}, parent) {}
  explicit WebPagePreview(Timing timing, QWidget* parent = nullptr);
  ~WebPagePreview() override;

  void showPage(const QByteArray& bytes, PageEncoding encoding, const QString& baseFolder) override;
  void setWizardOpen(bool open) override;
  void revealForm(int index) override;
  void setWebAssetsAllowed(bool allowed) override;
  void showPlace(const QString& element, int ordinal, bool after) override;
  void clearPlace() override;

  /// The engine's view; null until the engine has started.
  QWebEngineView* view() const { return view_; }
  /// The text of the placeholder or trouble notice shown instead of the page; empty while the
  /// page shows.
  QString notice() const;
  /// Reloads the last page after the renderer crashed or hung (the notice's Reload button).
  void reload();
  /// The line under the page naming what the page asked for and did not get; empty when nothing.
  QString refusals() const;
  /// The bar over the page saying how many pictures and styles from the web it holds back;
  /// empty when none (or when they are let through).
  QString webNotice() const;
  /// "Show Them" of that bar: this page's pictures and styles from the web load, for this run.
  void showWebAssets();

 signals:
  /// The view finished drawing a page handed to showPage (ok: it loaded).
  void pageDrawn(bool ok);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Content {
    QByteArray bytes;
    PageEncoding encoding = PageEncoding::Utf8;
    QString baseFolder;
    bool operator==(const Content&) const = default;
  };
  void startEngine();
  void makePage();
  void apply();
  void load(const Content& content);
  void patch(const Content& content);
  void onPatched(bool ok, int number);
  void onLoadFinished(bool ok);
  void onMessage(const QString& message);
  void showTrouble(const QString& text);
  void noteRefusal(const QString& text);
  void noteWebAsset(const QUrl& url);
  void setUpProfile();
  void showMenu(const QPoint& globalPos);
  void drawPlace(bool scroll);
  bool webAssetsLetThrough(const QString& folder) const;
  void loadAgain();

  Timing timing_;
  QString tag_;  // the word the page script's messages start with
  QStackedWidget* stack_ = nullptr;
  QLabel* banner_ = nullptr;
  QLabel* placeholder_ = nullptr;
  QWidget* trouble_ = nullptr;
  QLabel* troubleText_ = nullptr;
  QWidget* webBar_ = nullptr;
  QLabel* webText_ = nullptr;
  QLabel* status_ = nullptr;
  QPointer<QWebEngineView> view_;
  QPointer<QWebEngineProfile> profile_;
  QPointer<PreviewPage> page_;
  std::unique_ptr<PageSchemeHandler> scheme_;
  std::unique_ptr<RequestGuard> guard_;
  bool webAssetsAllowed_ = false;  // the user's setting
  std::optional<QString> webAssetsShownFor_;  // the folder of the page "Show Them" was pressed for
  QSet<QUrl> heldWebAssets_;       // since the page was last loaded
  QStringList refusals_;  // the first ones since the page was loaded
  int refusalCount_ = 0;
  bool scriptedSubmitNoted_ = false;
  QTimer pauseTimer_;
  QTimer hangTimer_;
  bool starting_ = false;
  bool wizardOpen_ = false;
  bool loading_ = false;
  bool pinging_ = false;  // the renderer was asked whether it still answers
  bool patching_ = false;  // the shown page is being patched in place (loading_ is set too)
  bool drawnOk_ = false;   // the last load of drawn_ finished well
  bool drawnScriptless_ = false;  // drawn_ can run no script, so its DOM is as parsed
  std::optional<Content> pending_;  // the page to show next
  std::optional<Content> drawn_;    // the page the view shows (or is loading)
  QPointF scroll_;
  int revealed_ = -1;
  int contextForm_ = -1;  // the form the last context menu opened in
  struct Place {
    QString element;
    int ordinal = 0;
    bool after = false;
  };
  std::optional<Place> contextPlace_;  // where the last context menu outside the forms opened
  std::optional<Place> place_;         // the line drawn where a new product goes
  int loadNumber_ = 0;  // counts the pages made: a patch's answer from an older page is stale
};

}  // namespace vendix::preview
