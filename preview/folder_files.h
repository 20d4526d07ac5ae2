#pragma once
// Which file of the page's folder a preview request may read. A page shown in the preview is
// untrusted: it may name any path, and its folder may hold links that lead out of it.
#include <QString>
#include <variant>

namespace vendix::preview {

/// Files larger than this are not served: a page's pictures and styles are far smaller.
inline constexpr qint64 kLargestServedFile = 64 * 1024 * 1024;

struct ServedFile {
  QString path;  // canonical: no link, no "..", inside the folder
};
struct RefusedFile {
  QString reason;  // in the user's words, e.g. "no such file in the page's folder"
};

/// The file `urlPath` (a decoded URL path, "/img/mug.png") names under `folder`, when it is a
/// regular file inside the folder's tree once every link is resolved, of at most
/// kLargestServedFile bytes; else why not.
std::variant<ServedFile, RefusedFile> FileInFolder(const QString& folder, const QString& urlPath);

}  // namespace vendix::preview
