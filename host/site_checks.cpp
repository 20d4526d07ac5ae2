/*
 * Gathers, for each product found on a site's pages, the problems it shows. CheckSite first
 * replaces each product's list with its own checks: invalid UTF-8, the required-field message, and
 * the product and money checks of an item built in a WizardModel. The cross-product checks then
 * append to those lists. Products of one page and form must be adjacent, because forms are told
 * apart by comparing neighbours. Each cross-product check takes the value most forms or blocks
 * share as the norm and reports the others.
 */
#include "host/site_checks.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "generate/product_forms.h"
#include "model/ascii_text.h"
#include "model/product_checks.h"

namespace vendix {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Where(const SiteProduct& p) { return p.file + ":" + PositionText(p.product); }

// Prices that read as the same number are the same price ("12.5" and "12.50").
bool SamePrice(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a == b) return true;
  double x = 0, y = 0;
  const auto [ea, ca] = std::from_chars(a.data(), a.data() + a.size(), x);
  const auto [eb, cb] = std::from_chars(b.data(), b.data() + b.size(), y);
  // Both texts must parse entirely as numbers. "12.5" and "12.50" match, while "$12" only matches
  // the identical text.
  return ca == std::errc() && cb == std::errc() && ea == a.data() + a.size() && eb == b.data() + b.size() && x == y;
}

bool SameName(std::string_view a, std::string_view b) { return IEquals(TrimBlanks(a), TrimBlanks(b)); }

// Every form counts once: the value most forms post to is taken as the site's own.
void CheckAction(std::vector<SiteProduct>& products, std::string FormAction::*part, const char* what) {
  std::map<std::string, std::size_t> forms;
  std::vector<std::string> order;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const SiteProduct& p = products[i];
    // Only the first product of each run of one page and form is counted, so a multi-item form
    // weighs as one form.
    const bool firstOfForm = i == 0 || products[i - 1].page != p.page || products[i - 1].product.form != p.product.form;
    if (!firstOfForm) continue;
    const std::string& value = p.product.action.*part;
    if (forms[value]++ == 0) order.push_back(value);
  }
  // With one value, or none, every form agrees and nothing is reported.
  if (forms.size() < 2) return;
  std::string usual = order.front();
  for (const std::string& value : order)
    if (forms[value] > forms[usual]) usual = value;
  std::size_t total = 0;
  for (const auto& [value, count] : forms) total += count;
  // Every product whose form posts elsewhere is reported, not only the first of its form.
  for (SiteProduct& p : products) {
    const std::string& value = p.product.action.*part;
    if (value != usual)
      p.problems.push_back("posts to " + std::string(what) + " " + Quoted(value) + " where " +
                           std::to_string(forms[usual]) + " of " + std::to_string(total) + " forms post to " +
                           Quoted(usual));
  }
}

