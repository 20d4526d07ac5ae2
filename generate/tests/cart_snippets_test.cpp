/*
 * Checks the HTML snippets the cart pieces write from a CartAddress and link fields, pinning the
 * exact bytes including CRLF line breaks. The action URL is built as path + "vendix.exe/" + client
 * code + "-" + command. Get with no image gives an anchor, and an image adds an img line inside
 * it. Post gives a form holding a submit button or an image input. A non-empty target adds a
 * target attribute. Quoted attribute values are escaped, while anchor text is passed through as
 * markup.
 */
#include <gtest/gtest.h>

#include "generate/cart_snippets.h"

namespace vendix {
namespace {

// Shared path and client code; with these the view-cart action becomes
// /cgi-bin/vendix.exe/test-ItemList.
const CartAddress kCart{"/cgi-bin/", "test"};

// Takes the fields in the order text, image, target, method, so each case fits on one line.
LinkSnippetFields Fields(std::string text, std::string image, std::string target, SnippetMethod method) {
  return {std::move(text), std::move(image), std::move(target), method};
}

// One case per shape of the view-cart snippet: default post form, anchor with target, empty
// anchor, image anchor, and image form with target.
TEST(CartSnippets, ViewCartShapes) {
  using enum SnippetMethod;
  struct Case {
    LinkSnippetFields fields;
    const char* expected;
  } cases[] = {
      {DefaultViewCartFields(),
       "<form method=Post action=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n"
       "<input type=submit value=\"View Shopping Cart\">\r\n</form>"},
      {Fields("View Shopping Cart", "", "main", Get),
       "<a href=\"/cgi-bin/vendix.exe/test-ItemList\" target=\"main\">View Shopping Cart</a>"},
      {Fields("", "", "", Get), "<a href=\"/cgi-bin/vendix.exe/test-ItemList\"></a>"},
      {Fields("Cart", "/cart.gif", "", Get),
       "<a href=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n<img src=\"/cart.gif\" alt=\"Cart\" border=0></a>"},
      {Fields("Cart", "/cart.gif", "main", Post),
       "<form method=Post action=\"/cgi-bin/vendix.exe/test-ItemList\" target=\"main\">\r\n"
       "<input type=image src=\"/cart.gif\" alt=\"Cart\">\r\n</form>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeViewCartHTML(kCart, c.fields), c.expected);
}

// The other pieces follow the same shape rules but use their own commands (Empty, user,
// OrderStatus), and their default forms open with a lower-case method=post where the view-cart
// form writes method=Post.
TEST(CartSnippets, OtherPiecesDifferInCommandAndFormOpening) {
  EXPECT_EQ(MakeEmptyCartHTML(kCart, DefaultEmptyCartFields()),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-Empty\">\r\n"
            "<input type=submit value=\"Empty Shopping Cart\">\r\n</form>");
  EXPECT_EQ(MakeLogonHTML(kCart, Fields("Log In", "", "top", SnippetMethod::Get)),
            "<a href=\"/cgi-bin/vendix.exe/test-user\" target=\"top\">Log In</a>");
  EXPECT_EQ(MakeOrderStatusHTML(kCart, DefaultOrderStatusFields()),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-OrderStatus\">\r\n"
            "<input type=submit value=\"Order Status\">\r\n</form>");
  // The order status has no frame target, whatever the fields hold.
  EXPECT_EQ(MakeOrderStatusHTML(kCart, Fields("Status", "/s.gif", "main", SnippetMethod::Get)),
            "<a href=\"/cgi-bin/vendix.exe/test-OrderStatus\">\r\n<img src=\"/s.gif\" alt=\"Status\" border=0></a>");
}

TEST(CartSnippets, CartSummary) {
  // Empty summary fields give width 250, height 100 and the bytes "frameborder= 0 " with their
  // spaces.
  EXPECT_EQ(MakeCartSummaryHTML(kCart, {}),
            "<iframe width=250 height=100 src=\"/cgi-bin/vendix.exe/test-cartsummary\" frameborder= 0 ></iframe>");
  // The fields are width, height and a border flag; true writes frameborder=1.
  EXPECT_EQ(MakeCartSummaryHTML(kCart, {"100%", "50", true}),
            "<iframe width=100% height=50 src=\"/cgi-bin/vendix.exe/test-cartsummary\" frameborder=1 ></iframe>");
}

// In the path, client code and target, a double quote becomes &quot; and & becomes &amp;. Anchor
// text such as <b>Cart</b> stays markup, but the same text used as a submit button's value is
// escaped like any attribute.
TEST(CartSnippets, QuotedValuesAreEscapedLinkTextIsNot) {
  const CartAddress cart{"/cgi\"bin/", "a&b"};
  EXPECT_EQ(MakeViewCartHTML(cart, Fields("<b>Cart</b>", "", "x\"y", SnippetMethod::Get)),
            "<a href=\"/cgi&quot;bin/vendix.exe/a&amp;b-ItemList\" target=\"x&quot;y\"><b>Cart</b></a>");
  EXPECT_EQ(MakeViewCartHTML(cart, Fields("12\" Cart", "", "", SnippetMethod::Post)),
            "<form method=Post action=\"/cgi&quot;bin/vendix.exe/a&amp;b-ItemList\">\r\n"
            "<input type=submit value=\"12&quot; Cart\">\r\n</form>");
}

}  // namespace
}  // namespace vendix
