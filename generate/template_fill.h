#pragma once
#include <string>
#include <string_view>

#include "form_options.h"
#include "model/item.h"

namespace vendix {

/// Pours one record into the template text (already read from the file), running the
/// placeholder replacements in their fixed order.
std::string FillTemplateText(std::string_view templateText, const ItemClass& item, const FormOptions& options);

}  // namespace vendix
