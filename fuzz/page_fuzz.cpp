// The page engine and the texts around it, under properties rather than "no crash". The low two
// bits of the first byte choose what the rest of the input drives:
//   0  a page and a cursor: reading, inserting and closing keep every byte they should, and so do
//      removing and moving its product forms;
//   1  a product within the editors' rules, put into a page, is read back to the same product;
//   2  the option value grammar as the editor and the reader see it; ReplaceAll and the template fill;
//   3  decoding then encoding a Windows-1252 or UTF-8 page's text gives back its bytes.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "generate/product_forms.h"
#include "generate/template_fill.h"
#include "generate/text_helpers.h"
#include "host/block_place.h"
#include "host/form_index.h"
#include "host/form_moves.h"
#include "host/form_reader.h"
#include "host/html_scan.h"
#include "text/page_encoding.h"
#include "host/page_insert.h"
#include "host/text_page.h"
#include "model/ascii_text.h"
#include "model/discount.h"
#include "model/field_rules.h"
#include "model/option_editing.h"
#include "model/option_value.h"
#include "model/product_checks.h"

namespace vendix::fuzz {
namespace {

class NoMessages final : public UserMessages {
 public:
  void Show(std::string_view, std::string_view) override {}
};

// Lines of the input, then whatever follows the first empty line after them as raw bytes.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  /// The next line (without its LF); an empty text at the end.
  std::string Next() {
    const std::size_t end = rest_.find('\n');
    std::string line(rest_.substr(0, end));
    rest_ = end == npos ? std::string_view() : rest_.substr(end + 1);
    return line;
  }
  bool AtEnd() const { return rest_.empty(); }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

std::size_t Seed(const uint8_t* data) { return data[0] | (data[1] << 8); }

// The page's body with every byte outside it as it was: `after` is the new page.
void CheckOutsideBody(const TextPage& before, const std::string& after) {
  const std::string& old = before.bytes();
  const std::size_t tail = old.size() - before.bodyEnd();
  VENDIX_FUZZ_CHECK(after.size() >= before.bodyBegin() + tail, "an insertion keeps the bytes around the body");
  VENDIX_FUZZ_CHECK(after.compare(0, before.bodyBegin(), old, 0, before.bodyBegin()) == 0,
                    "an insertion keeps the bytes before the body");
  VENDIX_FUZZ_CHECK(after.compare(after.size() - tail, tail, old, before.bodyEnd(), tail) == 0,
                    "an insertion keeps the bytes after the body");
}

// Where two texts that should be equal part, printed before a property fails.
bool SameOrReport(std::string_view expected, std::string_view actual) {
  if (expected == actual) return true;
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t from = at < 80 ? 0 : at - 80;
  std::fprintf(stderr, "differ at byte %zu\n--- expected\n%.*s\n--- actual\n%.*s\n", at,
               static_cast<int>(std::min<std::size_t>(expected.size() - from, 240)), expected.data() + from,
               static_cast<int>(std::min<std::size_t>(actual.size() - from, 240)), actual.data() + from);
  return false;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Reading at a cursor, inserting twice and closing, on any page.
// Places for a new product lie in the page; removing or moving a product form keeps the rest.
void ProductPlaces(std::string_view page) {
  VENDIX_FUZZ_CHECK(DefaultProductPlace(page).offset <= page.size(), "the default place lies in the page");
  for (const char* tag : {"p", "td", "li", "body", "form"})
    for (const PlaceSide side : {PlaceSide::Before, PlaceSide::After})
      if (const auto place = PlaceAtElement(page, {tag, 0}, side))
        VENDIX_FUZZ_CHECK(place->offset <= page.size(), "a clicked block's place lies in the page");
  const auto forms = html::FormSpans(page);
  for (std::size_t i = 0; i < std::min<std::size_t>(forms.size(), 4); ++i) {
    if (const auto removal = RemoveForm(page, int(i)))
      VENDIX_FUZZ_CHECK(removal->begin <= forms[i].begin && forms[i].tagEnd <= removal->end && removal->end <= page.size(),
                        "removing a form takes its start tag and stays in the page");
    for (const MoveDirection direction : {MoveDirection::Up, MoveDirection::Down}) {
      const auto move = MoveForm(page, int(i), direction);
      if (!move) continue;
      VENDIX_FUZZ_CHECK(move->begin <= move->end && move->end <= page.size(), "a move stays in the page");
      std::string before(page.substr(move->begin, move->end - move->begin));
      std::string after = move->text;
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      VENDIX_FUZZ_CHECK(before == after, "a move keeps every byte it moves");
      const std::string moved = std::string(page.substr(0, move->begin)) + move->text + std::string(page.substr(move->end));
      const std::string_view tag = page.substr(forms[i].begin, forms[i].tagEnd - forms[i].begin);
      VENDIX_FUZZ_CHECK(moved.compare(move->cursor, tag.size(), tag) == 0, "the cursor follows the moved form");
    }
  }
}

void ReadAndInsert(const uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::size_t cursorSeed = (data[0] >> 2) | (data[1] << 6);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  ProductPlaces(bytes);
  NoMessages messages;
  const UsMoneyFormat money;

  TextPage original(bytes);
  const std::size_t span = original.bodyEnd() - original.bodyBegin() + 1;
  TextPage page = original;
  if (!page.SetCursor(original.bodyBegin() + cursorSeed % span)) return;
  const std::size_t cursor = page.cursor() - original.bodyBegin();
  PageState state;
  WizardModel model;
  model.Load();
  const auto read = ReadProductForm(page, state, model, messages, "Title");
  // Closing without an insertion gives back the page as it was.
  {
    TextPage closed = page;
    PageState closing = state;
    RemoveMarker(closed, closing);
    VENDIX_FUZZ_CHECK(closed.bytes() == bytes, "closing without an insertion gives back the page");
  }
  if (!state.markerFound()) return;

  const std::string& body = state.body;
  VENDIX_FUZZ_CHECK(state.beforeEnd <= state.afterBegin && state.afterBegin <= body.size(),
                    "the replaced range lies inside the body");
  if (bytes.find(state.strMarker) == npos) {
    VENDIX_FUZZ_CHECK(body == original.BodyHTML(), "the saved body is the page's body");
    VENDIX_FUZZ_CHECK(state.markerPos == cursor, "the marker stands at the cursor");
  }
  // The range holds the cursor, give or take the line ends (and a block separator "<P>") that stay
  // around the part an insertion replaces.
  std::size_t low = state.beforeEnd, high = state.afterBegin;
  while (low > 0 && IsLineBreak(body[low - 1])) --low;
  while (true) {
    while (high < body.size() && IsLineBreak(body[high])) ++high;
    if (high + 3 <= body.size() && IEquals(std::string_view(body).substr(high, 3), "<p>")) {
      high += 3;
      continue;
    }
    break;
  }
  // An editor never puts its cursor inside a comment; one inside an item comment's own text counts
  // for the block before it.
  const std::size_t comment = state.markerPos == 0 ? npos : body.rfind("<!--", state.markerPos - 1);
  const std::size_t commentEnd = comment == npos ? npos : body.find("-->", comment + 4);
  const bool inComment = comment != npos && (commentEnd == npos || commentEnd + 3 > state.markerPos);
  // A cursor in a multi-item form before its first item comment stands for the first block.
  const bool beforeFirstBlock = state.blnMultiItem && state.markerPos < low &&
                                IFind(body, "<!--item", state.markerPos) == state.beforeEnd &&
                                html::FindTag(body, "</form", state.markerPos, state.beforeEnd) == npos;
  if (state.blnFormRead && !inComment && !beforeFirstBlock) {
    VENDIX_FUZZ_CHECK(low <= state.markerPos && state.markerPos <= high, "the replaced range holds the cursor");
  } else if (!state.blnFormRead) {
    VENDIX_FUZZ_CHECK(state.beforeEnd == state.markerPos && state.afterBegin == state.markerPos,
                      "outside a product form the insertion goes at the cursor");
  }

  CurrentSettings settings;
  settings.ClientCode = "test";
  settings.MultiItemChoice = read.switchToMultiItem ? 1 : 0;
  ProcessStep(model, 2, MakeFormOptions(settings, model.fields), money);
  const std::string html = model.fields.HTMLCode;
  const std::string savedBody = body;
  const PageState savedState = state;

  VENDIX_FUZZ_CHECK(InsertHTML(page, state, html, messages, "Title"), "the insertion succeeds");
  const std::string once = page.bytes();
  CheckOutsideBody(original, once);
  const std::string newBody = page.BodyHTML();
  const bool productForm = savedState.blnFormRead && IFind(html, "-additem") != npos;
  if (productForm) {
    const std::string_view kept = savedBody;
    const std::size_t tail = kept.size() - savedState.afterBegin;
    VENDIX_FUZZ_CHECK(newBody.size() >= savedState.beforeEnd + tail &&
                          newBody.compare(0, savedState.beforeEnd, kept.substr(0, savedState.beforeEnd)) == 0 &&
                          newBody.compare(newBody.size() - tail, tail, kept.substr(savedState.afterBegin)) == 0,
                      "a product form changes nothing outside the replaced range");
  }
  VENDIX_FUZZ_CHECK(state.body == savedBody, "an insertion leaves the saved body for the next one");

  // The same HTML again in the same launch replaces the first insertion.
  VENDIX_FUZZ_CHECK(InsertHTML(page, state, html, messages, "Title"), "the second insertion succeeds");
  VENDIX_FUZZ_CHECK(page.bytes() == once, "inserting the same HTML twice equals inserting it once");

  // A cart snippet goes after the read form, or at the cursor; nothing else changes.
  const std::string snippet = "<a href=\"/cgi-bin/vendix.exe/test-ItemList\">View</a>";
  if (savedBody.find(savedState.strMarker) == npos && snippet.find(savedState.strMarker) == npos) {
    VENDIX_FUZZ_CHECK(InsertHTML(page, state, snippet, messages, "Title"), "a snippet insertion succeeds");
    const std::size_t at = savedState.blnFormRead ? savedState.formEnd : savedState.markerPos;
    VENDIX_FUZZ_CHECK(page.BodyHTML() == savedBody.substr(0, at) + snippet + savedBody.substr(at),
                      "a snippet goes after the read form or at the cursor, nothing else changes");
  }
}

// Texts are written as typed into the visible part of a form, so they are HTML there. Simple
// text markup (<i>, </b>, a lone "<" before a blank) keeps the form as it is; any other tag, a tag
// left open, a comment or the cursor marker makes a different page structure for every reader (a
// browser included), and such products cannot come back from the page unchanged.
bool OutsideTheWizardsTexts(std::string_view text) {
  if (IContains(text, "m4r8k2e51906")) return true;
  for (std::size_t lt = text.find('<'); lt != npos; lt = text.find('<', lt + 1)) {
    std::size_t i = lt + 1;
    if (i < text.size() && text[i] == '/') ++i;
    const std::size_t nameBegin = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    const std::string_view name = text.substr(nameBegin, i - nameBegin);
    const bool markupStart = i > lt + 1 || (i < text.size() && (text[i] == '!' || text[i] == '?'));
    if (!markupStart) continue;
    if (i >= text.size() || text[i] != '>') return true;
    bool simple = false;
    for (std::string_view allowed : {"b", "i", "u", "em", "strong", "small", "big", "sup", "sub", "br"})
      simple = simple || IEquals(name, allowed);
    if (!simple) return true;
  }
  return false;
}

// A multi-line box's size goes unquoted into its tag: only numbers keep the tag whole.
bool UnquotableSize(const OptionTypeClass& option) {
  if (KindOfType(option.OptionType) != OptionKind::MultiLine) return false;
  return option.OptionValue.find_first_not_of("0123456789;") != npos;
}

// A product from the input, generated, put into a page at a chosen point and read back.
void ProductRoundTrip(const uint8_t* data, std::size_t size) {
  if (size < 6) return;
  const uint8_t flags = data[1];
  const std::size_t cursorSeed = Seed(data + 2);
  const std::size_t pointSeed = Seed(data + 4);
  Lines lines(std::string_view(reinterpret_cast<const char*>(data) + 6, size - 6));

  WizardModel model;
  model.Load();
  WizardFields& f = model.fields;
  f.Item = lines.Next();
  f.Price = lines.Next();
  f.Qty = lines.Next();
  f.CurrencySymbol = lines.Next();
  f.PartNo = lines.Next();
  f.Weight = lines.Next();
  f.Shipping = lines.Next();
  f.URL = lines.Next();
  f.SendTo = lines.Next();
  f.bwImageInput = lines.Next();
  f.AccountingCategory = lines.Next();
  f.bwAddItemText = lines.Next();
  f.txtImage = lines.Next();
  f.discountRows = ParseDiscountText(lines.Next());
  f.bwTarget = lines.Next();
  f.HideQty = flags & 4;
  f.chkQtyDrop = flags & 8;
  CurrentSettings settings;
  settings.ClientCode = lines.Next();
  if (std::string cgi = lines.Next(); !cgi.empty()) settings.LastCGIDir = cgi;
  settings.IncludeFormat = flags & 1;
  settings.MultiItemChoice = (flags & 2) ? 1 : 0;
  // Options, one a line: a type digit (0 to 5; anything else is no type), the name, a tab, the value.
  for (std::string line = lines.Next(); !line.empty() && model.colOptions->size() < kMaxOptions; line = lines.Next()) {
    OptionTypeClass option;
    const char type = line.front();
    option.OptionType = type >= '0' && type <= '5' ? std::string(kOptionTypeNames[type - '0']) : std::string();
    const std::string_view rest = std::string_view(line).substr(1);
    const std::size_t tab = rest.find('\t');
    option.OptionName = std::string(rest.substr(0, tab));
    if (tab != npos) option.OptionValue = std::string(rest.substr(tab + 1));
    model.colOptions->push_back(std::move(option));
  }
  const std::string surroundings(lines.Rest());
  // An option without a name or a type writes nothing, so nothing of it can come back; the
  // options after it close the gap in the numbers when read.
  for (const OptionTypeClass& option : *model.colOptions)
    if (option.OptionName.empty() || option.OptionType.empty() || UnquotableSize(option)) return;
  // The wizard's fields hold UTF-8 text only.
  if (!IsValidUtf8(std::string_view(reinterpret_cast<const char*>(data) + 6, size - 6 - surroundings.size()))) return;

  const UsMoneyFormat money;
  const PlainNumberTest numbers;
  ProcessStep(model, 2, MakeFormOptions(settings, f), money);
  const std::string html = f.HTMLCode;
  if (!CheckProducts(model.colItems, numbers).empty()) return;  // the editors would not let it through
  if (IFind(html, "<form") == npos) return;  // a required field is blank: a message, no form
  // A text's line break in the visible part lies between the HTML's lines and takes the page's
  // line end like the generators' own: such a product cannot come back from the page unchanged.
  if (WithHtmlLineEnds(html, LineEnd::CrLf) != html) return;
  for (const std::string* text : {&f.Item, &f.Price, &f.Qty, &f.CurrencySymbol, &f.PartNo, &f.Weight, &f.Shipping, &f.URL,
                                  &f.SendTo, &f.bwImageInput, &f.AccountingCategory, &f.bwAddItemText, &f.txtImage,
                                  &f.bwTarget, &settings.ClientCode, &settings.LastCGIDir})
    if (OutsideTheWizardsTexts(*text)) return;
  for (const OptionTypeClass& option : *model.colOptions)
    if (OutsideTheWizardsTexts(option.OptionName) || OutsideTheWizardsTexts(option.OptionValue)) return;

  // Markers that earlier readings left in a page go with the first insertion.
  if (IContains(surroundings, "m4r8k2e51906")) return;
  const TextPage host(surroundings);
  const std::size_t point = host.bodyBegin() + pointSeed % (host.bodyEnd() - host.bodyBegin() + 1);
  // The wizard's cursor stands in text, never inside a tag.
  const std::size_t lastOpen = point == 0 ? npos : surroundings.rfind('<', point - 1);
  const std::size_t lastClose = point == 0 ? npos : surroundings.rfind('>', point - 1);
  if (lastOpen != npos && (lastClose == npos || lastClose < lastOpen)) return;
  const std::string page = surroundings.substr(0, point) + html + surroundings.substr(point);
  const std::size_t contentBegin = point + html.find('>') + 1;
  const std::size_t endTag = point + html.rfind("</form>");
  TextPage target(page);
  // A page whose body tag never closes (a quote left open) takes the form into that tag.
  if (target.bodyBegin() > point || target.bodyEnd() < point + html.size()) return;
  VENDIX_FUZZ_CHECK(target.SetCursor(contentBegin + cursorSeed % (endTag - contentBegin + 1)),
                    "a cursor inside the inserted form lies in the body");
  PageState state;
  WizardModel reading;
  reading.Load();
  NoMessages messages;
  const auto read = ReadProductForm(target, state, reading, messages, "Title");
  VENDIX_FUZZ_CHECK(state.blnFormRead, "the form at the cursor is read");
  VENDIX_FUZZ_CHECK(!read.switchToMultiItem, "one product's form is read as one product");
  ProcessStep(reading, 2, MakeFormOptions(settings, reading.fields), money);
  VENDIX_FUZZ_CHECK(SameOrReport(html, reading.fields.HTMLCode), "generate(read(generate(P))) == generate(P)");
  VENDIX_FUZZ_CHECK(InsertHTML(target, state, reading.fields.HTMLCode, messages, "Title"),
                    "the form read back is inserted");
  VENDIX_FUZZ_CHECK(SameOrReport(page, target.bytes()), "the form read back and inserted again gives back the page");
}

std::string NaiveReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (i + search.size() <= text.size() && IEquals(text.substr(i, search.size()), search)) {
      out += replacement;
      i += search.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The option value grammar, ReplaceAll and the template fill.
void GrammarAndTemplate(const uint8_t* data, std::size_t size) {
  Lines lines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string name = lines.Next();
  const std::string typeDigit = lines.Next();
  const std::string valueList = lines.Next();
  OptionValueInput input;
  input.value = lines.Next();
  input.partNo = lines.Next();
  input.price = lines.Next();
  input.weight = lines.Next();
  const std::string search = lines.Next();
  const std::string replacement = lines.Next();
  const std::string templateText(lines.Rest());

  // One entry as the option value dialog builds it reads back, in the editor and in the generators.
  const PlainNumberTest numbers;
  if (!CheckValueInput(input) && PassesCheckNumeric(input.price, numbers) && PassesCheckNumeric(input.weight, numbers)) {
    const std::string entry = BuildEntry(input.value, input.partNo, input.price, input.weight);
    const OptionValueInput back = InputFromEntry(entry);
    VENDIX_FUZZ_CHECK(back.value == input.value && back.partNo == input.partNo && back.price == input.price &&
                          back.weight == input.weight,
                      "an entry the dialog builds reads back into the dialog's fields");
    VENDIX_FUZZ_CHECK(EntryLabel(entry) == input.value, "the generators' label is the dialog's value");
  }

  // A value list the editor accepts: the editor and the generators cut it into the same entries
  // with the same labels, and the reader gets the option back from the form.
  if (CheckValueList(valueList).empty()) {
    if (!valueList.empty()) {
      const auto editor = ValueEntries(valueList);
      const auto generators = SplitKeepEmpty(valueList, ';');
      VENDIX_FUZZ_CHECK(editor == generators, "the editor and the generators cut a value list alike");
      for (std::string_view entry : editor)
        VENDIX_FUZZ_CHECK(InputFromEntry(entry).value == EntryLabel(entry), "one label per entry");
    }
    OptionTypeClass option;
    option.OptionName = name;
    option.OptionValue = valueList;
    option.OptionType = !typeDigit.empty() && typeDigit[0] >= '0' && typeDigit[0] <= '5'
                            ? std::string(kOptionTypeNames[typeDigit[0] - '0'])
                            : std::string("Drop Down List");
    const OptionList options = {option};
    if (!name.empty() && CheckOption(options, 0).empty() && IsValidUtf8(name) && IsValidUtf8(valueList) &&
        !UnquotableSize(option) &&
        !OutsideTheWizardsTexts(name) && !OutsideTheWizardsTexts(valueList)) {
      auto item = std::make_shared<ItemClass>();
      item->ItemName = "Item";
      item->Price = "1";
      item->Qty = "1";
      item->mcolOptions = std::make_shared<OptionList>(options);
      FormOptions formOptions;
      formOptions.clientCode = "test";
      const UsMoneyFormat money;
      const std::string html = MakeSingleItemForm({item}, formOptions, money);
      WizardModel model;
      model.Load();
      ReadFormBlock(html, std::string_view(html).substr(0, html.find('>') + 1), model);
      VENDIX_FUZZ_CHECK(model.colOptions->size() == 1, "the reader finds the option's type field");
      // A multi-line box without a size reads back with the size its type field gives the cart.
      item->mcolOptions = model.colOptions;
      VENDIX_FUZZ_CHECK(SameOrReport(html, MakeSingleItemForm({item}, formOptions, money)),
                        "the option read back from its type field writes the same fields");
    }
  }

  // ReplaceAll's fast search finds what a plain left-to-right scan finds.
  VENDIX_FUZZ_CHECK(ReplaceAll(templateText, search, replacement) == NaiveReplaceAll(templateText, search, replacement),
                    "ReplaceAll equals a plain scan");

  // The template fill: a template without placeholders keeps every byte but the empty lines it
  // takes out; with any product texts, the fill never leaves a known placeholder that the
  // template held where neither the template nor the texts could have made a new one.
  ItemClass item;
  item.ItemName = search;
  item.PartNo = replacement;
  item.Price = input.price;
  item.Qty = input.value;
  item.CurrSymbol = "$";
  item.mcolOptions = std::make_shared<OptionList>(OptionList{{name, valueList, "Drop Down List"}});
  FormOptions formOptions;
  const std::string filled = FillTemplateText(templateText, item, formOptions);
  if (IFind(templateText, "<!") == npos && templateText.find("\r\n\r\n") == npos)
    VENDIX_FUZZ_CHECK(filled == templateText, "a template without placeholders stays as it is");
}

// Decoding then encoding gives back the bytes, for Windows-1252 always and for valid UTF-8.
void EncodingRoundTrip(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string fromCp1252 = DecodePageText(bytes, PageEncoding::Windows1252);
  VENDIX_FUZZ_CHECK(IsValidUtf8(fromCp1252), "a Windows-1252 page decodes to valid UTF-8");
  VENDIX_FUZZ_CHECK(EncodePageText(fromCp1252, PageEncoding::Windows1252) == bytes,
                    "a Windows-1252 page decoded and encoded again is the same bytes");
  if (IsValidUtf8(bytes)) {
    VENDIX_FUZZ_CHECK(EncodePageText(DecodePageText(bytes, PageEncoding::Utf8), PageEncoding::Utf8) == bytes,
                      "a UTF-8 page decoded and encoded again is the same bytes");
  }
  const DetectedEncoding detected = DetectPageEncoding(bytes);
  const std::string_view text = bytes.substr(detected.bomSize);
  if (detected.encoding == PageEncoding::Windows1252 || (detected.encoding == PageEncoding::Utf8 && IsValidUtf8(text)))
    VENDIX_FUZZ_CHECK(EncodePageText(DecodePageText(text, detected.encoding), detected.encoding) == text,
                      "a page decoded and encoded in the encoding it declares is the same bytes");
  if (detected.encoding == PageEncoding::Unknown)
    VENDIX_FUZZ_CHECK(!std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                      "only pure ASCII pages are of unknown encoding");
}

}  // namespace
}  // namespace vendix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vendix::fuzz;
  if (size < 1 || size > kMaxInput) return 0;
  switch (data[0] & 3) {
    case 0: ReadAndInsert(data, size); break;
    case 1: ProductRoundTrip(data, size); break;
    case 2: GrammarAndTemplate(data, size); break;
    case 3: EncodingRoundTrip(data, size); break;
  }
  return 0;
}
