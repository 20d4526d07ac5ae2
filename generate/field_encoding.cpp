/*
 * Writes the HTML fields of the cart's add-item form and reads its option type fields back. The
 * public Append functions add the form's pieces to a caller's string: form opening, product head,
 * quantity, options and the add-to-cart control. AppendFormOptions and AppendOptionBlock both go
 * through AppendChoiceField for the visible pN field and AppendTypeField for the hidden tN field
 * describing it. The Writer value picks small spelling differences, OptionOfTypeField parses a tN
 * value back, and FormSizeEstimate sizes the output in advance.
 */
#include "field_encoding.h"

#include "html_escape.h"
#include "model/ascii_text.h"
#include "model/option_value.h"
#include "model/platform.h"

namespace vendix::encoding {

namespace {

void AppendNumber(std::string& out, std::size_t n) { out += std::to_string(n); }

// `<input type=hidden name="p` N ...: the start of an option field named by letter and number.
void AppendFieldName(std::string& out, std::string_view before, char letter, std::size_t n) {
  out += before;
  out += letter;
  AppendNumber(out, n);
}

// Each ';'-separated entry of the option value becomes an option whose value is the entry's label
// and whose visible text is that label plus its price suffix; the caller picks the closing text.
void AppendSelect(std::string& out, const OptionTypeClass& option, std::size_t n, std::string_view closing,
                  const PriceLabels& labels) {
  AppendFieldName(out, "<select name=\"", 'p', n);
  out += "\">\r\n";
  for (std::string_view entry : Pieces(option.OptionValue, ';')) {
    const std::string_view label = EntryLabel(entry);
    out += "<option value=\"";
    AppendAttr(out, label);
    out += "\">";
    out += label;
    out += PriceLabelSuffix(entry, labels);
    out += kCrLf;
  }
  out += closing;
  out += kCrLf;
}

// Every radio shares the name pN, so a browser lets the shopper pick just one entry.
void AppendRadios(std::string& out, const OptionTypeClass& option, std::size_t n, const PriceLabels& labels) {
  for (std::string_view entry : Pieces(option.OptionValue, ';')) {
    const std::string_view label = EntryLabel(entry);
    AppendFieldName(out, "<input type=radio name=\"", 'p', n);
    out += "\" value=\"";
    AppendAttr(out, label);
    out += "\">";
    out += label;
    out += PriceLabelSuffix(entry, labels);
    out += "<br>\r\n";
  }
}

// A value "40;5" gives cols=40 and rows=5: the part before the first ';' is the column count.
// Without a ';' the box is 3 rows by 30 columns.
void AppendTextArea(std::string& out, const OptionTypeClass& option, std::size_t n) {
  AppendFieldName(out, "<textarea name=\"", 'p', n);
  const std::string_view value = option.OptionValue;
  if (const auto semi = value.find(';'); semi != npos) {
    out += "\" rows=";
    out += value.substr(semi + 1);
    out += " cols=";
    out += value.substr(0, semi);
    out += " wrap=physical></textarea><br>\r\n";
  } else {
    out += "\" rows=3 cols=30 wrap=physical></textarea><br>\r\n";
  }
}

void AppendChoiceField(std::string& out, const OptionTypeClass& option, OptionKind kind, std::size_t n,
                       Writer writer, bool includeFormat, const PriceLabels& labels) {
  switch (kind) {
    case OptionKind::DropDown:
      // The <br> after the list is written only for the one-item form and for a formatted
      // multi-item form.
      AppendSelect(out, option, n,
                   writer == Writer::Template                  ? "</select>"
                   : writer == Writer::Multi && !includeFormat ? "</select>"
                                                               : "</select><br>",
                   labels);
      break;
    case OptionKind::Radio:
      AppendRadios(out, option, n, labels);
      break;
    case OptionKind::CheckBox:
      AppendFieldName(out, "<input type=checkbox value=\"Yes\" name=\"", 'p', n);
      out += "\">";
      if (writer != Writer::Template) {
        out += option.OptionName;
        out += "<br>";
      }
      out += kCrLf;
      break;
    case OptionKind::TextBox:
      AppendFieldName(out, "<input type=text name=\"", 'p', n);
      out += writer == Writer::Multi ? "\">\r\n" : "\"><br>\r\n";
      break;
    case OptionKind::MultiLine:
      AppendTextArea(out, option, n);
      break;
    case OptionKind::Hidden:
      AppendFieldName(out, "<input type=hidden name=\"", 'p', n);
      out += "\" value=\"";
      AppendAttr(out, option.OptionValue);
      out += "\">\r\n";
      break;
  }
}

// The tN value is the kind's code, '-', the name and, unless nameOnly, ';' and the value. A text
// area without ';' still records its default size cols;rows, so a box named Notes ends in
// "Notes;30;3", matching AppendTextArea.
void AppendTypeField(std::string& out, const OptionTypeClass& option, OptionKind kind, std::size_t n, Writer writer) {
  AppendFieldName(out, "<input type=hidden name=\"", 't', n);
  out += "\" value=\"";
  out += TypeCode(kind);
  out += '-';
  AppendAttr(out, option.OptionName);
  const bool valueHasSemicolon = option.OptionValue.find(';') != npos;
  const bool nameOnly = kind == OptionKind::TextBox || (kind == OptionKind::CheckBox && writer == Writer::Template) ||
                        (kind == OptionKind::MultiLine && !valueHasSemicolon);
  if (!nameOnly) {
    out += ';';
    AppendAttr(out, option.OptionValue);
  }
  if (kind == OptionKind::MultiLine)
    out += valueHasSemicolon ? "\"> \r\n" : ";30;3\"> \r\n";
  else
    out += "\">\r\n";
}

// The formatted text must close the <b> opened here; every caller passes one beginning with
// ":</b>".
void AppendLabelLine(std::string& out, std::string_view name, bool includeFormat, std::string_view formatted,
                     std::string_view plain) {
  if (includeFormat) {
    out += "<b>";
    out += name;
    out += formatted;
  } else {
    out += name;
    out += plain;
  }
  out += kCrLf;
}

}  // namespace

// Options missing a name or a type are never written; any other type is left to KindOfType.
std::optional<OptionKind> WritableKind(const OptionTypeClass& option) {
  if (option.OptionName.empty() || option.OptionType.empty()) return std::nullopt;
  return KindOfType(option.OptionType);
}

void AppendFormOpening(std::string& out, std::string_view cgiDir, std::string_view clientCode,
                       std::string_view target) {
  out += "<form method=post action=\"";
  AppendAttr(out, cgiDir);
  out += "vendix.exe/";
  AppendAttr(out, clientCode);
  out += "-AddItem\"";
  if (!target.empty()) {
    out += " target=\"";
    AppendAttr(out, target);
    out += '"';
  }
  out += ">\r\n";
}

void AppendHiddenField(std::string& out, std::string_view opening, std::string_view value, bool lineEnd) {
  out += opening;
  AppendAttr(out, value);
  out += "\">";
  if (lineEnd) out += kCrLf;
}

// hideQty wins over qtyDrop. With a drop-down, Qty "1;2;5" gives three choices, and the whole list
// also goes in the hidden QtyDrop field.
void AppendQuantityField(std::string& out, const ItemClass& item, bool hideQty, bool qtyDrop) {
  if (hideQty) {
    AppendHiddenField(out, "<input type=hidden name=\"Qty\" value=\"", item.Qty);
  } else if (qtyDrop) {
    out += "Qty: <select name=\"Qty\">\r\n";
    for (std::string_view element : Pieces(item.Qty, ';')) {
      out += "<option value=\"";
      AppendAttr(out, element);
      out += "\">";
      out += element;
      out += "</option>\r\n";
    }
    out += "</select>\r\n";
    AppendHiddenField(out, "<input type=hidden name=\"QtyDrop\" value=\"", item.Qty);
  } else {
    out += "Qty: <input type=text name=\"Qty\" value=\"";
    AppendAttr(out, item.Qty);
    out += "\" size=3>\r\n";
  }
}

// The submit button reuses AppendHiddenField with a submit opening, so its label is escaped like a
// value.
void AppendAddToCart(std::string& out, const ItemClass& item, bool includeFormat) {
  if (includeFormat) out += "<br>";
  if (item.AddImage.empty()) {
    AppendHiddenField(out, "<input type=submit value=\"", item.AddItemText);
  } else {
    out += "<input type=image src=\"";
    AppendAttr(out, item.AddImage);
    out += "\" alt=\"";
    AppendAttr(out, item.AddItemText);
    out += "\">\r\n";
  }
}

void AppendFormOptions(std::string& out, const OptionList& options, bool includeFormat, Writer writer,
                       const PriceLabels& labels) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const OptionTypeClass& option = options[i];
    const auto kind = WritableKind(option);
    if (!kind) continue;
    // n is the list position plus one, not a count of written options: with a nameless second
    // option the fields are p1/t1 and p3/t3, and no p2 appears.
    const std::size_t n = i + 1;
    // Radios of one name form one group in a browser, and every product of a multi-item form
    // repeats the names p1, p2, ...: there a radio option is written as a drop-down list.
    const OptionKind shown = (writer == Writer::Multi && *kind == OptionKind::Radio) ? OptionKind::DropDown : *kind;
    switch (shown) {
      case OptionKind::DropDown:
      case OptionKind::Radio:
        AppendLabelLine(out, option.OptionName, includeFormat, ":</b><br>", ":");
        break;
      case OptionKind::TextBox:
        AppendLabelLine(out, option.OptionName, includeFormat, ":</b> ", ": ");
        break;
      case OptionKind::MultiLine:
        AppendLabelLine(out, option.OptionName, includeFormat, ":</b><br> ", ": ");
        break;
      // Check boxes and hidden fields get no label line; a check box shows its name after the box
      // instead.
      case OptionKind::CheckBox:
      case OptionKind::Hidden:
        break;
    }
    AppendChoiceField(out, option, shown, n, writer, includeFormat, labels);
    // The type field keeps the real kind, so a radio written as a list is still recorded as a
    // radio.
    AppendTypeField(out, option, *kind, n, writer);
  }
}

