/*
 * Reads the fields of a posted product form back the way the cart would. ReadPost takes the client
 * code and command from the form's address. SplitProducts cuts the fields into products at each
 * repeated name, and ReadProduct reads each product's Price, Weight, options, Qty and discount.
 * ReadOption applies each chosen entry's price and weight modifiers, in option-number order, to a
 * shared Running total. A modifier that is no number stops that total, and every problem found
 * goes into the product's list in words.
 */
#include "post_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "field_encoding.h"
#include "model/ascii_text.h"
#include "model/discount.h"
#include "model/option_value.h"
#include "model/platform.h"

namespace vendix {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string TwoDecimals(double value) {
  char buffer[400];  // room for the largest double in full
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, written.ptr);
}

// "+2.00", "-1.50" or "12.00"; a text that is no number stays as it is.
std::string AmountWords(std::string_view text) {
  const auto amount = ParseAmount(text);
  if (!amount) return std::string(text);
  // A plain value prints as its amount, and a change gets its sign: -1.5 gives "-1.50" and 2 gives
  // "+2.00".
  if (!amount->change) return TwoDecimals(amount->value);
  return (amount->value < 0 ? "-" : "+") + TwoDecimals(std::fabs(amount->value));
}

// "10.00 each", "1.00 less each", "0.50 more each".
std::string DiscountPriceWords(std::string_view text) {
  const auto amount = ParseAmount(text);
  if (!amount) return std::string(text) + " each";
  if (!amount->change) return TwoDecimals(amount->value) + " each";
  return TwoDecimals(std::fabs(amount->value)) + (amount->value < 0 ? " less each" : " more each");
}

std::string ModifierWords(const EntryModifiers& mods) {
  std::string words;
  // Each non-empty part is added, the first after " - " and the rest after ", ", giving for
  // example " - price +2.00, weight 6".
  auto add = [&](std::string_view what, std::string_view text) {
    if (text.empty()) return;
    words += words.empty() ? " - " : ", ";
    words += what;
    words += text;
  };
  add("price ", mods.price.empty() ? "" : AmountWords(mods.price));
  add("part no ", mods.partNo);
  add("weight ", mods.weight);
  return words;
}

std::string TypedWords(std::string_view text) { return text.empty() ? "nothing typed" : Quoted(OnOneLine(text)); }

// The option number N of a field named pN or tN (1 to 20 without leading zeros), or 0.
std::size_t OptionNumber(std::string_view name, char letter) {
  // Rejects a leading zero, so "p01" is not option 1. The letter is matched in either case.
  if (name.size() < 2 || AsciiLower(name.front()) != letter || name[1] == '0') return 0;
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // The rest must be all digits and at most kMaxOptions: "p12" gives 12, while "p3a" gives 0.
  if (error != std::errc() || end != name.data() + name.size() || n > kMaxOptions) return 0;
  return n;
}

// Returns the first field whose name matches, ignoring case, or null. Later duplicates are never
// seen.
const std::string* FieldValue(const PostedFields& fields, std::string_view name) {
  for (const auto& [fieldName, value] : fields)
    if (IEquals(fieldName, name)) return &value;
  return nullptr;
}

// The choice field pN and type field tN of one option, as posted.
struct OptionFields {
  std::size_t n = 0;
  const std::string* choice = nullptr;
  const std::string* type = nullptr;
};

std::vector<OptionFields> CollectOptions(const PostedFields& fields) {
  std::vector<OptionFields> options;
  for (const auto& [name, value] : fields) {
    const std::size_t p = OptionNumber(name, 'p');
    const std::size_t n = p != 0 ? p : OptionNumber(name, 't');
    if (n == 0) continue;
    auto it = std::find_if(options.begin(), options.end(), [n](const OptionFields& o) { return o.n == n; });
    // pN and tN with the same N share one entry, whichever comes first. A later field with the
    // same number and letter overwrites the pointer.
    if (it == options.end()) it = options.insert(options.end(), OptionFields{n});
    (p != 0 ? it->choice : it->type) = &value;
  }
  // Options are read by number, not in post order, because their modifiers apply one after
  // another.
  std::sort(options.begin(), options.end(), [](const auto& a, const auto& b) { return a.n < b.n; });
  return options;
}

// The weight as the chosen options change it, with the sum that got there.
struct WeightSum {
  std::optional<double> value = 0.0;  // nullopt once a weight is no number
  std::string words;                  // empty while nothing gave a weight
  bool added = false;                 // the words end in a change: the result follows them

