#pragma once
// The preview's own URL scheme: the only way anything reaches a page in the preview. The page's
// text is served at an address in its folder, vendix-preview://site/?page=N, and the folder's
// files under it (vendix-preview://site/img/mug.png), each checked by FileInFolder. A page thus
// gets no file:// origin, and its relative addresses resolve as on the shop's server.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace vendix::preview {

inline constexpr char kPageScheme[] = "vendix-preview";
inline constexpr char kPageHost[] = "site";

/// Registers kPageScheme with the engine, once. Call before the engine starts (before the first
/// QWebEngineProfile or page): the engine ignores schemes registered later.
void RegisterPageScheme();

class PageSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  /// Serves `bytes` as the page, its folder's files from `folder` (empty: none); the address
  /// changes with every call, so the engine never shows an older page from its cache.
  QUrl serve(QByteArray bytes, QByteArray mimeType, QString folder);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  /// The address as the page means it: a file of the folder for a link into it, the path on the
  /// shop's server for a form's action (what it names once the page is on the server).
  QUrl fileUrl(const QUrl& url) const;
  static QUrl serverUrl(const QUrl& url);

 signals:
  /// A request the page made was not served; `what` names it as the page wrote it.
  void refused(const QString& what, const QString& reason);

 private:
  QByteArray bytes_;
  QByteArray mimeType_;
  QString folder_;
  QUrl url_;
  int number_ = 0;
};

}  // namespace vendix::preview
