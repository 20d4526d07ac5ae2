#pragma once
// The product forms the browser test has a real browser post, with what the cart receives from
// each: fixtures also for the tests that read posts back without a browser.
#include <string>
#include <vector>

#include "generate/form_body.h"

namespace vendix::testing {

// What the shopper does on a page: a field to set, by name and by the position of that name's
// control among its namesakes in the form (a run of radios counts as one control).
struct Pick {
  std::string name;
  int slot = 0;
  std::string value;  ///< the choice, the text typed, or "Yes" to tick a check box
};

enum class Click { FormButton, FirstLink, Nothing };

struct BrowserCase {
  std::string label;
  std::string html;  ///< what the generator wrote (UTF-8)
  bool windows1252 = false;
  int form = 0;  ///< the form whose add-to-cart control is clicked
  std::vector<Pick> picks;
  Click click = Click::FormButton;
  // What the cart must receive.
  std::string method = "POST";
  std::string path;
  std::string destination = "document";  ///< "iframe" when the frame target "main" was used
  PostedFields fields;
};

/// Forms of every option type, quantity shape and writer, each with the shopper's picks and the
/// fields that reach the cart, in order.
std::vector<BrowserCase> ProductCases();

}  // namespace vendix::testing
