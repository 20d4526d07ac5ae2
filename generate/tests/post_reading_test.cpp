/*
 * Checks ReadPost, which reads the fields a browser posts from a generated product form back into
 * words. It takes the client code and command from the action path. For each product it gives the
 * chosen options, the unit price and line total after option price modifiers, the weight after
 * weight modifiers, the matching quantity-discount range, and a list of problems. Post builds the
 * fields such a form would send, so each table states only an option's type field and choice and
 * the readings expected. The last two tests read posts captured from a browser through the shared
 * ProductCases, comparing the readings and PostReadingText's printout in full.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "generate/post_reading.h"
#include "product_posts.h"

namespace vendix {
namespace {

using Strings = std::vector<std::string>;
// Every case posts to this action, which names the AddItem command for client code test.
constexpr std::string_view kAction = "/cgi-bin/vendix.exe/test-AddItem";

// An option as posted: its type field tN and its choice pN (nullopt: not posted at all).
struct PostedOption {
  std::optional<std::string> type;
  std::optional<std::string> choice;
};

// Builds fields in a single-item form's order: Item (always Shirt), Qty, Price if given, then for
// the Nth option pN before tN (numbered from 1), then discount if not empty. A nullopt price or
// option part leaves that field out.
PostedFields Post(std::optional<std::string> price, const std::vector<PostedOption>& options,
                  std::string qty = "1", std::string discount = "") {
  PostedFields fields = {{"Item", "Shirt"}, {"Qty", std::move(qty)}};
  if (price) fields.emplace_back("Price", *price);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    if (options[i].choice) fields.emplace_back("p" + n, *options[i].choice);
    if (options[i].type) fields.emplace_back("t" + n, *options[i].type);
  }
  if (!discount.empty()) fields.emplace_back("discount", std::move(discount));
  return fields;
}

// Each case posts one option as p1/t1 on a product priced 10. The type field is a letter, a dash
// and the label, then ;-separated choices with :-modifiers. Choice and modifier names match
// without regard to case, so s:PRICE=-1.5 applies to S. Prices print with two decimals, while an
// unreadable price is kept as typed and reported. An unposted check box reads as not ticked with
// no problem, but an unposted radio group is a problem.
TEST(PostReading, OptionsInWords) {
  const std::string sizes = "d-Size;S:partno=A21b,price=12,weight=5;XL:partno=A21f,price=+2,weight=6";
  const std::string wrap = "c-Gift Wrap;Yes:price=+2;No";
  struct Case {
    PostedOption option;
    Strings words;
    Strings problems;
  } cases[] = {
      {{sizes, "XL"}, {"Size: XL - price +2.00, part no A21f, weight 6"}, {}},
      {{sizes, "S"}, {"Size: S - price 12.00, part no A21b, weight 5"}, {}},
      {{"d-Size;s:PRICE=-1.5;XL", "S"}, {"Size: S - price -1.50"}, {}},
      {{"d-Size;S;M;", ""}, {"Size: no choice"}, {"Size: a choice is required but the one made has no value"}},
      {{"d-Size;S;M", "XXL"}, {"Size: XXL"}, {"Size: \"XXL\" is not one of its choices"}},
      {{"d-Color;Red:partno=B631a,price=abc", "Red"},
       {"Color: Red - price abc, part no B631a"},
       {"Color: Red: price \"abc\" is not a number"}},
      {{"r-Size;S;M:weight=+0.5", "M"}, {"Size: M - weight +0.5"}, {}},
      {{"r-Size;S;M", std::nullopt}, {"Size: none chosen"}, {"Size: no button of the group is chosen"}},
      {{wrap, "Yes"}, {"Gift Wrap: Yes - price +2.00"}, {}},
      {{wrap, std::nullopt}, {"Gift Wrap: not ticked"}, {}},
      {{"c-Gift Wrap;", "Yes"}, {"Gift Wrap: Yes"}, {}},
      {{"t-Name on Card", "Ann"}, {"Name on Card: \"Ann\""}, {}},
      {{"t-Name on Card", ""}, {"Name on Card: nothing typed"}, {}},
      {{"m-Greeting;29;3", "Happy\r\nBirthday\nto\ryou"}, {"Greeting: \"Happy\u23CEBirthday\u23CEto\u23CEyou\""}, {}},
      {{"h-Web Reference;/Products.html", "/Products.html"}, {"Web Reference: /Products.html (hidden)"}, {}},
      {{"x-Foo;bar", "bar"}, {}, {"t1 names an unknown option type \"x\""}},
      {{"", ""}, {}, {}},  // a multi-item form's filler
      {{std::nullopt, "Blue"}, {}, {"p1 is posted without its type field t1"}},
  };
  for (const Case& c : cases) {
    const PostReading reading = ReadPost(Post("10", {c.option}), kAction);
    SCOPED_TRACE(c.option.type.value_or("(no type field)") + " / " + c.option.choice.value_or("(no choice)"));
    // A post always reads as one product here, even when its option is rejected.
    ASSERT_EQ(reading.products.size(), 1u);
    EXPECT_EQ(reading.products[0].options, c.words);
    EXPECT_EQ(reading.products[0].problems, c.problems);
  }
}

// The unit price starts from the posted Price, trimmed of spaces, and applies each chosen option
// in posting order; a signed modifier adds and a bare one replaces. Traced: 10, Size S sets 12,
// Color Red adds 2, giving 14.00; in the other order 10 + 2 = 12, then S sets 12. Any unreadable
// price empties the unit price and reports only that price.
TEST(PostReading, UnitPriceAfterTheChosenOptions) {
  const PostedOption size12{"d-Size;S:price=12;M", "S"}, colorUp2{"r-Color;Red:price=+2;Blue", "Red"};
  struct Case {
    std::optional<std::string> price;
    std::vector<PostedOption> options;
    std::string unitPrice;
    Strings problems;
  } cases[] = {
      {"10", {}, "10.00", {}},
      {" 12.95 ", {}, "12.95", {}},
      {"10", {size12, colorUp2}, "14.00", {}},
      {"10", {colorUp2, size12}, "12.00", {}},  // options apply in order: a later replacement wins
      {"10", {{"d-Size;S:price=-2.5", "S"}, {"c-Wrap;Yes:price=+0.25;No", "Yes"}}, "7.75", {}},
      {"10", {{"r-Color;Red:price=+2", std::nullopt}}, "10.00", {"Color: no button of the group is chosen"}},
      {"abc", {size12}, "", {"Price \"abc\" is not a number"}},
      {"10", {{"d-Size;S:price=x", "S"}, colorUp2}, "", {"Size: S: price \"x\" is not a number"}},
      {std::nullopt, {}, "", {"no Price is posted"}},
  };
  for (const Case& c : cases) {
    const PostReading reading = ReadPost(Post(c.price, c.options), kAction);
    SCOPED_TRACE(c.price.value_or("(no price)"));
    EXPECT_EQ(reading.products.at(0).unitPrice, c.unitPrice);
    EXPECT_EQ(reading.products.at(0).problems, c.problems);
  }
}

// The quantity times the unit price after the options, when both are numbers; a quantity in a
// discount range is marked, since the cart prices it by its own rules.
TEST(PostReading, LineTotalForTheQuantity) {
  // 0.1 × 3 shows as 0.30, so the total is written to cents. Quantity 3 falls in the range 1-3 and
  // is marked discounted, while 4 falls in no range and is not. A non-numeric quantity or price,
  // or no price at all, gives no total.
  struct Case {
    std::optional<std::string> price;
    std::vector<PostedOption> options;
    const char* qty;
    const char* discount;
    const char* total;
    bool discounted;
  } cases[] = {
      {"7.25", {}, "3", "", "21.75", false},
      {"0.1", {}, "3", "", "0.30", false},
      {"10", {{"r-Color;Red:price=+2;Blue", "Red"}}, "2", "", "24.00", false},
      {"10", {}, "3", "1-3:10;5+:-1", "30.00", true},
      {"10", {}, "4", "1-3:10;5+:-1", "40.00", false},
      {"10", {}, "two", "", "", false},
      {"abc", {}, "2", "", "", false},
      {std::nullopt, {}, "2", "", "", false},
  };
  for (const Case& c : cases) {
    const PostReading reading = ReadPost(Post(c.price, c.options, c.qty, c.discount), kAction);
    SCOPED_TRACE(c.price.value_or("(no price)") + " times " + c.qty);
    EXPECT_EQ(reading.products.at(0).lineTotal, c.total);
    EXPECT_EQ(reading.products.at(0).discounted, c.discounted);
  }
}

// The posted Weight with each chosen option's weight modifier in turn: a signed one adds, a bare
// one sets the weight from there on.
TEST(PostReading, WeightWithTheChosenOptions) {
  // Traced: 2, then Box Small -0.5 gives 1.50, then Wrap +0.25 gives 1.75, written "2.00 - 0.50 +
  // 0.25 = 1.75". A bare weight is written with an arrow, and "= total" follows only when the last
  // step adds. With no Weight posted the first bare weight starts the chain, an empty Weight
  // counts as 0, and no Weight with no options gives no words.
  const PostedOption wrap{"c-Wrap;Yes:weight=+0.25;No", "Yes"}, sizeS{"d-Size;S:price=12,weight=5;M", "S"};
  struct Case {
    const char* weight;  // nullptr: none posted
    std::vector<PostedOption> options;
    const char* words;
    Strings problems;
  } cases[] = {
      {"1.5", {wrap}, "1.50 + 0.25 = 1.75", {}},
      {"1.5", {}, "1.50", {}},
      {"1.5", {{"c-Wrap;Yes:weight=+0.25;No", std::nullopt}}, "1.50", {}},
      {"2", {{"r-Box;Small:weight=-0.5", "Small"}, wrap}, "2.00 - 0.50 + 0.25 = 1.75", {}},
      {"1.5", {sizeS, wrap}, "1.50 \u2192 5.00 + 0.25 = 5.25", {}},
      {"1.5", {wrap, sizeS}, "1.50 + 0.25 \u2192 5.00", {}},
      {nullptr, {sizeS}, "5.00", {}},
      {"", {wrap}, "0.00 + 0.25 = 0.25", {}},  // a multi-item form's record without a weight
      {nullptr, {}, "", {}},
      {"5 kg", {wrap}, "", {"Weight \"5 kg\" is not a number"}},
      {"1", {{"d-Size;S:weight=heavy", "S"}, wrap}, "", {"Size: S: weight \"heavy\" is not a number"}},
  };
  for (const Case& c : cases) {
    PostedFields fields = Post("10", c.options);
    // Weight is added here rather than by Post, after the option fields; a null pointer leaves it
    // out.
    if (c.weight) fields.emplace_back("Weight", c.weight);
    SCOPED_TRACE(c.weight ? c.weight : "(no weight)");
    const PostReading reading = ReadPost(fields, kAction);
    EXPECT_EQ(reading.products.at(0).weight, c.words);
    EXPECT_EQ(reading.products.at(0).problems, c.problems);
  }
}

// The discount field holds ;-separated ranges, each a-b or n+ then a colon and a price: a bare
// price sets the unit price, a signed one changes it per unit. Quantity 4 with 1-3 and 5+ falls in
// no range, and a range starting with a non-number never matches. A non-numeric Qty gives "not
// known" plus a problem, and an empty field gives no words.
TEST(PostReading, QuantityDiscountForThePostedQuantity) {
  struct Case {
    const char* discount;
    const char* qty;
    const char* words;
    Strings problems;
  } cases[] = {
      {"1-3:10;5+:-1", "3", "1 to 3: 10.00 each", {}},
      {"1-3:10;5+:-1", "5", "5 or more: 1.00 less each", {}},
      {"1-3:10;5+:-1", "40", "5 or more: 1.00 less each", {}},
      {"1-3:10;5+:-1", "4", "no range for this quantity", {}},
      {"2+:+0.5", "2", "2 or more: 0.50 more each", {}},
      {"a-3:10;4+:8", "2", "no range for this quantity", {}},
      {"1-3:cheap", "1", "1 to 3: cheap each", {"quantity discount 1 to 3: price \"cheap\" is not a number"}},
      {"1-3:10", "", "not known for this quantity", {"Qty \"\" is not a number"}},
      {"", "3", "", {}},
  };
  for (const Case& c : cases) {
    const PostReading reading = ReadPost(Post("10", {}, c.qty, c.discount), kAction);
    SCOPED_TRACE(std::string(c.discount) + " for " + c.qty);
    EXPECT_EQ(reading.products.at(0).discount, c.words);
    EXPECT_EQ(reading.products.at(0).problems, c.problems);
  }
}

// The client code is everything between vendix.exe/ and the last dash, so it may hold dashes
// itself. A different command or an empty post is a problem of the whole reading, not of a
// product.
TEST(PostReading, TheActionNamesClientAndCommand) {
  const PostReading shop = ReadPost(Post("1", {}), "/scripts/vendix.exe/shop-co-AddItem");
  EXPECT_EQ(shop.clientCode, "shop-co");
  EXPECT_EQ(shop.command, "AddItem");
  EXPECT_TRUE(shop.problems.empty());
  EXPECT_EQ(ReadPost(Post("1", {}), "/cgi-bin/vendix.exe/test-ItemList").problems,
            Strings{"the form posts to \"/cgi-bin/vendix.exe/test-ItemList\", not to the cart's AddItem command"});
  EXPECT_EQ(ReadPost({}, kAction).problems, Strings{"nothing is posted"});
}

// Returns the first shared browser case whose label starts with the given text, loading the cases
// once into a static. An unknown label throws out_of_range, so the test fails instead of reading
// nothing.
const testing::BrowserCase& ProductCase(std::string_view labelStart) {
  static const std::vector<testing::BrowserCase> cases = testing::ProductCases();
  for (const auto& c : cases)
    if (c.label.starts_with(labelStart)) return c;
  throw std::out_of_range(std::string(labelStart));
}

// What a real browser posted from a form of every option type, read back for a person.
TEST(PostReading, ABrowsersPostAsText) {
  // Prints the action, then per product each posted field as name = value with line breaks shown
  // as ⏎, then the option words, unit price, line total, discount and weight. Traced: 4.50 +
  // Blue's +1 + M's +0.50 = 6.00. The Gift Wrap entry is only a modifier with no choice name, so
  // Yes adds nothing. 3 × 6.00 = 18.00 before the discount.
  const auto& c = ProductCase("one item, formatting on, every option type");
  EXPECT_EQ(PostReadingText(ReadPost(c.fields, c.path)),
            "Posts to /cgi-bin/vendix.exe/test-AddItem (command AddItem, client code test)\n"
            "Product 1: Greeting Card\n"
            "  PartNo = GC1\n"
            "  Item = Greeting Card\n"
            "  Qty = 3\n"
            "  Price = 4.50\n"
            "  Weight = 0.2\n"
            "  Shipping = 1.5\n"
            "  url = /cards.html\n"
            "  SendTo = orders@example.com\n"
            "  Image = /img/card.jpg\n"
            "  AccountingCategory = Cards\n"
            "  p1 = Blue\n"
            "  t1 = d-Color;Red:partno=GC1r;Blue:price=+1;Green\n"
            "  p2 = M\n"
            "  t2 = r-Size;S;M:price=+0.5;L\n"
            "  p3 = Yes\n"
            "  t3 = c-Gift Wrap;price=+2\n"
            "  p4 = Ann\n"
            "  t4 = t-Name on Card\n"
            "  p5 = Happy\u23CEBirthday\n"
            "  t5 = m-Greeting;29;3\n"
            "  p6 = x\n"
            "  t6 = m-Note;30;3\n"
            "  p7 = /Products.html\n"
            "  t7 = h-Web Reference;/Products.html\n"
            "  discount = 1-3:10;5+:-1\n"
            "  Option Color: Blue - price +1.00\n"
            "  Option Size: M - price +0.50\n"
            "  Option Gift Wrap: Yes\n"
            "  Option Name on Card: \"Ann\"\n"
            "  Option Greeting: \"Happy\u23CEBirthday\"\n"
            "  Option Note: \"x\"\n"
            "  Option Web Reference: /Products.html (hidden)\n"
            "  Unit price with the chosen options: 6.00\n"
            "  Line total: 3 \u00D7 6.00 = 18.00 before the quantity discount\n"
            "  Quantity discount for 3: 1 to 3: 10.00 each\n"
            "  Weight with the chosen options: 0.20\n");
}

// The posts of the browser test read back into the options of the products that wrote them.
TEST(PostReading, BrowserPostsBackIntoTheirProducts) {
  // Each case names a captured browser post and gives the option words and unit price for each
  // product in form order; every reading and product must be free of problems. The markup case
  // shows that values holding &, <, quotes and non-ASCII text read back as the product held them.
  struct Case {
    const char* label;
    std::vector<Strings> options;  // per product
    std::vector<std::string> unitPrices;
  } cases[] = {
      {"one item, formatting off, quantity list",
       {{"Handle: Right", "Glaze: not ticked", "Print: \"Hi\""}},
       {"7.00"}},
      {"many items, formatting on", {{"Color: Blue", "Monogram: \"JD\""}, {"Size: S"}, {}}, {"10.00", "5.00", "3.00"}},
      {"many items, formatting off",
       {{"Blend: Green", "Gift: Yes", "Message: \"Dear Tom\"", "Ref: /tea.html (hidden)"}, {"Lid: Steel"}},
       {"4.00", "20.00"}},
      {"markup characters",
       {{"Sauce: <Hot>", "Tag: a&b<c>\"d\"'e'&amp; (hidden)",
         "Note: \"Gr\u00fc\u00dfe & \"hi\" <b>'x'</b> \U0001F600\""}},
       {"9.99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto& posted = ProductCase(c.label);
    const PostReading reading = ReadPost(posted.fields, posted.path);
    EXPECT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.products.size(), c.options.size());
    for (std::size_t i = 0; i < c.options.size(); ++i) {
      EXPECT_EQ(reading.products[i].options, c.options[i]);
      EXPECT_EQ(reading.products[i].unitPrice, c.unitPrices[i]);
      EXPECT_TRUE(reading.products[i].problems.empty()) << reading.products[i].problems.front();
    }
  }
}

}  // namespace
}  // namespace vendix
