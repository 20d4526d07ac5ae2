#include <ostream>

#include "commands.h"

namespace vendix::cli {

int RunConfig(const Args&, std::ostream&, std::ostream& err, const Environment&) {
  err << "vendix-form config: not built yet\n";
  return kExitFailure;
}

}  // namespace vendix::cli
