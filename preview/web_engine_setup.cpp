#include "preview/web_engine_setup.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace vendix::preview {

void PrepareWebEngine(std::string_view program) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine lists its whole set-up on stderr at every start; the one line below is what a user needs.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));

  // WebRTC's UDP goes around every request the preview checks: without a proxy it sends nothing.
  constexpr char kNoWebRtcUdp[] = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains(kNoWebRtcUdp)) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + ' ' + kNoWebRtcUdp).trimmed());

  const bool sandboxOff = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                          qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
  if (geteuid() == 0 && !sandboxOff) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::cerr << program << ": running as root: the preview runs without its sandbox\n";
  }
}

}  // namespace vendix::preview