void CheckPartNumbers(std::vector<SiteProduct>& products) {
  std::map<std::string, std::vector<std::size_t>> byPartNo;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const std::string_view partNo = TrimBlanks(products[i].product.fields.PartNo);
    // Part numbers match after trimming and upper-casing, so " ab1" and "AB1" group together.
    // Blank part numbers are never compared.
    if (!partNo.empty()) byPartNo[AsciiUpperCopy(partNo)].push_back(i);
  }
  for (const auto& [partNo, group] : byPartNo) {
    if (group.size() < 2) continue;
    for (const std::size_t i : group) {
      const SiteProduct& p = products[i];
      const SiteProduct* otherName = nullptr;
      const SiteProduct* otherPrice = nullptr;
      for (const std::size_t j : group) {
        const SiteProduct& q = products[j];
        // This also skips the product itself.
        if (q.page == p.page) continue;  // only what differs from page to page
        if (!otherName && !SameName(p.product.fields.Item, q.product.fields.Item)) otherName = &q;
        if (!otherPrice && !SamePrice(p.product.fields.Price, q.product.fields.Price)) otherPrice = &q;
        // Only the first differing name and the first differing price are reported for each
        // product.
        if (otherName && otherPrice) break;
      }
      const std::string part = "part number " + Quoted(p.product.fields.PartNo);
      std::vector<std::string>& problems = products[i].problems;
      if (otherName)
        problems.push_back(part + " is named " + Quoted(otherName->product.fields.Item) + " at " + Where(*otherName));
      if (otherPrice)
        problems.push_back(part + " costs " + Quoted(otherPrice->product.fields.Price) + " at " + Where(*otherPrice));
    }
  }
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The blocks of one multi-item form are compared with the field set most of them write.
void CheckFieldSets(std::vector<SiteProduct>& products) {
  for (std::size_t begin = 0; begin < products.size();) {
    std::size_t end = begin + 1;
    // [begin, end) is one run of products sharing a page and a form.
    while (end < products.size() && products[end].page == products[begin].page &&
           products[end].product.form == products[begin].product.form)
      ++end;
    // Only item blocks of a form with more than one product are compared.
    if (products[begin].product.itemBlock && end - begin > 1) {
      std::map<std::vector<std::string>, std::size_t> counts;
      const std::vector<std::string>* usual = &products[begin].product.fieldSet;
      for (std::size_t i = begin; i < end; ++i) {
        const auto& set = products[i].product.fieldSet;
        // The usual set changes only when another's count passes it. Sets X, Y, Y end with Y,
        // while X, Y keeps X.
        if (++counts[set] > counts[*usual]) usual = &set;
      }
      const std::vector<std::string> common = *usual;
      for (std::size_t i = begin; i < end; ++i) {
        const auto& set = products[i].product.fieldSet;
        if (set == common) continue;
        std::vector<std::string> missing, extra;
        // std::set_difference needs both field sets in sorted order.
        std::set_difference(common.begin(), common.end(), set.begin(), set.end(), std::back_inserter(missing));
        std::set_difference(set.begin(), set.end(), common.begin(), common.end(), std::back_inserter(extra));
        std::string text = "this item block writes other fields than the rest of its form:";
        if (!missing.empty()) text += " lacks " + JoinNames(missing) + (extra.empty() ? "" : ";");
        if (!extra.empty()) text += " adds " + JoinNames(extra);
        products[i].problems.push_back(text);
      }
    }
    begin = end;
  }
}

std::string OptionProblem(const ProductProblem& problem) {
  // An option number of 0 gives no prefix.
  return (problem.option ? "option " + std::to_string(problem.option) + ": " : std::string()) + problem.message;
}

// A product's problems on its own, its odd money, or both: the item is made once for a site.
std::vector<std::string> OwnProblems(const ScannedProduct& product, const NumberTest& numbers, bool checks, bool money) {
  std::vector<std::string> problems;
  if (checks && product.invalidBytes) problems.push_back("the form holds bytes that are not valid UTF-8");
  WizardModel model;
  model.fields = product.fields;
  *model.colOptions = product.options;
  // The problems are judged on the item the model makes from the scanned fields and options, the
  // same item the wizard would produce.
  model.MakeItemObject(false);
  const ItemClass& item = *model.CurrentItem;
  if (checks) {
    if (const std::string message = RequiredFieldMessage(item); !message.empty()) {
      // " 2 fields have been left blank (Name and Price)   Click Back ...": the first sentence.
      problems.emplace_back(TrimBlanks(std::string_view(message).substr(0, message.find(')') + 1)));
    }
    for (const ProductProblem& problem : CheckProduct(item, 1, numbers)) problems.push_back(OptionProblem(problem));
  }
  if (money)
    for (const ProductProblem& problem : CheckMoney(item, 1, numbers)) problems.push_back(OptionProblem(problem));
  return problems;
}

}  // namespace

std::vector<std::string> CheckScannedProduct(const ScannedProduct& product, const NumberTest& numbers) {
  return OwnProblems(product, numbers, true, false);
}

std::vector<std::string> CheckScannedMoney(const ScannedProduct& product, const NumberTest& numbers) {
  return OwnProblems(product, numbers, false, true);
}

std::vector<std::string> CheckScannedProductOnSite(const ScannedProduct& product, const NumberTest& numbers) {
  return OwnProblems(product, numbers, true, true);
}

void CheckSite(std::vector<SiteProduct>& products, const NumberTest& numbers) {
  // The assignment drops any problems from an earlier run before the site-wide checks append
  // theirs.
  for (SiteProduct& p : products) p.problems = CheckScannedProductOnSite(p.product, numbers);
  CheckAction(products, &FormAction::clientCode, "client code");
  CheckAction(products, &FormAction::cgiDir, "CGI directory");
  CheckPartNumbers(products);
  CheckFieldSets(products);
}

}  // namespace vendix
