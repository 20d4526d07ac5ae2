#include "preview/page_scheme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "preview/folder_files.h"

namespace vendix::preview {

namespace {

// Opens `path` (canonical, checked) without following a link that replaced it since the check,
// and only when it is still a regular file.
std::unique_ptr<QFile> OpenChecked(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kLargestServedFile) {
    ::close(fd);
    return nullptr;
  }
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

QString Tr(const char* text) { return QCoreApplication::translate("vendix::preview", text); }

}  // namespace

QUrl PageSchemeHandler::serve(QByteArray bytes, QByteArray mimeType, QString folder) {
  bytes_ = std::move(bytes);
  mimeType_ = std::move(mimeType);
  folder_ = std::move(folder);
  url_ = QUrl(QStringLiteral("%1://%2/?page=%3").arg(QLatin1String(kPageScheme), QLatin1String(kPageHost)).arg(++number_));
  return url_;
}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url == url_) {
    auto* buffer = new QBuffer(job);  // the job owns it
    buffer->setData(bytes_);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mimeType_, buffer);
    return;
  }
  const QString path = url.path(QUrl::FullyDecoded);
  QString reason;
  if (url.host() != QLatin1String(kPageHost) || job->requestMethod() != "GET") {
    reason = Tr("the preview only reads files");
  } else {
    const auto file = FileInFolder(folder_, path);
    if (const auto* served = std::get_if<ServedFile>(&file)) {
      if (std::unique_ptr<QFile> opened = OpenChecked(served->path)) {
        const QByteArray mime = QMimeDatabase().mimeTypeForFile(served->path, QMimeDatabase::MatchExtension).name().toLatin1();
        QFile* device = opened.release();
        device->setParent(job);  // the job owns it
        job->reply(mime, device);
        return;
      }
      reason = Tr("it changed while it was read");
    } else {
      reason = std::get<RefusedFile>(file).reason;
    }
  }
  job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  emit refused(path.startsWith(QLatin1Char('/')) ? path.mid(1) : path, reason);
}

QUrl PageSchemeHandler::fileUrl(const QUrl& url) const {
  if (url.scheme() != QLatin1String(kPageScheme) || folder_.isEmpty()) return serverUrl(url);
  QUrl file = QUrl::fromLocalFile(QDir(folder_).absolutePath() + url.path(QUrl::FullyDecoded));
  file.setQuery(url.query());
  file.setFragment(url.fragment());
  return file;
}

QUrl PageSchemeHandler::serverUrl(const QUrl& url) {
  if (url.scheme() != QLatin1String(kPageScheme)) return url;
  // As a page opened from disk named it before: a path from the server's root.
  QUrl server = QUrl::fromLocalFile(url.path(QUrl::FullyDecoded));
  server.setQuery(url.query());
  return server;
}

void RegisterPageScheme() {
  if (QWebEngineUrlScheme::schemeByName(kPageScheme).name() == kPageScheme) return;
  QWebEngineUrlScheme scheme(kPageScheme);
  // Host syntax: a page's relative addresses resolve against its folder, and its origin is the
  // preview's alone. No flag: the scheme may not read local files, is no secure context, and is
  // no address a page of another origin may load.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags({});
  QWebEngineUrlScheme::registerScheme(scheme);
}

}  // namespace vendix::preview
