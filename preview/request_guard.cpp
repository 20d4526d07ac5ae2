#include "preview/request_guard.h"

#include <QWebEngineUrlRequestInfo>

#include "preview/page_scheme.h"

namespace vendix::preview {

namespace {

bool IsDocument(QWebEngineUrlRequestInfo::ResourceType type) {
  return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
         type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame;
}

bool IsWebAsset(QWebEngineUrlRequestInfo::ResourceType type) {
  return type == QWebEngineUrlRequestInfo::ResourceTypeImage ||
         type == QWebEngineUrlRequestInfo::ResourceTypeStylesheet ||
         type == QWebEngineUrlRequestInfo::ResourceTypeFontResource;
}

}  // namespace

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  const QString scheme = url.scheme();
  const auto type = info.resourceType();
  if (scheme == QLatin1String(kPageScheme)) {
    if (type == QWebEngineUrlRequestInfo::ResourceTypeFavicon) info.block(true);  // asked by the engine, not the page
    return;
  }
  // Inline pictures and the page's own generated data stay in the renderer; as a document they
  // would be a page of the page's making, outside the preview's checks.
  if ((scheme == QLatin1String("data") || scheme == QLatin1String("blob")) && !IsDocument(type)) return;
  info.block(true);
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
  if (web && IsWebAsset(type) && info.requestMethod() == "GET") {
    if (webAssetsAllowed_) {
      info.block(false);
      return;
    }
    emit webAssetHeld(url);
    return;
  }
  emit refused(url);
}

}  // namespace vendix::preview
