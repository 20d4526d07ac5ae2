#include <ostream>

#include "commands.h"

namespace vendix::cli {

int RunRead(const Args&, std::ostream&, std::ostream& err, const Environment&) {
  err << "vendix-form read: not built yet\n";
  return kExitFailure;
}

}  // namespace vendix::cli
