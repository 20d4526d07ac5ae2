// The baseline of opening a page in vendix-editor: a bare QPlainTextEdit that reads the file,
// shows it and is drawn, then ends (bench/editor_open.sh times it beside
// `vendix-editor PAGE` with VENDIX_EDITOR_QUIT_WHEN_SHOWN). The view matches the editor's: the
// same window size, no wrapping and the fixed font, so both lay out and draw the same lines.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: bare_text_open PAGE\n";
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::cerr << "bare_text_open: cannot open " << argv[1] << '\n';
    return 1;
  }
  QPlainTextEdit edit;
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  edit.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  edit.resize(1000, 680);
  edit.setPlainText(QString::fromUtf8(file.readAll()));
  edit.show();
  edit.repaint();
  QApplication::processEvents();
  std::cout << "shown: " << edit.document()->characterCount() << " characters" << std::endl;
  std::_Exit(0);  // as vendix-editor does when timed: the window drawn ends the run, not the teardown
}
