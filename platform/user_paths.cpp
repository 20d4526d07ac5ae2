/*
 * Builds the per-user settings file path from Qt's writable generic config location, then
 * Vendix/Vendix.ini.
 */
#include "user_paths.h"

#include <QStandardPaths>

namespace vendix {

std::filesystem::path UserSettingsFile() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(base.toStdString()) / "Vendix" / "Vendix.ini";
}

}  // namespace vendix