// Writes no label line and uses the Template spellings; kind and number are taken as given,
// without WritableKind.
void AppendOptionBlock(std::string& out, const OptionTypeClass& option, OptionKind kind, std::size_t number,
                       const PriceLabels& labels) {
  AppendChoiceField(out, option, kind, number, Writer::Template, false, labels);
  AppendTypeField(out, option, kind, number, Writer::Template);
}

// Form lines 2 to 7 of a record: name line, PartNo, Item, quantity, price line, Price field.
void AppendProductHead(std::string& out, const ItemClass& item, const FormOptions& options) {
  const bool format = options.includeFormat;
  if (format) out += "<font size=+1><b>";
  out += item.ItemName;
  if (format) out += "</b></font><br>";
  out += kCrLf;
  AppendHiddenField(out, "<input type=hidden name=\"PartNo\" value=\"", item.PartNo);
  AppendHiddenField(out, "<input type=hidden name=\"Item\" value=\"", item.ItemName);
  AppendQuantityField(out, item, options.hideQty, options.qtyDrop);
  // The visible price is the currency symbol and the blank-trimmed price; the hidden Price field
  // below keeps the record's price untrimmed.
  out += format ? "<b>Price: " : "Price: ";
  out += item.CurrSymbol;
  out += TrimBlanks(item.Price);
  if (format) out += "</b>";
  out += kCrLf;
  AppendHiddenField(out, "<input type=hidden name=\"Price\" value=\"", item.Price);
}

