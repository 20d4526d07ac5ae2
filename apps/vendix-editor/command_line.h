#pragma once
// The editor's command line, read before any window exists so that --help and --version work
// without a display.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QWidget;
class QString;

namespace vendix::editor {

struct CommandLine {
  enum class Action { Run, Help, Version, Error } action = Action::Run;
  std::optional<std::string> page;  ///< the page to open
  std::optional<std::string> type;  ///< keys typed into the page once it is open (for tests)
  std::string error;                ///< what is wrong with the arguments
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
void PrintHelp(std::ostream& out);
void PrintVersion(std::ostream& out);
/// True when the environment names a display (X11, Wayland) or a Qt platform to draw on.
bool HasDisplay();
/// Sends `text` to `target` as key presses, one a character, as typing it would.
void TypeKeys(QWidget& target, const QString& text);

}  // namespace vendix::editor
