#pragma once
// A site's products as a catalogue to edit and apply again.
#include <optional>
#include <string>
#include <vector>

#include "host/site_checks.h"

namespace vendix::catalogue {

struct ExportedCatalogue {
  std::string text;  ///< CSV with a UTF-8 byte order mark, a header row, one row a product
  /// The first page named outside the current folder, which apply would refuse to write.
  std::optional<std::string> outside;
};

/// The catalogue of `products`; pages inside the current folder are named relative to it.
ExportedCatalogue ExportCatalogue(const std::vector<SiteProduct>& products);

}  // namespace vendix::catalogue
