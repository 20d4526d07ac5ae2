#include "host/form_reader.h"

#include <algorithm>
#include <optional>
#include <vector>
#include <unordered_map>

#include "generate/field_encoding.h"
#include "generate/html_escape.h"
#include "generate/price_labels.h"
#include "host/exact_search.h"
#include "host/host_messages.h"
#include "host/html_scan.h"
#include "host/page_cut.h"
#include "model/discount.h"
#include "model/option_editing.h"
#include "model/option_type.h"
#include "model/option_value.h"

namespace vendix {

namespace {

std::optional<html::Tag> FindField(std::string_view text, std::string_view name) {
  for (auto tag = html::NextTag(text, 0); tag; tag = html::NextTag(text, tag->end)) {
    const auto tagName = html::AttributeValue(tag->text, "name");
    if (tagName && IEquals(*tagName, name)) return tag;
  }
  return std::nullopt;
}

std::string Decoded(std::optional<std::string_view> raw) { return raw ? DecodeCharRefs(*raw) : std::string(); }

/// The fields of one block, scanned once: the first tag of every name and the add-to-cart control.
class BlockFields {
 public:
  explicit BlockFields(std::string_view block) {
    for (auto tag = html::NextTag(block, 0); tag; tag = html::NextTag(block, tag->end)) {
      if (const auto name = html::AttributeValue(tag->text, "name"))
        first_.try_emplace(AsciiUpperCopy(*name), *tag);
      const auto type = html::AttributeValue(tag->text, "type");
      if (type && (IEquals(*type, "submit") || IEquals(*type, "image"))) control_ = *tag;
    }
  }

  const html::Tag* Find(std::string_view name) const {
    const auto it = first_.find(AsciiUpperCopy(name));
    return it == first_.end() ? nullptr : &it->second;
  }
  std::optional<std::string_view> Attribute(std::string_view name, std::string_view attribute) const {
    const html::Tag* tag = Find(name);
    return tag ? html::AttributeValue(tag->text, attribute) : std::nullopt;
  }
  std::string Value(std::string_view name) const { return Decoded(Attribute(name, "value")); }
  const std::optional<html::Tag>& control() const { return control_; }

