#pragma once
// A catalogue's rows as the product list of a session, for `generate --csv`.
#include <iosfwd>
#include <optional>
#include <string>

#include "model/platform.h"

namespace vendix::catalogue {

/// The session in `sessionFile` (none: an empty one; "-": standard input) with its products
/// replaced by the rows of the catalogue `csvFile`, as session JSON. Rows are checked as the
/// wizard checks a product; every problem is reported on `err` with the row's line, and then, as
/// for an unreadable file, nullopt is returned.
std::optional<std::string> CatalogueSessionText(const std::string& csvFile, const std::optional<std::string>& sessionFile,
                                                std::istream& in, std::ostream& err, const NumberTest& numbers);

}  // namespace vendix::catalogue
