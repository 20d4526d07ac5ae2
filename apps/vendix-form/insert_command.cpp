#include <ostream>

#include "commands.h"

namespace vendix::cli {

int RunInsert(const Args&, std::ostream&, std::ostream& err, const Environment&) {
  err << "vendix-form insert: not built yet\n";
  return kExitFailure;
}

}  // namespace vendix::cli