 private:
  std::unordered_map<std::string, html::Tag> first_;
  std::optional<html::Tag> control_;
};

// The price line right above the Price field reads "Price: " (in bold with formatting tags), the
// currency symbol and the trimmed price; the symbol is what lies between.
std::optional<std::string> CurrencySymbolOfPriceLine(std::string_view block, std::size_t priceTag,
                                                     std::string_view price) {
  std::size_t lineEnd = priceTag;
  if (lineEnd > 0 && block[lineEnd - 1] == '\n') --lineEnd;
  if (lineEnd > 0 && block[lineEnd - 1] == '\r') --lineEnd;
  if (lineEnd == priceTag) return std::nullopt;
  const std::size_t newline = lineEnd == 0 ? npos : block.rfind('\n', lineEnd - 1);
  const std::size_t lineBegin = newline == npos ? 0 : newline + 1;
  std::string_view line = block.substr(lineBegin, lineEnd - lineBegin);
  constexpr std::string_view kBold = "<b>Price: ", kBoldEnd = "</b>", kPlain = "Price: ";
  if (line.starts_with(kBold) && line.ends_with(kBoldEnd)) {
    line = line.substr(kBold.size(), line.size() - kBold.size() - kBoldEnd.size());
  } else if (line.starts_with(kPlain)) {
    line.remove_prefix(kPlain.size());
  } else {
    return std::nullopt;
  }
  price = TrimBlanks(price);
  if (!line.ends_with(price)) return std::nullopt;
  return std::string(line.substr(0, line.size() - price.size()));
}

}  // namespace

std::string GetFieldValue(std::string_view html, std::string_view name) {
  const auto tag = FindField(html, name);
  return tag ? Decoded(html::AttributeValue(tag->text, "value")) : std::string();
}

std::string GetFieldType(std::string_view html, std::string_view name) {
  const auto tag = FindField(html, name);
  const auto type = tag ? html::AttributeValue(tag->text, "type") : std::nullopt;
  return type ? std::string(*type) : std::string();
}

void ReadFormBlock(std::string_view block, std::string_view openingTag, WizardModel& model) {
  WizardFields& fields = model.fields;
  const BlockFields found(block);

  // The wizard's text boxes take the value of the field of their own name, when there is one.
  const std::pair<std::string_view, std::string*> textBoxes[] = {
      {"Item", &fields.Item},     {"Qty", &fields.Qty},       {"Price", &fields.Price},
      {"PartNo", &fields.PartNo}, {"Weight", &fields.Weight}, {"URL", &fields.URL},
      {"Shipping", &fields.Shipping}, {"SendTo", &fields.SendTo}, {"AccountingCategory", &fields.AccountingCategory}};
  for (const auto& [name, box] : textBoxes)
    if (std::string value = found.Value(name); !value.empty()) *box = std::move(value);

  // The drop-down quantity shape carries its whole list in QtyDrop.
  if (const auto list = found.Attribute("QtyDrop", "value")) {
    fields.Qty = DecodeCharRefs(*list);
    fields.chkQtyDrop = true;
  }
  if (const auto type = found.Attribute("Qty", "type"); type && *type == "hidden") fields.HideQty = true;

  fields.bwImageInput = found.Value("Image");

  if (const auto& control = found.control()) {
    const bool picture = IEquals(html::AttributeValue(control->text, "type").value_or(""), "image");
    if (picture) fields.txtImage = Decoded(html::AttributeValue(control->text, "src"));
    fields.bwAddItemText = Decoded(html::AttributeValue(control->text, picture ? "alt" : "value"));
  }

  if (const auto target = html::AttributeValue(openingTag, "target")) fields.bwTarget = DecodeCharRefs(*target);

  if (const html::Tag* price = found.Find("Price"))
    if (auto symbol = CurrencySymbolOfPriceLine(block, price->begin, fields.Price)) fields.CurrencySymbol = *symbol;

  if (const std::string discount = found.Value("discount"); !discount.empty())
    fields.discountRows = ParseDiscountText(discount);

  // Options are numbered 1 to 20; a number the generators skipped (an option without a name or
  // type) does not end the list.
  for (std::size_t n = 1; n <= kMaxOptions; ++n) {
    const std::string field = found.Value("t" + std::to_string(n));
    if (field.empty()) continue;
    OptionTypeClass option = encoding::OptionOfTypeField(field);
    if (FindOption(*model.colOptions, option.OptionName)) continue;  // names are unique in the wizard
    model.colOptions->push_back(std::move(option));
  }
}

bool ShowsPriceChanges(std::string_view block, const WizardModel& model) {
  const PriceLabels shown{true, model.fields.CurrencySymbol};
  for (const OptionTypeClass& option : *model.colOptions) {
    const auto kind = KindOfType(option.OptionType);
    if (kind != OptionKind::DropDown && kind != OptionKind::Radio) continue;
    for (const std::string_view entry : ValueEntries(option.OptionValue)) {
      const std::string suffix = PriceLabelSuffix(entry, shown);
      if (suffix.empty()) continue;
      // The visible label follows the choice's tag, as written: not escaped.
      return block.find(">" + std::string(EntryLabel(entry)) + suffix) != npos;
    }
  }
  return false;
}

void ReadItemBlockFieldSet(std::string_view block, WizardModel& model) {
  const BlockFields found(block);
  PresenceFlags& presence = model.presence;
  const std::pair<std::string_view, bool*> optional[] = {
      {"Weight", &presence.blnHasWeight},   {"Shipping", &presence.blnHasShipping},
      {"url", &presence.blnHasLinkToURL},   {"SendTo", &presence.blnHasSendTo},
      {"Image", &presence.blnHasImageInput}, {"AccountingCategory", &presence.blnHasAccCatagory},
      {"discount", &presence.blnHasDiscount}};
  for (const auto& [name, flag] : optional)
    if (found.Find(name)) *flag = true;
  for (std::size_t n = kMaxOptions; n > 0; --n) {
    const std::string number = std::to_string(n);
    if (found.Find("p" + number) || found.Find("t" + number)) {
      model.intMaxOptions = std::max(model.intMaxOptions, static_cast<int>(n));
      break;
    }
  }
}

namespace {

// The page holds markers of earlier readings (a wizard closed without inserting, in an older
// version): the one pasted now is found with a second, unique text pasted right behind it, which
// is taken out again at once.
std::size_t PastedMarkerIndex(Host& host, std::string_view marker, const std::vector<std::size_t>& markers) {
  std::string body = host.BodyHTML();
  std::string probe;
  for (int n = 0; probe.empty() || body.find(probe) != npos; ++n) probe = "<!--vendix-cursor-" + std::to_string(n) + "-->";
  host.PasteAtCursor(probe);
  body = host.BodyHTML();
  const std::size_t at = body.find(probe);
  if (at == npos) return 0;
  body.erase(at, probe.size());
  host.SetBodyHTML(body);
  // The pasted marker is the last one that ends at the probe.
  std::size_t index = 0;
  for (std::size_t i = 0; i < markers.size(); ++i)
    if (markers[i] + marker.size() <= at) index = i;
  return index;
}

}  // namespace

ReadResult ReadProductForm(Host& host, PageState& state, WizardModel& model, UserMessages& messages,
                           std::string_view hostName, PageEncoding encoding) {
  state = PageState{};
  if (!CheckHost(host, messages, hostName, HostCheck::Read)) return {};
  if (host.ViewMode() != 1) host.SetViewMode(1);

  state.strMarker = std::string(MarkerForVersion(host.Version()));
  host.PasteAtCursor(state.strMarker);
  state.body = host.BodyHTML();
  // Markers left in the page by earlier readings go from the saved body too.
  const std::vector<std::size_t> markers = EraseAll(state.body, state.strMarker);
  if (markers.empty()) {
    state.body.clear();
    return {};
  }
  const std::size_t ours = markers.size() == 1 ? 0 : PastedMarkerIndex(host, state.strMarker, markers);
  state.pageMarkerPos = markers[ours];
  state.markerPos = markers[ours] - ours * state.strMarker.size();

  const PageCut cut = LocateCut(state.body, state.markerPos);
  state.beforeEnd = cut.beforeEnd;
  state.afterBegin = cut.afterBegin;
  state.formEnd = cut.formEnd;
  if (cut.kind == PageCut::Kind::AtCursor) return {};

  state.blnFormRead = true;
  state.blnMultiItem = cut.kind == PageCut::Kind::ItemBlock;
  state.blnLastItem = state.blnMultiItem && cut.lastItem;
  const std::string_view body = state.body;
  const std::string_view rawBlock = body.substr(cut.beforeEnd, cut.afterBegin - cut.beforeEnd);
  const std::string_view rawTag = body.substr(cut.tagBegin, cut.tagEnd - cut.tagBegin);
  // Decoded before character references are resolved: "&#233;" and a raw byte 0xE9 of a
  // Windows-1252 page both read as "é".
  const std::string block = DecodePageText(rawBlock, encoding);
  ReadFormBlock(block, DecodePageText(rawTag, encoding), model);
  if (state.blnMultiItem) ReadItemBlockFieldSet(block, model);
  ReadResult result{state.blnMultiItem};
  result.priceChangesShown = ShowsPriceChanges(block, model);
  result.invalidBytes = encoding == PageEncoding::Utf8 && (!IsValidUtf8(rawBlock) || !IsValidUtf8(rawTag));
  return result;
}

}  // namespace vendix
