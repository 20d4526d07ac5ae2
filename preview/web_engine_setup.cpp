#include "preview/web_engine_setup.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

// Qt's own (exported by Qt GUI, declared only in its private headers): what
// Qt::AA_ShareOpenGLContexts makes when set before the application starts.
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace vendix::preview {

void ShareOpenGLContextsWithEngine() {
  if (qt_gl_global_share_context() || !QCoreApplication::instance()) return;
  // As the application makes it: a context that cannot be created (no display for OpenGL) is set
  // all the same, and the engine then draws without the GPU.
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
  QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

void PrepareWebEngine(std::string_view program) {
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
