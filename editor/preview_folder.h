#pragma once
// The copies of pages that the browser shows for a preview. They live in the user's cache, not
// beside the page (where they would outlive a crash and be uploaded with the site), and point
// back to the page's folder with a <base href> so that its relative links and pictures resolve.
#include <QString>
#include <chrono>
#include <string>
#include <string_view>

namespace vendix::editor {

/// `page` with `<base href="folderUrl">` at the start of its head, unless it has a base of its own.
std::string WithBaseHref(std::string_view page, std::string_view folderUrl);

class PreviewFolder {
 public:
  /// The previews folder in the user's cache.
  static QString DefaultPath();
  explicit PreviewFolder(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }
  /// Deletes the previews of earlier runs older than `age`; a browser has long read them.
  void RemoveOlderThan(std::chrono::seconds age) const;

  struct Written {
    QString file;   ///< empty when it could not be written
    QString error;
  };
  /// A new preview of the page `bytes` whose file lies in `pageFolder` (empty for a page never
  /// saved). It stays after the editor ends, for a browser that reads it late.
  Written Write(std::string_view bytes, const QString& pageFolder) const;

 private:
  QString path_;
};

}  // namespace vendix::editor
