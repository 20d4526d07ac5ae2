/*
 * Lists the distinct carts a page's product forms post to and compares them with the current
 * settings, so the owner can be told when new forms would post elsewhere.
 */
#include "host/page_cart.h"

#include <algorithm>

#include "host/html_scan.h"

namespace vendix {

namespace {

bool SameCart(const FormAction& a, std::string_view clientCode, std::string_view cgiDir) {
  return a.clientCode == clientCode && a.cgiDir == cgiDir;
}

}  // namespace

std::vector<FormAction> PageCarts(std::string_view html) {
  std::vector<FormAction> carts;
  for (std::size_t at = html::FindTag(html, "<form"); at != npos; at = html::FindTag(html, "<form", at + 1)) {
    const std::size_t end = html::TagEnd(html, at);
    // A form tag with no closing ">" ends the scan.
    if (end == npos) break;
    const std::string_view tag = html.substr(at, end - at);
    const auto action = html::AttributeValue(tag, "action");
    // Both parts must appear in the action, ignoring case, in either order.
    if (!action || IFind(*action, "vendix.exe/") == npos || IFind(*action, "-additem") == npos) continue;
    FormAction cart = ParseFormAction(tag);
    // Duplicates are dropped by exact client code and CGI directory, and the first one in page
    // order is kept.
    const bool listed = std::any_of(carts.begin(), carts.end(),
                                    [&](const FormAction& c) { return SameCart(c, cart.clientCode, cart.cgiDir); });
    if (!listed) carts.push_back(std::move(cart));
  }
  return carts;
}

std::optional<FormAction> OtherCart(const std::vector<FormAction>& carts, std::string_view clientCode,
                                    std::string_view cgiDir) {
  for (const FormAction& cart : carts)
    if (!SameCart(cart, clientCode, cgiDir)) return cart;
  return std::nullopt;
}

std::string OtherCartNotice(const FormAction& page, std::string_view clientCode, std::string_view cgiDir) {
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  std::string text = "This page's cart forms post to client code " + quoted(page.clientCode);
  // Directories are named only when they differ. Example: page code "a", settings "b", same
  // directory gives: This page's cart forms post to client code "a", new forms to "b": the
  // shopper's cart would be split.
  if (page.cgiDir != cgiDir) text += " in " + quoted(page.cgiDir);
  text += ", new forms to " + quoted(clientCode);
  if (page.cgiDir != cgiDir) text += " in " + quoted(cgiDir);
  return text + ": the shopper's cart would be split.";
}

}  // namespace vendix
