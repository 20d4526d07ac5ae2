#include "preflight.h"

#include "ascii_text.h"
#include "product_checks.h"

namespace vendix {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The product checks name fields by their keys; the owner knows them by the wizard's labels.
std::string FieldLabel(std::string_view key) {
  if (key == "price") return "Price";
  if (key == "weight") return "Weight";
  if (key == "shipping") return "Shipping Amt";
  if (key == "qty") return "Qty";
  return "Options";
}

std::string NumberText(const ItemClass& item, std::string_view key) {
  const std::string label = FieldLabel(key);
  if (key == "qty") return label + " " + Quoted(item.Qty) + " is not a number or a list of numbers separated by \";\"";
  const std::string& value = key == "price" ? item.Price : key == "weight" ? item.Weight : item.Shipping;
  return label + " " + Quoted(value) + " is not a number";
}

std::string OptionText(const ItemClass& item, const ProductProblem& problem) {
  const OptionList& options = item.options();
  const std::size_t at = problem.option - 1;
  const std::string name = at < options.size() && !options[at].OptionName.empty()
                               ? "Option " + Quoted(options[at].OptionName)
                               : "Option " + std::to_string(problem.option);
  return name + ": " + problem.message;
}

std::string WithProduct(const PreflightFinding& finding, std::size_t products) {
  if (products <= 1) return finding.text;
  return "Product " + std::to_string(finding.product) + ": " + finding.text;
}

}  // namespace

std::vector<PreflightFinding> PreflightCheck(const ItemList& items, bool multiItemForm, const NumberTest& numbers) {
  std::vector<PreflightFinding> findings;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemClass& item = *items[i];
    const std::size_t product = i + 1;
    auto add = [&](std::string field, std::string text) {
      findings.push_back({product, std::move(field), std::move(text)});
    };
    // The generators leave out the form of a product without these.
    if (item.ItemName.empty()) add("Item Name", "Item Name is empty");
    if (item.Qty.empty()) add("Qty", "Qty is empty");
    if (item.Price.empty()) add("Price", "Price is empty");

    for (const ProductProblem& problem : CheckProduct(item, product, numbers)) {
      if (problem.option != 0) add("Options", OptionText(item, problem));
      else if (problem.field == "options") add("Options", problem.message);
      else add(FieldLabel(problem.field), NumberText(item, problem.field));
    }

    // One form posts every product; the cart tells them apart by part number.
    if (multiItemForm && !item.PartNo.empty()) {
      for (std::size_t j = 0; j < i; ++j) {
        if (IEquals(items[j]->PartNo, item.PartNo)) {
          add("Part No", "Part No " + Quoted(item.PartNo) + " is also the part number of product " + std::to_string(j + 1));
          break;
        }
      }
    }
  }
  return findings;
}

std::string PreflightLine(const std::vector<PreflightFinding>& findings, std::size_t products, std::size_t shown) {
  if (findings.empty()) return {};
  std::string line = "Check before inserting: ";
  for (std::size_t i = 0; i < findings.size() && i < shown; ++i) {
    if (i > 0) line += "; ";
    line += WithProduct(findings[i], products);
  }
  if (findings.size() > shown) line += "; and " + std::to_string(findings.size() - shown) + " more";
  return line + ".";
}

std::string PreflightDetails(const std::vector<PreflightFinding>& findings, std::size_t products) {
  std::string details;
  for (const PreflightFinding& finding : findings) {
    if (!details.empty()) details += '\n';
    details += WithProduct(finding, products);
  }
  return details;
}

}  // namespace vendix
