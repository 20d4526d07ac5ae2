// The baseline of a whole wizard launch: a process that starts a QApplication on the same
// platform and ends, with nothing shown.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}
