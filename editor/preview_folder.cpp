/*
 * Writes preview copies of a page into a cache folder and deletes old ones. Write creates the
 * folder if needed, makes a uniquely named file matching kPattern and stores the page with a base
 * href to the page's folder added by WithBaseHref; RemoveOlderThan deletes only files matching
 * that pattern whose modification time is older than the given age.
 */
#include "editor/preview_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include "host/html_scan.h"

namespace vendix::editor {

namespace {

const QString kPattern = QStringLiteral("vendix-preview-*.html");

}  // namespace

std::string WithBaseHref(std::string_view page, std::string_view folderUrl) {
  if (html::FindTag(page, "<base") != npos) return std::string(page);
  // Where the head starts, so that the base comes before every address in it.
  std::size_t at = 0;
  // The base goes right after the head's start tag, else the html start tag, else after a UTF-8
  // byte order mark so that mark stays first; with none, at the very start.
  if (const auto head = html::FindTag(page, "<head"); head != npos) {
    at = html::TagEnd(page, head);
  } else if (const auto root = html::FindTag(page, "<html"); root != npos) {
    at = html::TagEnd(page, root);
  } else if (page.starts_with("\xEF\xBB\xBF")) {
    at = 3;
  }
  // A start tag whose end is not found also puts the base at the start.
  if (at == npos) at = 0;
  std::string out;
  out.reserve(page.size() + folderUrl.size() + 16);
  out.append(page.substr(0, at)).append("<base href=\"").append(folderUrl).append("\">").append(page.substr(at));
  return out;
}

QString PreviewFolder::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/previews");
}

void PreviewFolder::RemoveOlderThan(std::chrono::seconds age) const {
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-age.count());
  const QDir folder(path_);
  for (const QFileInfo& file : folder.entryInfoList({kPattern}, QDir::Files))
    if (file.lastModified().toUTC() < before) QFile::remove(file.absoluteFilePath());
}

PreviewFolder::Written PreviewFolder::Write(std::string_view bytes, const QString& pageFolder) const {
  if (!QDir().mkpath(path_)) return {{}, QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(path_))};
  QTemporaryFile file(path_ + QStringLiteral("/vendix-preview-XXXXXX.html"));
  file.setAutoRemove(false);
  if (!file.open()) return {{}, file.errorString()};
  // The trailing '/' makes the URL name the folder itself, so relative addresses resolve inside it
  // rather than in its parent.
  const std::string copy =
      pageFolder.isEmpty() ? std::string(bytes)
                           : WithBaseHref(bytes, QUrl::fromLocalFile(QDir(pageFolder).absolutePath() + QLatin1Char('/'))
                                                     .toEncoded()
                                                     .toStdString());
  if (file.write(copy.data(), static_cast<qint64>(copy.size())) != static_cast<qint64>(copy.size()) || !file.flush()) {
    const QString error = file.errorString();
    file.remove();
    return {{}, error};
  }
  return {file.fileName(), {}};
}

}  // namespace vendix::editor
