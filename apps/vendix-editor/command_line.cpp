#include "apps/vendix-editor/command_line.h"

#include <cstdlib>

#include "apps/vendix-editor/editor_version.h"

namespace vendix::editor {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnd = false;
  for (const std::string& arg : args) {
    if (!optionsEnd && (arg == "--help" || arg == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (!optionsEnd && (arg == "--version" || arg == "-v")) {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      line.action = CommandLine::Action::Error;
      line.error = "unknown option " + arg;
      return line;
    } else if (line.page) {
      line.action = CommandLine::Action::Error;
      line.error = "one page at a time: " + arg;
      return line;
    } else {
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
  out << "vendix-editor " << VENDIX_VERSION << " (build " << VENDIX_BUILD_NUMBER << ")\n" << VersionText().toStdString() << "\n" VENDIX_LICENSE_NOTICE "\n";
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace vendix::editor