void AppendShippingLine(std::string& out, std::string_view trimmedShipping, bool format, const MoneyFormat& money) {
  out += format ? "<font size=-1><b>Shipping: " : "Shipping: ";
  out += money.FormatMoney(trimmedShipping);
  if (format) out += "</b></font>";
  out += kCrLf;
}

// The first character is the kind code and the rest starts after the first '-', or after that
// character when there is none. A text box keeps all the rest as its name, semicolons included;
// other kinds split at the first ';', so "d-Color" is Color with no value.
OptionTypeClass OptionOfTypeField(std::string_view field) {
  OptionTypeClass option;
  if (field.empty()) return option;
  const auto kind = KindOfCode(field.front());
  option.OptionType = kind ? std::string(TypeName(*kind)) : std::string(1, field.front());
  const std::size_t dash = field.find('-');
  const std::string_view rest = dash == npos ? field.substr(1) : field.substr(dash + 1);
  if (kind == OptionKind::TextBox) {
    option.OptionName = std::string(rest);
    return option;
  }
  const std::size_t semicolon = rest.find(';');
  option.OptionName = std::string(rest.substr(0, semicolon));
  if (semicolon != npos) option.OptionValue = std::string(rest.substr(semicolon + 1));
  return option;
}

// One item with a 10-character name, a 4-character part number, no discount and one option named
// Color with a 20-character value gives 1024 + 1024 + 28 + 512 + 10 + 80 = 2678.
std::size_t FormSizeEstimate(const ItemList& items) {
  std::size_t size = 1024;
  for (const ItemPtr& item : items) {
    // The fixed lines of a product, then each option's fields, which repeat its values a few times.
    size += 1024 + 2 * (item->ItemName.size() + item->PartNo.size() + item->Discount.size());
    for (const OptionTypeClass& option : item->options())
      size += 512 + 2 * option.OptionName.size() + 4 * option.OptionValue.size();
  }
  return size;
}

}  // namespace vendix::encoding
