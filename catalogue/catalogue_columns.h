#pragma once
// The columns of a product catalogue: where each product stands (file, position, fingerprint),
// the product keys of a session file, then the options as numbered name/type/value triples.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/option_type.h"
#include "model/wizard_model.h"

namespace vendix::catalogue {

/// One product as a catalogue row holds it.
struct CatalogueProduct {
  WizardFields fields;  ///< only the product's own fields (the session keys) are used
  std::string discount;
  OptionList options;
};

/// The product the reader left in `fields` and `options`.
CatalogueProduct ProductAsRead(const WizardFields& fields, const OptionList& options);
/// Same product keys, discount and options.
bool SameProduct(const CatalogueProduct& a, const CatalogueProduct& b);

/// The header of a catalogue with room for `optionCount` options.
std::vector<std::string> CatalogueHeader(std::size_t optionCount);
std::vector<std::string> CatalogueRow(const std::string& file, const std::string& position,
                                      const std::string& fingerprint, const CatalogueProduct& product,
                                      std::size_t optionCount);

/// Which column holds what, from a header row (names compared ignoring ASCII case).
class CatalogueColumns {
 public:
  /// False, with the reason in `error`, for a header naming a column twice. Columns it does not
  /// know are listed in `ignored`.
  bool Parse(const std::vector<std::string>& header, std::string& error);

  /// The cell of `column` in `row`: nullopt when the catalogue has no such column, empty when the
  /// row is shorter.
  std::optional<std::string> Cell(const std::vector<std::string>& row, std::optional<std::size_t> column) const;

  /// The row's values over `product`: a column the catalogue lacks keeps the product's value;
  /// with any option column the options are the row's (triples left empty are no option).
  void Apply(const std::vector<std::string>& row, CatalogueProduct& product) const;

  std::optional<std::size_t> file, position, fingerprint;
  std::vector<std::string> ignored;

 private:
  std::vector<std::pair<std::size_t, std::string WizardFields::*>> fields_;
  std::optional<std::size_t> discount_;
  std::vector<std::array<std::optional<std::size_t>, 3>> options_;  // name, type, value of option n + 1
};

}  // namespace vendix::catalogue
