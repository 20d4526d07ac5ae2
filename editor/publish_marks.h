#pragma once
// Which pages of a site differ from what its remembered destination was last sent, so that the
// Site panel can mark them.
#include <QString>
#include <set>
#include <string>

class QSettings;

namespace vendix::editor {

/// Of `pages` (relative to `site`), those whose content is not what the last publish to the
/// destination remembered for `site` sent; none while no destination is remembered.
std::set<std::string> PagesChangedSincePublish(QSettings& settings, const QString& site, const std::set<std::string>& pages);

}  // namespace vendix::editor
