/*
 * Tests PageCarts, which gathers the distinct cart addresses, a CGI directory and a client code,
 * of a page's AddItem forms. It also tests OtherCart and OtherCartNotice, which report when the
 * page's cart differs from the settings. The local operator== compares both fields so the test can
 * check whole addresses.
 */
#include "host/page_cart.h"

#include <gtest/gtest.h>

namespace vendix {
namespace {

bool operator==(const FormAction& a, const FormAction& b) { return a.cgiDir == b.cgiDir && a.clientCode == b.clientCode; }

TEST(PageCart, TheDistinctAddressesOfThePagesProductForms) {
  // The search form and the ItemList form are skipped. The upper-case tag still matches the first
  // cart, and the first spelling, "myshop", is the one reported. "MyShop" under "/scripts/" is a
  // second cart.
  const std::string page =
      "<form method=post action=\"/cgi-bin/vendix.exe/myshop-AddItem\">a</form>\r\n"
      "<form action=\"/search.cgi\">b</form>\r\n"                                     // no cart form
      "<FORM METHOD=POST ACTION=\"/cgi-bin/VENDIX.EXE/myshop-additem\">c</FORM>\r\n"  // the same cart
      "<form method=post action=\"/cgi-bin/vendix.exe/myshop-ItemList\">d</form>\r\n"  // not a product form
      "<form method=post action=\"/scripts/vendix.exe/MyShop-AddItem\">e</form>";
  const std::vector<FormAction> carts = PageCarts(page);
  ASSERT_EQ(carts.size(), 2u);
  EXPECT_TRUE(carts[0] == (FormAction{"/cgi-bin/", "myshop"}));
  EXPECT_TRUE(carts[1] == (FormAction{"/scripts/", "MyShop"}));
  EXPECT_TRUE(PageCarts("<p>no forms</p>").empty());
}

TEST(PageCart, AnotherCartThanTheSettingsIsNamed) {
  const std::vector<FormAction> carts = {{"/cgi-bin/", "myshop"}};
  EXPECT_FALSE(OtherCart(carts, "myshop", "/cgi-bin/").has_value());
  ASSERT_TRUE(OtherCart(carts, "test", "/cgi-bin/").has_value());
  // Client codes are compared with case, so "MYSHOP" counts as another cart.
  EXPECT_TRUE(OtherCart(carts, "MYSHOP", "/cgi-bin/").has_value());  // a client code may be case-sensitive
  EXPECT_TRUE(OtherCart(carts, "myshop", "/scripts/").has_value());
  EXPECT_EQ(OtherCartNotice(carts[0], "test", "/cgi-bin/"),
            "This page's cart forms post to client code \"myshop\", new forms to \"test\": the shopper's cart would be "
            "split.");
  // When the directory differs, the notice names both directories; when only the code differs, it
  // leaves them out.
  EXPECT_EQ(OtherCartNotice(carts[0], "myshop", "/scripts/"),
            "This page's cart forms post to client code \"myshop\" in \"/cgi-bin/\", new forms to \"myshop\" in "
            "\"/scripts/\": the shopper's cart would be split.");
}

}  // namespace
}  // namespace vendix
