/*
 * Maps catalogue header names to column indexes and moves product values between rows and
 * CatalogueProduct. CatalogueHeader and CatalogueRow write the columns in one fixed order: file,
 * position, fingerprint, each key of kProductFieldKeys, discount, then numbered option triples. On
 * the reading side, Parse records which column holds what, Cell reads a cell even from a short
 * row, and Apply lays a row's cells over a product. Header names are matched ignoring ASCII case.
 */
#include "catalogue/catalogue_columns.h"

#include <charconv>
#include <set>

#include "model/ascii_text.h"
#include "model/discount.h"
#include "catalogue/session.h"

namespace vendix::catalogue {

namespace {

constexpr const char* kTripleParts[] = {"Name", "Type", "Value"};

// For example, OptionColumn(3, 1) gives "option3Type".
std::string OptionColumn(std::size_t number, std::size_t part) {
  return "option" + std::to_string(number) + kTripleParts[part];
}

// "option12Value" -> (12, 2).
std::optional<std::pair<std::size_t, std::size_t>> ParseOptionColumn(std::string_view name) {
  // Worked example: "option12Value" loses its six-letter prefix and becomes "12Value". from_chars
  // reads 12 and stops at 'V', and "Value" matches part 2. A missing number, 0, or a number above
  // kMaxOptions is not an option column, so such a name falls through to the product keys.
  if (!IStartsWith(name, "option")) return std::nullopt;
  name.remove_prefix(6);
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec != std::errc() || number == 0 || number > kMaxOptions) return std::nullopt;
  const std::string_view part = name.substr(static_cast<std::size_t>(end - name.data()));
  for (std::size_t i = 0; i < 3; ++i)
    if (IEquals(part, kTripleParts[i])) return std::make_pair(number, i);
  return std::nullopt;
}

}  // namespace

CatalogueProduct ProductAsRead(const WizardFields& fields, const OptionList& options) {
  CatalogueProduct product;
  // Only the product keys are copied into a default product, and the discount rows become one
  // text.
  for (const ProductFieldKey& key : kProductFieldKeys) product.fields.*(key.field) = fields.*(key.field);
  product.discount = BuildDiscountText(fields.discountRows);
  product.options = options;
  return product;
}

bool SameProduct(const CatalogueProduct& a, const CatalogueProduct& b) {
  for (const ProductFieldKey& key : kProductFieldKeys)
    if (a.fields.*(key.field) != b.fields.*(key.field)) return false;
  return a.discount == b.discount && a.options == b.options;
}

std::vector<std::string> CatalogueHeader(std::size_t optionCount) {
  std::vector<std::string> header = {"file", "position", "fingerprint"};
  for (const ProductFieldKey& key : kProductFieldKeys) header.emplace_back(key.key);
  header.emplace_back("discount");
  for (std::size_t n = 1; n <= optionCount; ++n)
    for (std::size_t part = 0; part < 3; ++part) header.push_back(OptionColumn(n, part));
  return header;
}

std::vector<std::string> CatalogueRow(const std::string& file, const std::string& position,
                                      const std::string& fingerprint, const CatalogueProduct& product,
                                      std::size_t optionCount) {
  std::vector<std::string> row = {file, position, fingerprint};
  for (const ProductFieldKey& key : kProductFieldKeys) row.push_back(product.fields.*(key.field));
  row.push_back(product.discount);
  for (std::size_t n = 0; n < optionCount; ++n) {
    // A product with fewer than `optionCount` options gets empty triples, so every row has as many
    // cells as the header.
    const OptionTypeClass option = n < product.options.size() ? product.options[n] : OptionTypeClass{};
    row.push_back(option.OptionName);
    row.push_back(option.OptionType);
    row.push_back(option.OptionValue);
  }
  return row;
}

bool CatalogueColumns::Parse(const std::vector<std::string>& header, std::string& error) {
  // Names are stored upper-cased, so "File" and "FILE" count as the same column. Blank header
  // cells are skipped entirely and never count as duplicates.
  std::set<std::string> seen;
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string name(TrimBlanks(header[column]));
    if (name.empty()) continue;
    if (!seen.insert(AsciiUpperCopy(name)).second) {
      error = "the column \"" + name + "\" is named twice";
      return false;
    }
    if (IEquals(name, "file")) file = column;
    else if (IEquals(name, "position")) position = column;
    else if (IEquals(name, "fingerprint")) fingerprint = column;
    else if (IEquals(name, "discount")) discount_ = column;
    else if (const auto option = ParseOptionColumn(name)) {
      // `options_` grows to the highest option number seen, and the gaps hold triples with no
      // columns. For example, a lone option3Name gives three entries, the first two empty.
      if (options_.size() < option->first) options_.resize(option->first);
      options_[option->first - 1][option->second] = column;
    } else {
      bool known = false;
      for (const ProductFieldKey& key : kProductFieldKeys) {
        if (IEquals(name, key.key)) {
          fields_.emplace_back(column, key.field);
          known = true;
        }
      }
      // A name is ignored only when it matched no product key.
      if (!known) ignored.push_back(name);
    }
  }
  return true;
}

std::optional<std::string> CatalogueColumns::Cell(const std::vector<std::string>& row,
                                                  std::optional<std::size_t> column) const {
  if (!column) return std::nullopt;
  // A missing column gives nullopt. An index past the end of a short row gives an empty string, so
  // a short row clears the field rather than keeping it.
  return *column < row.size() ? row[*column] : std::string();
}

void CatalogueColumns::Apply(const std::vector<std::string>& row, CatalogueProduct& product) const {
  // Each recorded field column exists, so its cell is always present.
  for (const auto& [column, field] : fields_) product.fields.*field = *Cell(row, column);
  if (const auto text = Cell(row, discount_)) product.discount = *text;
  // Without option columns the product keeps its options. With any option column, the options are
  // rebuilt from the row, and all-empty triples are dropped, so later options move up. For
  // example, an empty option 1 with a filled option 2 gives a single option.
  if (options_.empty()) return;
  product.options.clear();
  for (const auto& triple : options_) {
    OptionTypeClass option;
    option.OptionName = Cell(row, triple[0]).value_or("");
    option.OptionType = Cell(row, triple[1]).value_or("");
    option.OptionValue = Cell(row, triple[2]).value_or("");
    if (!(option == OptionTypeClass{})) product.options.push_back(std::move(option));
  }
}

}  // namespace vendix::catalogue
