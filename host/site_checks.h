#pragma once
// The checks a whole site needs before an upload: each product's own checks, and what only shows
// across pages (forms posting to another client code or CGI directory, one part number with two
// names or prices, the blocks of one form writing different fields).
#include <cstddef>
#include <string>
#include <vector>

#include "host/site_scan.h"
#include "model/platform.h"

namespace vendix {

struct SiteProduct {
  std::string file;   ///< the page as shown to the user
  std::size_t page = 0;  ///< which page, from 0
  ScannedProduct product;
  std::vector<std::string> problems;
};

/// The problems of one product on its own: the product checks, required fields left blank, bytes
/// the page's encoding does not allow.
std::vector<std::string> CheckScannedProduct(const ScannedProduct& product, const NumberTest& numbers);

/// The amounts of one product that pass its checks but read oddly as money (a price below zero,
/// written with an exponent, with more than two decimals): problems on a site, warnings when
/// a product is written.
std::vector<std::string> CheckScannedMoney(const ScannedProduct& product, const NumberTest& numbers);

/// What a site lists of one product on its own: CheckScannedProduct, then CheckScannedMoney.
std::vector<std::string> CheckScannedProductOnSite(const ScannedProduct& product, const NumberTest& numbers);

/// Fills every product's `problems`: its own as CheckScannedProductOnSite, and the site-wide ones.
void CheckSite(std::vector<SiteProduct>& products, const NumberTest& numbers);

}  // namespace vendix
