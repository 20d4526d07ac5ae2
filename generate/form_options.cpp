/*
 * Builds the FormOptions that both form generators read, from the stored settings plus the
 * wizard's frame target and quantity check boxes.
 */
#include "form_options.h"

namespace vendix {

FormOptions MakeFormOptions(const CurrentSettings& settings, const WizardFields& fields) {
  FormOptions options;
  options.cgiDir = settings.LastCGIDir;
  options.clientCode = settings.ClientCode;
  options.target = fields.bwTarget;
  options.hideQty = fields.HideQty;
  options.qtyDrop = fields.chkQtyDrop;
  options.includeFormat = settings.IncludeFormat == 1;
  // Any nonzero choice selects the multi-item form, while the other flags need exactly 1.
  options.multiItem = settings.MultiItemChoice != 0;
  options.showPriceChanges = settings.ShowPriceChanges == 1;
  options.useTemplate = settings.UseTemplate == 1;
  options.templateFile = settings.TemplateFile;
  options.templateClientCode = settings.ClientCode.empty() ? "test" : settings.ClientCode;
  options.templateCgiDir = settings.LastCGIDir;
  return options;
}

}  // namespace vendix