  void Apply(const Amount& amount) {
    if (!value) return;
    const std::string shown = TwoDecimals(std::fabs(amount.value));
    if (amount.change) {
      if (words.empty()) words = TwoDecimals(0);  // a product without a weight of its own weighs nothing
      words += (amount.value < 0 ? " - " : " + ") + shown;
    } else {
      // A set weight replaces the value and is shown after an arrow, as in "1.50 → 5.00".
      words += words.empty() ? shown : " \u2192 " + shown;
    }
    value = amount.AppliedTo(*value);
    // Only the last step decides whether the result is appended: "1.50 + 0.25" gets "= 1.75",
    // while a sum ending in a set weight already shows its value.
    added = amount.change;
  }

  std::string Words() const {
    if (!value || words.empty()) return {};
    return added ? words + " = " + TwoDecimals(*value) : words;
  }
};

// The chosen entry's price and weight modifiers of one option, as the cart applies them.
struct Running {
  // Holds nullopt once the price is missing or no number, and later modifiers then leave it unset.
  std::optional<double> price;
  WeightSum weight;
};

// Reads one option into `product`; a chosen entry's modifiers are applied to `running`.
void ReadOption(const OptionFields& fields, PostedProduct& product, Running& running) {
  const std::string number = std::to_string(fields.n);
  const bool typed = fields.type && !fields.type->empty();
  if (!typed) {
    // The multi-item form's fillers post an empty pN and tN.
    if (fields.choice && !fields.choice->empty())
      product.problems.push_back("p" + number + " is posted without its type field t" + number);
    return;
  }
  // The type field carries the option's name, type and entry list, and the choice is matched
  // against that list.
  const OptionTypeClass option = encoding::OptionOfTypeField(*fields.type);
  const auto kind = KindOfType(option.OptionType);
  if (!kind) {
    product.problems.push_back("t" + number + " names an unknown option type " + Quoted(option.OptionType));
    return;
  }
  const std::string& name = option.OptionName;
  const std::string choice = fields.choice ? *fields.choice : std::string();
  // Text, multi-line and hidden options are reported as typed, with no modifiers. Check boxes,
  // radios and drop-downs go on to look up their entry.
  switch (*kind) {
    case OptionKind::TextBox:
    case OptionKind::MultiLine:
      product.options.push_back(name + ": " + TypedWords(choice));
      return;
    case OptionKind::Hidden:
      product.options.push_back(name + ": " + choice + " (hidden)");
      return;
    case OptionKind::CheckBox:
      // An unticked box posts nothing, so a missing pN means not ticked rather than a problem.
      if (!fields.choice) {
        product.options.push_back(name + ": not ticked");
        return;
      }
      break;
    case OptionKind::Radio:
      if (!fields.choice) {
        product.options.push_back(name + ": none chosen");
        product.problems.push_back(name + ": no button of the group is chosen");
        return;
      }
      // A radio with a chosen button is then checked like a drop-down.
      [[fallthrough]];
    case OptionKind::DropDown:
      if (choice.empty()) {
        product.options.push_back(name + ": no choice");
        product.problems.push_back(name + ": a choice is required but the one made has no value");
        return;
      }
      break;
  }
  const auto entry = FindEntry(option.OptionValue, choice);
  if (!entry) {
    product.options.push_back(name + ": " + choice);
    // A ticked box whose list has no "Yes" entry simply changes nothing.
    if (*kind != OptionKind::CheckBox)
      product.problems.push_back(name + ": " + Quoted(choice) + " is not one of its choices");
    return;
  }
  const EntryModifiers mods = ParseModifiers(*entry);
  product.options.push_back(name + ": " + choice + ModifierWords(mods));
  if (!mods.price.empty()) {
    if (const auto amount = ParseAmount(mods.price)) {
      // The modifier is applied only while the price is still known. Once reset, the price stays
      // unset for every later option.
      if (running.price) running.price = amount->AppliedTo(*running.price);
    } else {
      product.problems.push_back(name + ": " + choice + ": price " + Quoted(mods.price) + " is not a number");
      // Unsetting the price leaves the unit price and the line total empty.
      running.price.reset();
    }
  }
  if (!mods.weight.empty()) {
    if (const auto amount = ParseAmount(mods.weight)) {
      running.weight.Apply(*amount);
    } else {
      product.problems.push_back(name + ": " + choice + ": weight " + Quoted(mods.weight) + " is not a number");
      running.weight.value.reset();
    }
  }
}

// "1 to 3" or "5 or more".
std::string RangeWords(const DiscountRow& row) {
  return row.to.empty() ? row.from + " or more" : row.from + " to " + row.to;
}

