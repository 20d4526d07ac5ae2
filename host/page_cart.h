#pragma once
// The cart a page's own product forms post to. A new product posting to another client code or
// CGI directory would split the shopper's cart across two shops.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/site_scan.h"

namespace vendix {

/// The distinct addresses the page's product forms post to ("vendix.exe/" and an AddItem
/// command), in page order; client codes compare exactly, as the cart may.
std::vector<FormAction> PageCarts(std::string_view html);

/// The first of `carts` that differs from the settings' client code or CGI directory.
std::optional<FormAction> OtherCart(const std::vector<FormAction>& carts, std::string_view clientCode,
                                    std::string_view cgiDir);

/// The line that tells the owner so.
std::string OtherCartNotice(const FormAction& page, std::string_view clientCode, std::string_view cgiDir);

}  // namespace vendix
