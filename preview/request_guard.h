#pragma once
// Every request a page in the preview makes passes here first. Only the preview's own scheme
// passes (its handler then checks the path); pictures, styles and fonts from the web pass only
// when the user let them, and then only as GET. Nothing else leaves: no XHR, fetch, WebSocket,
// beacon, form post, navigation, download, nor data: or blob: documents.
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

namespace vendix::preview {

class RequestGuard final : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  /// Lets pictures, styles and fonts come from the web.
  void setWebAssetsAllowed(bool allowed) { webAssetsAllowed_ = allowed; }

 signals:
  /// A picture, style or font from the web was held back (each address once a page).
  void webAssetHeld(const QUrl& url);
  /// Any other request that was refused.
  void refused(const QUrl& url);

 private:
  std::atomic<bool> webAssetsAllowed_ = false;
};

}  // namespace vendix::preview
