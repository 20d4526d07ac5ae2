// Property tests over random products and pages: a form this program wrote, read back at any
// cursor inside it and written again, is the same form; an insertion changes nothing outside the
// part it replaces, whatever other forms the page holds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generate/cart_snippets.h"
#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/form_reader.h"
#include "host/page_insert.h"
#include "model/platform.h"
#include "page_test_support.h"

namespace vendix {
namespace {

using testing::Launch;
using testing::PageAt;

constexpr int kRuns = 300;

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[Below(from.size())];
  }
  std::string Pick(std::initializer_list<const char*> from) { return *(from.begin() + Below(from.size())); }

 private:
  std::mt19937 engine_;
};

// Values the wizard accepts, with the characters that need escaping between quotes.
WizardFields RandomProductFields(Random& r) {
  WizardFields f;
  f.Item = r.Pick({"T-Shirt", "12\" Pizza", "Salt & Pepper", "<i>Mug</i>", "Caf\xc3\xa9 cr\xc3\xa8me", " Spaced ", "a=b"});
  f.Price = r.Pick({"12.95", " 12.95 ", "0", "-1", "7", "1e3"});
  f.Qty = r.Pick({"1", "2", "10", "1;2;3", "1;2;3;", "5 "});
  f.CurrencySymbol = r.Pick({"$", "", "EUR ", "&euro;", "\xc2\xa3", "<b>$</b>", "US1"});
  f.PartNo = r.Pick({"", "TS1", "A&B\"1", "<x>", "TS\r1"});
  f.Weight = r.Pick({"", "2", "0.5"});
  f.Shipping = r.Pick({"", "5", " 5 ", "   "});
  f.URL = r.Pick({"", "/p.html?a=1&b=2", "x\"y"});
  f.SendTo = r.Pick({"", "shop@example.com", "a&amp;b"});
  f.bwImageInput = r.Pick({"", "/img/p.png", "p&q.png"});
  f.AccountingCategory = r.Pick({"", "Food", "<A> & \"B\""});
  f.bwAddItemText = r.Pick({"Add To Shopping Cart", "", "Buy <now> & \"go\"", "&#65;"});
  f.txtImage = r.Pick({"", "", "/img/buy.gif", "a&b.gif"});
  const std::size_t rows = r.Below(4);
  for (std::size_t i = 0; i < rows; ++i)
    f.discountRows[i] = {r.Pick({"1", "5", "10"}), r.Pick({"", "4", "9"}), r.Pick({"10", "-1", "8.5"})};
  return f;
}

OptionList RandomOptions(Random& r) {
  static const std::vector<std::string> names = {"Color", "Size", "Gift Message", "Note & More", "Gr\xc3\xb6\xc3\x9f" "e",
                                                 "12\" Size"};
  struct Kind {
    const char* type;
    std::vector<std::string> values;
  };
  static const std::vector<Kind> kinds = {
      {"Drop Down List", {"Red:partno=B1;Blue", "S;M;L;", "", "a&b:price=+2", "S;XL:partno=X,price=+2.5"}},
      {"Radio Buttons", {"Red:partno=B1;Blue", "One;Two", "Gold:price=25;Tin:price=-1"}},
      {"Check Box", {"Yes:price=+2", "", "price=+2form>\r"}},  // a lone CR the cart gets as written
      {"Text Box", {""}},
      {"Multi-line Text Box", {"29;3", "", "30;3"}},
      {"Hidden", {"/Products.html", "a&b", ""}},
  };
  OptionList options;
  const std::size_t count = r.Below(5);
  std::vector<std::string> free = names;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = r.Below(free.size());
    const Kind& kind = r.Pick(kinds);
    options.push_back({free[at], r.Pick(kind.values), kind.type});
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return options;
}

CurrentSettings RandomSettings(Random& r, bool multiItem) {
  CurrentSettings settings;
  settings.ClientCode = r.Pick({"test", "a&b"});
  settings.IncludeFormat = r.Chance(50) ? 1 : 0;
  settings.MultiItemChoice = multiItem ? 1 : 0;
  settings.ShowPriceChanges = r.Chance(50) ? 1 : 0;
  return settings;
}

