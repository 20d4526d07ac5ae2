#pragma once
// The cart's form contract, shared by the three writers: field lines, quantity shapes, the
// add-to-cart control and the option fields p<N> / t<N>.
#include <optional>
#include <string>
#include <string_view>

#include "form_options.h"
#include "generate/price_labels.h"
#include "model/item.h"
#include "model/platform.h"
#include "model/option_type.h"

namespace vendix::encoding {

inline constexpr std::string_view kCrLf = "\r\n";

/// The writers spell a few texts differently: one-item form, multi-item form, template fill.
enum class Writer { Single, Multi, Template };

/// `<form method=post action="CGIvendix.exe/CC-AddItem">` (with ` target="T"` when T is not empty), CR LF.
void AppendFormOpening(std::string& out, std::string_view cgiDir, std::string_view clientCode,
                       std::string_view target);

/// `opening`, the escaped value, `">`, and CR LF unless `lineEnd` is false.
void AppendHiddenField(std::string& out, std::string_view opening, std::string_view value, bool lineEnd = true);

/// The quantity field in the shape chosen by the two check boxes; the lists come from the record.
void AppendQuantityField(std::string& out, const ItemClass& item, bool hideQty, bool qtyDrop);

/// The submit button, or the picture button when the record has one.
void AppendAddToCart(std::string& out, const ItemClass& item, bool includeFormat);

/// Label lines, choice fields and type fields of every writable option of a one-item or
/// multi-item form, numbered by list position.
void AppendFormOptions(std::string& out, const OptionList& options, bool includeFormat, Writer writer,
                       const PriceLabels& labels = {});

/// The option block of the template fill: the choice field then the type field.
void AppendOptionBlock(std::string& out, const OptionTypeClass& option, OptionKind kind, std::size_t number,
                       const PriceLabels& labels = {});

/// Lines common to both product forms: name line, PartNo, Item, quantity, price line, Price field.
void AppendProductHead(std::string& out, const ItemClass& item, const FormOptions& options);
/// The visible shipping line with the amount in the user's money format.
void AppendShippingLine(std::string& out, std::string_view trimmedShipping, bool format, const MoneyFormat& money);

/// Room for the forms of `items`, generous rather than exact: a large output is then never
/// copied while it grows, and room left unused is never touched.
std::size_t FormSizeEstimate(const ItemList& items);

/// The option a type field describes: "d-Color;Red;Blue" is the drop-down list Color with the
/// values "Red;Blue"; a text box's name runs to the end. An unknown code is kept as a one-letter
/// type, which no writer writes.
OptionTypeClass OptionOfTypeField(std::string_view field);

/// An option writes fields only with a name and one of the six types.
std::optional<OptionKind> WritableKind(const OptionTypeClass& option);

}  // namespace vendix::encoding
