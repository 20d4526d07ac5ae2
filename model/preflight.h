#pragma once
// The pre-flight check before a form goes onto the page: every product of the launch through
// the product checks, plus what only shows across products or in the generators (a required
// field left empty, one part number on two products of one form). It never blocks anything:
// it tells the owner, in plain words and with the field concerned, what the cart would trip on.
#include <cstddef>
#include <string>
#include <vector>

#include "item.h"
#include "platform.h"

namespace vendix {

struct PreflightFinding {
  std::size_t product = 0;  ///< 1-based position in the product list
  std::string field;        ///< the wizard's label of the field: "Price", "Part No", "Options", ...
  std::string text;         ///< the finding in plain words, naming the field

  bool operator==(const PreflightFinding&) const = default;
};

/// Every finding over `items`, product by product. `multiItemForm`: all products go into one form.
std::vector<PreflightFinding> PreflightCheck(const ItemList& items, bool multiItemForm, const NumberTest& numbers);

/// The findings as one line ("" when there are none); products are named when there are several.
/// At most `shown` findings are spelled out, the rest counted.
std::string PreflightLine(const std::vector<PreflightFinding>& findings, std::size_t products, std::size_t shown = 3);

/// Every finding, one a line (for a tooltip or a log).
std::string PreflightDetails(const std::vector<PreflightFinding>& findings, std::size_t products);

}  // namespace vendix