// A wizard launch that made `count` products one after the other.
struct Products {
  WizardModel model;
  CurrentSettings settings;
  std::string html;
};

Products MakeProducts(Random& r, std::size_t count, bool multiItem) {
  Products p;
  p.settings = RandomSettings(r, multiItem);
  p.model.Load();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) p.model.NewItem();
    p.model.fields = RandomProductFields(r);
    *p.model.colOptions = RandomOptions(r);
    p.model.MakeItemObject(true);
  }
  p.model.fields.bwTarget = r.Pick({"", "_top", "main&x"});
  p.model.fields.HideQty = r.Chance(30);
  p.model.fields.chkQtyDrop = r.Chance(40);
  const UsMoneyFormat money;
  const FormOptions options = MakeFormOptions(p.settings, p.model.fields);
  p.html = multiItem ? MakeMultiItemForm(p.model.colItems, p.model.presence, p.model.intMaxOptions, options, money)
                     : MakeSingleItemForm(p.model.colItems, options, money);
  return p;
}

// Other content a page may hold before and after the form under test.
std::string RandomSurroundings(Random& r) {
  std::string text;
  const std::size_t pieces = r.Below(4);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (r.Below(6)) {
      case 0: text += "<p>Our &amp; your shop</p>\r\n"; break;
      case 1: text += MakeViewCartHTML({"/cgi-bin/", "test"}, DefaultViewCartFields()) + "\r\n"; break;
      case 2: text += MakeProducts(r, 1, false).html; break;
      case 3: text += MakeProducts(r, 1 + r.Below(3), true).html + "\r\n"; break;
      case 4: text += "<!--Item 9-->\r\n"; break;
      case 5: text += "<form action=\"/search\"><input name=\"q\"></form>\n"; break;
    }
  }
  return text;
}

const std::string kHead = "<html>\r\n<head><title>Shop</title></head>\r\n<body>\r\n";
const std::string kTail = "</body>\r\n</html>\r\n";

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The content of the form whose opening tag ends at `contentBegin`, without the line ends around it.
std::pair<std::size_t, std::size_t> ContentBounds(std::string_view html, std::size_t contentBegin) {
  std::size_t end = html.find("</form>", contentBegin);
  while (contentBegin < end && IsLineBreak(html[contentBegin])) ++contentBegin;
  while (end > contentBegin && IsLineBreak(html[end - 1])) --end;
  return {contentBegin, end};
}

std::string Content(std::string_view html) {
  const auto [begin, end] = ContentBounds(html, html.find('>') + 1);
  return std::string(html.substr(begin, end - begin));
}

std::string Generate(WizardModel& model, const CurrentSettings& settings) {
  const UsMoneyFormat money;
  ProcessStep(model, 2, MakeFormOptions(settings, model.fields), money);
  return model.fields.HTMLCode;
}

TEST(RoundTrip, OneItemFormReadAndWrittenAgainIsTheSameForm) {
  Random r(20240611);
  for (int run = 0; run < kRuns; ++run) {
    // A one-item form, or a multi-item form with a single block (read as a one-item form).
    const bool multiItem = r.Chance(30);
    Products original = MakeProducts(r, 1, multiItem);
    const std::string before = kHead + RandomSurroundings(r);
    const std::string page = before + original.html + RandomSurroundings(r) + kTail;
    const std::size_t contentBegin = before.size() + original.html.find('>') + 1;
    const std::size_t endTag = before.size() + original.html.rfind("</form>");
    const std::size_t cursor = contentBegin + r.Below(endTag - contentBegin + 1);
    SCOPED_TRACE("run " + std::to_string(run) + " cursor " + std::to_string(cursor) + "\n" + page);

    Launch launch(PageAt(page, cursor));
    ASSERT_TRUE(launch.state.blnFormRead);
    EXPECT_FALSE(launch.read.switchToMultiItem);

    const std::string again = Generate(launch.model, original.settings);
    ASSERT_EQ(again, original.html);
    if (launch.read.priceChangesShown) EXPECT_EQ(original.settings.ShowPriceChanges, 1);
    // Replacing the form with what was read from it gives back the page.
    launch.Insert(again);
    ASSERT_EQ(launch.page.bytes(), page);

    // Another product replaces the content only: the opening tag with the line ends after it, the
    // line ends before the end tag and everything else stay byte for byte.
    const std::string other = MakeProducts(r, 1, r.Chance(30)).html;
    launch.Insert(other);
    const auto [keptBefore, keptAfter] = ContentBounds(page, contentBegin);
    EXPECT_EQ(launch.page.bytes(), page.substr(0, keptBefore) + Content(other) + page.substr(keptAfter));
  }
}

