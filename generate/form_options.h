#pragma once
#include <string>

#include "model/wizard_model.h"
#include "settings/current_settings.h"

namespace vendix {

/// Everything the product-form generators read besides the records.
struct FormOptions {
  std::string cgiDir = "/cgi-bin/";  // LastCGIDir, joined unchanged
  std::string clientCode;            // ClientCode
  std::string target;                // the wizard's frame target
  bool hideQty = false;
  bool qtyDrop = false;
  bool includeFormat = true;
  bool multiItem = false;
  bool showPriceChanges = false;  // drop-down and radio labels show their price modifier
  // The template path of the one-item generator.
  bool useTemplate = false;
  std::string templateFile;
  std::string templateClientCode = "test";  // the options dialog's fields, which the fill reads
  std::string templateCgiDir = "/cgi-bin/";
};

/// The options of a launch: the settings plus the wizard's target and quantity check boxes. The
/// template reads the client code as the options dialog shows it ("test" when none is stored).
FormOptions MakeFormOptions(const CurrentSettings& settings, const WizardFields& fields);

}  // namespace vendix
