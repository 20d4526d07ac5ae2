#pragma once
// Every product on a page, found by the form reader's own rules: each one-item product form and
// each item block of a multi-item form, read as the wizard would read it at a cursor there.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/page_encoding.h"
#include "model/option_type.h"
#include "model/wizard_model.h"

namespace vendix {

/// Where a product form posts: `CGIDIR` "vendix.exe/" `CLIENTCODE` "-AddItem".
struct FormAction {
  std::string cgiDir;
  std::string clientCode;
};

/// The action of a product form's opening tag, character references decoded.
FormAction ParseFormAction(std::string_view openingTag);

/// A short, stable fingerprint of a form as it stands: its opening tag and the product's part of
/// it (the content of a one-item form, or the item block), as 16 hex digits.
std::string FormFingerprint(std::string_view openingTag, std::string_view block);

struct ScannedProduct {
  std::size_t offset = 0;  ///< byte offset in the file of a cursor in the product's part of its form
  std::size_t line = 0;    ///< the same cursor as LINE:COL, both from 1, the column in bytes
  std::size_t column = 0;
  std::size_t form = 0;        ///< which product form of the page, from 0
  bool itemBlock = false;      ///< an item block of a form with several
  std::string fingerprint;
  FormAction action;
  /// The product as the reader fills the wizard: fields, discount rows, options.
  WizardFields fields;
  OptionList options;
  /// Names of the fields the product's part of the form writes, upper-cased and sorted.
  std::vector<std::string> fieldSet;
  bool invalidBytes = false;  ///< the form holds bytes that are not valid in the page's encoding
};

/// "LINE:COL", usable as the position of `read` and `insert`.
std::string PositionText(const ScannedProduct& product);

/// Every product of a page, in page order. The page is searched in its own bytes (the tags are
/// ASCII in both encodings read); each form is decoded to UTF-8 before its fields are read.
std::vector<ScannedProduct> ScanPage(std::string bytes, PageEncoding encoding);

}  // namespace vendix
