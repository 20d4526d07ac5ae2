/*
 * Gathers the pre-flight findings for a launch and renders them as text. PreflightCheck goes
 * product by product: empty required fields, CheckProduct's problems reworded with the wizard's
 * labels, and amounts the number test accepts but that carry blanks or thousands groups. It then
 * adds CheckMoney's warnings, reversed or overlapping discount ranges and, for one shared form, a
 * part number repeated from an earlier product. Findings keep that order; PreflightLine and
 * PreflightDetails name the product only when there are several.
 */
#include "preflight.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "ascii_text.h"
#include "discount.h"
#include "field_rules.h"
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
  // Every other key, "options" included, maps to "Options".
  return "Options";
}

const std::string& AmountText(const ItemClass& item, std::string_view key) {
  // Any key other than "price" and "weight" reads the shipping amount.
  return key == "price" ? item.Price : key == "weight" ? item.Weight : item.Shipping;
}

std::string NumberText(const ItemClass& item, std::string_view key) {
  const std::string label = FieldLabel(key);
  if (key == "qty") return label + " " + Quoted(item.Qty) + " is not a number or a list of numbers separated by \";\"";
  return label + " " + Quoted(AmountText(item, key)) + " is not a number";
}

std::string OptionText(const ItemClass& item, const ProductProblem& problem) {
  const OptionList& options = item.options();
  // The option number is 1-based. An option with no name, or a number past the list, is named by
  // its number: "Option \"Color\": ..." or "Option 3: ...".
  const std::size_t at = problem.option - 1;
  const std::string name = at < options.size() && !options[at].OptionName.empty()
                               ? "Option " + Quoted(options[at].OptionName)
                               : "Option " + std::to_string(problem.option);
  return name + ": " + problem.message;
}

// An amount the number test accepts but the cart may not read as written: the forms carry it
// exactly as typed.
bool NeedsPlainWriting(std::string_view amount) {
  if (amount.empty()) return false;
  if (TrimBlanks(amount).size() != amount.size()) return true;
  // A group of three digits after a comma: "1,000.50", "12,500".
  for (std::size_t comma = amount.find(','); comma != npos; comma = amount.find(',', comma + 1)) {
    const std::string_view after = amount.substr(comma + 1);
    const std::size_t digits = std::min(after.find_first_not_of("0123456789"), after.size());
    // The comma must not lead and must be followed by exactly three digits: "1,000.50" and
    // "12,500" match; "1,5", ",500" and "1,0000" do not.
    if (comma > 0 && digits == 3) return true;
  }
  return false;
}

std::optional<double> Quantity(std::string_view text) {
  text = TrimBlanks(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads no leading "+" and no empty text; either leaves the bound unreadable, and
  // CheckDiscountRanges then skips that row.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string RangeText(const DiscountRow& row) {
  return row.to.empty() ? row.from + "+" : row.from + "-" + row.to;
}

// Ranges whose "to" lies below their "from", and ranges that share a quantity.
void CheckDiscountRanges(std::string_view discount, const std::function<void(std::string)>& add) {
  struct Range {
    DiscountRow row;
    double from;
    double to;  // an open range reaches every larger quantity
  };
  std::vector<Range> ranges;
  for (const DiscountRow& row : ParseDiscountText(discount)) {
    const auto from = Quantity(row.from);
    if (!from) continue;
    // An empty "to" gets the end 1e300, so the same comparisons cover open ranges.
    const auto to = row.to.empty() ? std::optional<double>(1e300) : Quantity(row.to);
    if (!to) continue;
    if (*to < *from) {
      add("Discount range " + Quoted(RangeText(row)) + " ends below its start");
      continue;
    }
    for (const Range& earlier : ranges) {
      // Bounds are inclusive, so "1-5" and "5-10" overlap at 5, and only the first earlier range
      // hit is named. A reversed range is never added, so it causes no later overlap findings.
      if (*from <= earlier.to && earlier.from <= *to) {
        add("Discount range " + Quoted(RangeText(row)) + " overlaps " + Quoted(RangeText(earlier.row)));
        break;
      }
    }
    ranges.push_back({row, *from, *to});
  }
}

std::string WithProduct(const PreflightFinding& finding, std::size_t products) {
  // With one product, or none, the text stands alone.
  if (products <= 1) return finding.text;
  return "Product " + std::to_string(finding.product) + ": " + finding.text;
}

}  // namespace

std::vector<PreflightFinding> PreflightCheck(const ItemList& items, bool multiItemForm, const NumberTest& numbers) {
  std::vector<PreflightFinding> findings;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemClass& item = *items[i];
    const std::size_t product = i + 1;
    // Each finding carries this item's 1-based product number.
    auto add = [&](std::string field, std::string text) {
      findings.push_back({product, std::move(field), std::move(text)});
    };
    // The generators leave out the form of a product without these.
    if (item.ItemName.empty()) add("Item Name", "Item Name is empty");
    if (item.Qty.empty()) add("Qty", "Qty is empty");
    if (item.Price.empty()) add("Price", "Price is empty");
    // An image button shows the image; a plain one shows this text.
    if (item.AddImage.empty() && item.AddItemText.empty()) add("Add Item Text", "Add Item Text is empty");

    for (const ProductProblem& problem : CheckProduct(item, product, numbers)) {
      // Option problems are named by their option. Other "options" problems, such as too many
      // options, keep their message. The rest are number problems, restated with the field's label
      // and its text.
      if (problem.option != 0) add("Options", OptionText(item, problem));
      else if (problem.field == "options") add("Options", problem.message);
      else add(FieldLabel(problem.field), NumberText(item, problem.field));
    }

    const std::pair<const char*, const std::string*> amounts[] = {
        {"Price", &item.Price}, {"Shipping Amt", &item.Shipping}, {"Weight", &item.Weight}};
    for (const auto& [label, amount] : amounts) {
      // Only amounts the number test accepts are checked, because one it rejects already has a
      // "not a number" finding from CheckProduct.
      if (NeedsPlainWriting(*amount) && PassesCheckNumeric(*amount, numbers))
        add(label, std::string(label) + " " + Quoted(*amount) + " is written as typed: leave out blanks and thousands separators");
    }
    for (const ProductProblem& odd : CheckMoney(item, product, numbers)) {
      if (odd.option != 0) {
        add("Options", OptionText(item, odd));
      } else {
        const std::string& amount = AmountText(item, odd.field);
        // The dereference holds because CheckMoney reports a field only when OddMoney of that same
        // text gave a reason.
        add(FieldLabel(odd.field), FieldLabel(odd.field) + " " + Quoted(amount) + " " + *OddMoney(amount));
      }
    }
    CheckDiscountRanges(item.Discount, [&](std::string text) { add("Discount", std::move(text)); });

    // One form posts every product; the cart tells them apart by part number.
    if (multiItemForm && !item.PartNo.empty()) {
      // Only earlier products are compared, ignoring case. The later of two products sharing a
      // part number gets the finding, which names the first earlier one.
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
  // e.g. five findings with shown 3 end in "; and 2 more.".
  if (findings.size() > shown) line += "; and " + std::to_string(findings.size() - shown) + " more";
  return line + ".";
}

std::string PreflightDetails(const std::vector<PreflightFinding>& findings, std::size_t products) {
  std::string details;
  for (const PreflightFinding& finding : findings) {
    // A newline goes between findings, none after the last; no findings give "".
    if (!details.empty()) details += '\n';
    details += WithProduct(finding, products);
  }
  return details;
}

}  // namespace vendix