void ReadDiscount(std::string_view discount, PostedProduct& product) {
  if (discount.empty()) return;
  // The range depends on the quantity, so a Qty that is no number leaves the discount unknown.
  const auto quantity = PlainNumber(product.quantity);
  if (!quantity) {
    product.discount = "not known for this quantity";
    return;
  }
  const DiscountRows rows = ParseDiscountText(discount);
  const auto range = RangeHolding(rows, *quantity);
  if (!range) {
    product.discount = "no range for this quantity";
    return;
  }
  const DiscountRow& row = rows[*range];
  product.discounted = true;
  product.discount = RangeWords(row) + ": " + DiscountPriceWords(row.price);
  // The range is reported even when its price is no number, and that price is then listed as a
  // problem.
  if (!ParseAmount(row.price))
    product.problems.push_back("quantity discount " + RangeWords(row) + ": price " + Quoted(row.price) +
                               " is not a number");
}

PostedProduct ReadProduct(PostedFields fields) {
  PostedProduct product;
  // The fields are moved into the product first, so the pointers FieldValue returns into them stay
  // valid for the whole read.
  product.fields = std::move(fields);
  const PostedFields& posted = product.fields;

  Running running;
  std::optional<double>& price = running.price;
  // A missing or non-numeric Price leaves the running price unset, so no unit price and no total
  // come out.
  if (const std::string* text = FieldValue(posted, "Price")) {
    price = PlainNumber(*text);
    if (!price) product.problems.push_back("Price " + Quoted(*text) + " is not a number");
  } else {
    product.problems.push_back("no Price is posted");
  }
  // A multi-item form posts an empty Weight for the products without one.
  if (const std::string* text = FieldValue(posted, "Weight"); text && !TrimBlanks(*text).empty()) {
    if (const auto weight = PlainNumber(*text)) {
      running.weight.Apply(Amount{*weight, false});
    } else {
      product.problems.push_back("Weight " + Quoted(*text) + " is not a number");
      running.weight.value.reset();
    }
  }
  // Options are read after Price and Weight, since their modifiers change those values.
  for (const OptionFields& option : CollectOptions(posted)) ReadOption(option, product, running);
  if (price) product.unitPrice = TwoDecimals(*price);
  product.weight = running.weight.Words();

  if (const std::string* qty = FieldValue(posted, "Qty")) {
    product.quantity = *qty;
    if (!PlainNumber(*qty)) product.problems.push_back("Qty " + Quoted(*qty) + " is not a number");
  } else {
    product.problems.push_back("no Qty is posted");
  }
  if (const std::string* discount = FieldValue(posted, "discount")) ReadDiscount(*discount, product);
  // The total uses the unit price after the options and ignores the discount: Qty 3 at 2.50 gives
  // 7.50.
  if (const auto quantity = PlainNumber(product.quantity); price && quantity)
    product.lineTotal = TwoDecimals(*quantity * *price);
  return product;
}

// The fields cut into products: a name seen before in the current product starts the next one.
std::vector<PostedFields> SplitProducts(const PostedFields& fields) {
  std::vector<PostedFields> products;
  for (const auto& field : fields) {
    // A name already in the current product, ignoring case, opens the next product: "Item, Qty,
    // Item, Qty" gives two products of two fields each.
    if (products.empty() || FieldValue(products.back(), field.first)) products.emplace_back();
    products.back().push_back(field);
  }
  return products;
}

}  // namespace

PostReading ReadPost(const PostedFields& fields, std::string_view action) {
  PostReading reading;
  reading.action = std::string(action);
  // ".../vendix.exe/CLIENT-COMMAND": the client code may hold "-", the command does not.
  const std::size_t slash = action.rfind('/');
  const std::string_view last = slash == npos ? action : action.substr(slash + 1);
  // Splits at the last dash: "my-shop-AddItem" gives client code "my-shop" and command "AddItem".
  // With no dash, both stay empty and the check below fails.
  if (const std::size_t dash = last.rfind('-'); dash != npos) {
    reading.clientCode = std::string(last.substr(0, dash));
    reading.command = std::string(last.substr(dash + 1));
  }
  if (!IEquals(reading.command, "AddItem"))
    reading.problems.push_back("the form posts to " + Quoted(action) + ", not to the cart's AddItem command");
  for (PostedFields& product : SplitProducts(fields)) reading.products.push_back(ReadProduct(std::move(product)));
  // Only an empty field list gives no products.
  if (reading.products.empty()) reading.problems.push_back("nothing is posted");
  return reading;
}

}  // namespace vendix
