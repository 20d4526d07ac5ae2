#include "stored_settings.h"

namespace vendix::cli {

CurrentSettings LoadStoredSettings(const Environment&, std::ostream&) { return CurrentSettings{}; }

}  // namespace vendix::cli
