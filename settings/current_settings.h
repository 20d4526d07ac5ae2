#pragma once
#include <string>

namespace vendix {

/// The settings of one wizard launch, loaded from the store and saved by Apply.
struct CurrentSettings {
  std::string ClientCode;
  std::string LastCGIDir = "/cgi-bin/";
  int MultiItemChoice = 0;  // 0 one item per form, 1 multiple items per form
  int IncludeFormat = 1;
  int UseTemplate = 0;
  std::string TemplateFile;
  int RetainItem = 0;
  int DisplayToolbar = 0;
  int ShowPriceChanges = 0;  // drop-down and radio labels show their price modifier

  bool operator==(const CurrentSettings&) const = default;
};

}  // namespace vendix
