// The engine's tests: offscreen, the preview's scheme registered and (as root) no sandbox, as the
// programs start it.
#include <gtest/gtest.h>

#include <QApplication>

#include "preview/web_engine_setup.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vendix::preview::PrepareWebEngine("vendix_preview_tests");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
