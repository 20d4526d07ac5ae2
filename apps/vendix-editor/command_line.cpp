/*
 * Turns the argument list into a CommandLine, prints the help and version texts, tells whether the
 * environment names a display, and feeds text to a widget as key events. ParseCommandLine returns
 * at the first --help, --version or error it meets, so whichever comes first decides, and later
 * arguments are not looked at.
 */
#include "apps/vendix-editor/command_line.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>

#include "editor/editor_version.h"

namespace vendix::editor {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // After "--", every argument is taken as the page, even one that starts with '-'.
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnd && (arg == "--help" || arg == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (!optionsEnd && (arg == "--version" || arg == "-v")) {
      line.action = CommandLine::Action::Version;
      return line;
    }
    // Both "--type TEXT" and "--type=TEXT" are accepted; a later --type replaces an earlier one.
    if (!optionsEnd && (arg == "--type" || arg.starts_with("--type="))) {
      if (arg == "--type" && i + 1 == args.size()) {
        line.action = CommandLine::Action::Error;
        line.error = "--type needs the text to type";
        return line;
      }
      // substr(7) drops the seven characters of "--type=", so "--type=abc" gives "abc"; a bare
      // "--type" consumes the next argument, which the loop then skips.
      line.type = arg == "--type" ? args[++i] : arg.substr(7);
    } else if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      line.action = CommandLine::Action::Error;
      line.error = "unknown option " + arg;
      return line;
    } else if (line.page) {
      // A second page is an error; it does not replace the first.
      line.action = CommandLine::Action::Error;
      line.error = "one page at a time: " + arg;
      return line;
    } else {
      // Reached by the first plain argument, by a lone "-" (size 1, so not an option), or by any
      // argument after "--".
      line.page = arg;
    }
  }
  return line;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: vendix-editor [OPTION]... [PAGE]\n"
         "Edit a web page's HTML source and run the Vendix Form Wizard on it.\n"
         "\n"
         "Opens PAGE (an HTML file) in the page editor. Put the cursor inside a product form,\n"
         "or where a new one should go, and click \"Vendix Form Wizard\" on the Vendix toolbar\n"
         "or \"Vendix Product Wizard\" in the Vendix menu.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and build number and exit\n"
         "      --type TEXT  type TEXT at the start of PAGE once it is open, or into a new page\n"
         "                   without PAGE (for testing)\n"
         "\n"
         "The page keeps its own encoding and line ends; a save changes only the bytes of what\n"
         "was edited. The editor needs a graphical display; without one, use vendix-form.\n"
         "\n"
         "Environment:\n"
         "  VENDIX_EDITOR_ADDIN_PATH  folders to load add-ins from, separated by ':'\n"
         "\n"
         "Files:\n"
         "  $XDG_CONFIG_HOME/Vendix/vendix-editor.conf  the editor's settings and add-ins\n"
         "  $XDG_CONFIG_HOME/Vendix/Vendix.ini          the wizard's settings\n";
}

void PrintVersion(std::ostream& out) {
  // VENDIX_LICENSE_NOTICE is joined to the "\n" literals beside it at compile time, so it must be
  // a string literal.
  out << "vendix-editor " << VENDIX_VERSION << " (build " << VENDIX_BUILD_NUMBER << ")\n" << VersionText().toStdString() << "\n" VENDIX_LICENSE_NOTICE "\n";
}

bool HasDisplay() {
  // This only checks that one of these variables is set and not empty; no connection to a display
  // is tried.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace vendix::editor

namespace vendix::editor {

void TypeKeys(QWidget& target, const QString& text) {
  for (const QChar c : text) {
    // A newline goes as the Return key with text "\r", as an Enter press carries it; every other
    // character goes with key code 0 and only its text.
    const int key = c == u'\n' ? Qt::Key_Return : 0;
    const QString typed = c == u'\n' ? QStringLiteral("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    // sendEvent delivers at once, so each press and release reaches the widget in order before the
    // next character.
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
  }
}

}  // namespace vendix::editor
