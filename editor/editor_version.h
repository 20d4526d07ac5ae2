#pragma once
// The version and build every program of the editor reports, as the wizard's About box shows them.
#include <QString>

#ifndef VENDIX_VERSION
#define VENDIX_VERSION "0.0.0"
#endif
#ifndef VENDIX_BUILD_NUMBER
#define VENDIX_BUILD_NUMBER 0
#endif

namespace vendix::editor {

/// "Vendix Page Editor 0.1.0 (build 12)".
inline QString VersionText() {
  return QStringLiteral("Vendix Page Editor %1 (build %2)").arg(QStringLiteral(VENDIX_VERSION)).arg(VENDIX_BUILD_NUMBER);
}

}  // namespace vendix::editor
