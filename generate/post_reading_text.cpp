/*
 * Turns a PostReading into plain text, one line per fact. The address comes first. Each product
 * then gets its title and indented lines for its posted fields, options, price, total, discount
 * and weight where present, and its problems. The problems of the whole post come last.
 */
#include "post_reading.h"

#include "model/ascii_text.h"

namespace vendix {

namespace {

void AppendLine(std::string& out, std::string_view indent, std::string_view text) {
  out += indent;
  out += text;
  out += '\n';
}

// Shows an empty name or value as "(empty)" so it cannot be mistaken for a blank, and keeps
// multi-line values on one line.
std::string Value(std::string_view value) { return value.empty() ? "(empty)" : OnOneLine(value); }

std::string ProductTitle(const PostedProduct& product, std::size_t number) {
  std::string title = "Product " + std::to_string(number);
  // The title takes the first field named Item, in any case, as in "Product 2: Mug".
  for (const auto& [name, value] : product.fields)
    if (IEquals(name, "Item")) return title + ": " + value;
  return title;
}

}  // namespace

std::string OnOneLine(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      shown += "\u23CE";
      // A CR LF pair counts as one break, so "a\r\nb" becomes "a⏎b", while "a\n\rb" gets two
      // signs.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

std::string PostReadingText(const PostReading& reading) {
  std::string out;
  std::string address = "Posts to " + reading.action;
  // The command part appears only when a command was read from the address.
  if (!reading.command.empty())
    address += " (command " + reading.command + ", client code " + reading.clientCode + ")";
  AppendLine(out, "", address);
  for (std::size_t i = 0; i < reading.products.size(); ++i) {
    const PostedProduct& product = reading.products[i];
    AppendLine(out, "", ProductTitle(product, i + 1));
    for (const auto& [name, value] : product.fields) AppendLine(out, "  ", Value(name) + " = " + Value(value));
    for (const std::string& option : product.options) AppendLine(out, "  ", "Option " + option);
    if (!product.unitPrice.empty()) AppendLine(out, "  ", "Unit price with the chosen options: " + product.unitPrice);
    // The cart's discount rules decide the price then: the total says it leaves them out.
    if (!product.lineTotal.empty())
      AppendLine(out, "  ", "Line total: " + product.quantity + " \u00D7 " + product.unitPrice + " = " + product.lineTotal +
                                (product.discounted ? " before the quantity discount" : ""));
    if (!product.discount.empty())
      AppendLine(out, "  ", "Quantity discount for " + Value(product.quantity) + ": " + product.discount);
    if (!product.weight.empty()) AppendLine(out, "  ", "Weight with the chosen options: " + product.weight);
    for (const std::string& problem : product.problems) AppendLine(out, "  ", "Problem: " + problem);
  }
  for (const std::string& problem : reading.problems) AppendLine(out, "", "Problem: " + problem);
  return out;
}

}  // namespace vendix
