/*
 * Marks the pages whose current bytes differ from what the remembered destination's manifest
 * records. Each page is compared first by size, then by SHA-256. No page is marked when no
 * destination is remembered, no pages are asked about, or the manifest cannot be loaded.
 */
#include "editor/publish_marks.h"

#include <QFile>
#include <cstdlib>

#include "editor/publish_target.h"
#include "host/site_files.h"
#include "publish/manifest.h"
#include "publish/sha256.h"

namespace vendix::editor {

std::set<std::string> PagesChangedSincePublish(QSettings& settings, const QString& site, const std::set<std::string>& pages) {
  if (!HasRememberedTarget(settings, site) || pages.empty()) return {};
  const std::string key = RememberedTarget(settings, site).key().toStdString();
  const auto state = publish::PublishStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  std::vector<std::string> warnings;
  std::string error;
  const std::optional<publish::Manifest> manifest = publish::LoadManifest(publish::ManifestFile(state, key), key, warnings, error);
  if (!manifest) return {};
  // encodeName gives the path in the local file system's encoding.
  const std::filesystem::path root = QFile::encodeName(site).toStdString();
  std::set<std::string> changed;
  for (const std::string& page : pages) {
    const auto published = manifest->published.find(page);
    std::string why;
    const std::optional<std::string> bytes = ReadPageBytes(root / page, why);
    // A page counts as changed when the manifest lacks it or it cannot be read; the hash is
    // computed only when the sizes match.
    if (published == manifest->published.end() || !bytes || bytes->size() != published->second.size ||
        publish::Sha256Hex(*bytes) != published->second.sha256)
      changed.insert(page);
  }
  return changed;
}

}  // namespace vendix::editor
