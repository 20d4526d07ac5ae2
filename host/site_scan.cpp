/*
 * Finds each product on a page by asking LocateCut what a cursor just after each form's opening
 * tag would select. For a form with several items, it also asks what a cursor at each item comment
 * would select. Each hit becomes a ScannedProduct holding its position, a fingerprint of the raw
 * bytes, and what ReadFormBlock makes of the decoded text. Searching stays inside the body, but
 * offsets, lines and columns are counted from the start of the file.
 */
#include "host/site_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "generate/html_escape.h"
#include "host/form_reader.h"
#include "host/html_scan.h"
#include "host/page_cut.h"
#include "host/text_page.h"
#include "model/ascii_text.h"

namespace vendix {

namespace {

constexpr std::string_view kItemComment = "<!--item";

// The cursor the reader takes for the block whose item comment starts at `comment`: just after
// the comment, which is inside the block whatever comes next.
std::size_t CursorInBlock(std::string_view body, std::size_t comment, std::size_t limit) {
  // If the comment's "-->" is missing or ends past `limit`, the form's end, the cursor stays just
  // after "<!--item". Example: a comment at 100 with "-->" at 120 and limit 500 gives cursor 123.
  const std::size_t close = body.find("-->", comment + kItemComment.size());
  return close == npos || close + 3 > limit ? comment + kItemComment.size() : close + 3;
}

// Any tag with a name attribute counts, not only inputs. Upper-casing before the set merges "Qty"
// and "QTY" into one "QTY", and the set yields the names sorted.
std::vector<std::string> FieldSetOf(std::string_view block) {
  std::set<std::string> names;
  for (auto tag = html::NextTag(block, 0); tag; tag = html::NextTag(block, tag->end))
    if (const auto name = html::AttributeValue(tag->text, "name")) names.insert(AsciiUpperCopy(*name));
  return {names.begin(), names.end()};
}

}  // namespace

FormAction ParseFormAction(std::string_view openingTag) {
  FormAction action;
  const std::string address = DecodeCharRefs(html::AttributeValue(openingTag, "action").value_or(""));
  const std::size_t program = IFind(address, "vendix.exe/");
  if (program == npos) return action;
  action.cgiDir = address.substr(0, program);
  const std::size_t codeBegin = program + std::string_view("vendix.exe/").size();
  const std::size_t command = IRFind(address, "-additem");
  action.clientCode = address.substr(codeBegin, command == npos || command < codeBegin ? npos : command - codeBegin);
  return action;
}

std::string FormFingerprint(std::string_view openingTag, std::string_view block) {
  // 64-bit FNV-1a: it only has to notice that a form changed, not withstand an attacker.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::string_view text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  };
  add(openingTag);
  // A zero byte between tag and block means text moved across that boundary still changes the
  // result.
  add(std::string_view("\0", 1));
  add(block);
  char text[17];
  // The buffer holds 16 zero-padded hex digits plus the terminator.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string PositionText(const ScannedProduct& product) {
  return std::to_string(product.line) + ":" + std::to_string(product.column);
}

std::vector<ScannedProduct> ScanPage(std::string bytes, PageEncoding encoding) {
  const TextPage page(std::move(bytes));
  const std::string_view file = page.bytes();
  const std::string_view body = file.substr(page.bodyBegin(), page.bodyEnd() - page.bodyBegin());
  std::vector<ScannedProduct> products;
  std::size_t form = 0;
  // Line numbers are counted once, forward, as the products are found.
  std::size_t countedTo = 0, line = 1;
  // Newlines are counted only from the previous product's offset, so this relies on offsets never
  // decreasing between calls. Column example: offset 10 with the previous newline at 6 gives
  // column 10 - 7 + 1 = 4, and offset 0 gives column 1.
  auto add = [&](std::size_t cursor, const PageCut& cut) {
    ScannedProduct product;
    product.offset = page.bodyBegin() + cursor;
    line += static_cast<std::size_t>(std::count(file.begin() + countedTo, file.begin() + product.offset, '\n'));
    countedTo = product.offset;
    const std::size_t newline = product.offset == 0 ? npos : file.rfind('\n', product.offset - 1);
    product.line = line;
    product.column = product.offset - (newline == npos ? 0 : newline + 1) + 1;
    product.form = form;
    product.itemBlock = cut.kind == PageCut::Kind::ItemBlock;
    const std::string_view rawTag = body.substr(cut.tagBegin, cut.tagEnd - cut.tagBegin);
    const std::string_view rawBlock = body.substr(cut.beforeEnd, cut.afterBegin - cut.beforeEnd);
    product.fingerprint = FormFingerprint(rawTag, rawBlock);
    // Validity is judged on the raw bytes, and only for UTF-8 pages.
    product.invalidBytes = encoding == PageEncoding::Utf8 && (!IsValidUtf8(rawTag) || !IsValidUtf8(rawBlock));
    // As the reader does: the form's text decoded, then its fields read.
    const std::string tag = DecodePageText(rawTag, encoding);
    const std::string block = DecodePageText(rawBlock, encoding);
    product.action = ParseFormAction(tag);
    WizardModel model;
    ReadFormBlock(block, tag, model);
    product.fields = std::move(model.fields);
    product.options = std::move(*model.colOptions);
    product.fieldSet = FieldSetOf(block);
    products.push_back(std::move(product));
  };

  for (std::size_t at = html::FindTag(body, "<form"); at != npos; at = html::FindTag(body, "<form", at + 1)) {
    const std::size_t tagEnd = html::TagEnd(body, at);
    // An opening tag that never closes ends the scan of the page.
    if (tagEnd == npos) break;
    // The reader decides, for a cursor right after the opening tag, whether this is a product form.
    const PageCut cut = LocateCut(body, tagEnd);
    // Skipped forms neither advance `form` nor move `at` past their content.
    if (cut.kind == PageCut::Kind::AtCursor || cut.tagBegin != at) continue;
    if (cut.kind == PageCut::Kind::FormContent) {
      add(cut.beforeEnd, cut);
    } else {
      // Without an end tag, endTag is npos and the item comments are looked for to the end of the
      // body.
      const std::size_t endTag = html::FindTag(body, "</form", tagEnd);
      const std::string_view inForm = body.substr(0, endTag);
      for (std::size_t comment = IFind(inForm, kItemComment, tagEnd); comment != npos;
           comment = IFind(inForm, kItemComment, comment + kItemComment.size())) {
        const std::size_t cursor = CursorInBlock(body, comment, endTag);
        add(cursor, LocateCut(body, cursor));
      }
    }
    ++form;
    // The next search starts at formEnd, so form tags nested in this form are not scanned again.
    // max keeps `at` from moving backwards.
    at = std::max(at, cut.formEnd - 1);
  }
  return products;
}

}  // namespace vendix
