/*
 * Decides whether a decoded URL path may be served from the page's folder. It refuses any "." or
 * ".." segment, resolves both the folder and the requested file to canonical paths with every link
 * followed, and serves the file only when it lies under the folder's canonical root, is a regular
 * file and fits kLargestServedFile. Otherwise it returns the refusal with a translated reason.
 */
#include "preview/folder_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vendix::preview {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("vendix::preview", text); }

}  // namespace

std::variant<ServedFile, RefusedFile> FileInFolder(const QString& folder, const QString& urlPath) {
  if (folder.isEmpty()) return RefusedFile{Tr("the page has no folder yet")};
  // URLs arrive normalised, so ".." should not survive; one that does is refused, not resolved.
  const QStringList parts = urlPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // Segments are checked before joining, so "a/../b" is refused even where it would land inside
  // the folder.
  for (const QString& part : parts)
    if (part == QLatin1String("..") || part == QLatin1String(".")) return RefusedFile{Tr("it names a parent folder")};
  const QString root = QFileInfo(folder).canonicalFilePath();
  if (root.isEmpty()) return RefusedFile{Tr("the page's folder is gone")};
  const QFileInfo asked(QDir(root).filePath(parts.join(QLatin1Char('/'))));
  const QString canonical = asked.canonicalFilePath();  // every link resolved; empty when missing
  if (canonical.isEmpty()) return RefusedFile{Tr("no such file in the page's folder")};
  // The trailing slash keeps a sibling such as /shop-old from passing as inside /shop.
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  if (!canonical.startsWith(prefix)) return RefusedFile{Tr("it lies outside the page's folder")};
  const QFileInfo file(canonical);
  if (!file.isFile()) return RefusedFile{Tr("it is not a file")};
  if (file.size() > kLargestServedFile) return RefusedFile{Tr("it is larger than 64 MB")};
  return ServedFile{canonical};
}

}  // namespace vendix::preview