TEST(RoundTrip, ItemBlockOfAMultiItemForm) {
  Random r(7031);
  for (int run = 0; run < kRuns; ++run) {
    const std::size_t count = 2 + r.Below(3);
    Products original = MakeProducts(r, count, true);
    const bool format = original.settings.IncludeFormat == 1;
    const std::string before = kHead + RandomSurroundings(r);
    const std::string page = before + original.html + RandomSurroundings(r) + kTail;

    std::vector<std::size_t> comments;
    for (std::size_t at = page.find("<!--Item 1-->", before.size()); comments.size() < count;
         at = page.find("<!--Item " + std::to_string(comments.size() + 1) + "-->", at))
      comments.push_back(at);
    const std::size_t tagEnd = before.size() + original.html.find('>') + 1;
    const std::size_t endTag = before.size() + original.html.rfind("</form>");
    const std::size_t block = r.Below(count);
    const bool last = block + 1 == count;
    const std::size_t from = block == 0 && r.Chance(30) ? tagEnd : comments[block] + 8;
    const std::size_t to = last ? endTag : comments[block + 1];
    const std::size_t cursor = from + r.Below(to - from + 1);
    SCOPED_TRACE("run " + std::to_string(run) + " block " + std::to_string(block + 1) + " cursor " +
                 std::to_string(cursor) + "\n" + page);

    Launch launch(PageAt(page, cursor));
    ASSERT_TRUE(launch.read.switchToMultiItem);
    EXPECT_EQ(launch.state.blnLastItem, last);

    // The block's product, written as a one-item form, is the product that was made; only the
    // last block holds the button.
    ItemClass expected = *original.model.colItems[block];
    if (!last) {
      expected.AddItemText = "Add To Shopping Cart";
      expected.AddImage.clear();
    }
    CurrentSettings single = original.settings;
    single.MultiItemChoice = 0;
    const UsMoneyFormat money;
    ASSERT_EQ(Generate(launch.model, single), MakeSingleItemForm({std::make_shared<ItemClass>(expected)},
                                                         MakeFormOptions(single, original.model.fields), money));

    // The block's product written again as a multi-item form gives back the page: the block
    // keeps its item comment, its fields and its option fillers.
    launch.Insert(Generate(launch.model, original.settings));
    ASSERT_EQ(launch.page.bytes(), page);

    // A new block replaces just that block; a middle block gets no button.
    const std::string html = MakeProducts(r, 1, true).html;
    launch.Insert(html);
    const std::size_t newBegin = html.find("<!--Item 1-->");
    std::size_t newEnd = html.rfind("\r\n</form>");
    if (!last) {
      // The button is the last field, after a "<br>" when the new form has formatting tags.
      newEnd = html.rfind("<input type=");
      if (html.compare(newEnd - 4, 4, "<br>") == 0) newEnd -= 4;
      newEnd -= 2;
    }
    const std::string separator = format ? "\r\n<P>\r\n\r\n" : "\r\n\r\n";
    const std::size_t regionEnd = last ? endTag - 2 : comments[block + 1] - separator.size();
    const std::size_t newComment = html.find("-->", newBegin) + 3;
    const std::size_t oldComment = page.find("-->", comments[block]) + 3;
    EXPECT_EQ(launch.page.bytes(), page.substr(0, oldComment) + html.substr(newComment, newEnd - newComment) +
                                page.substr(regionEnd));
  }
}

}  // namespace
}  // namespace vendix
