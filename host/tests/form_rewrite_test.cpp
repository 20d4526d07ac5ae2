#include "host/form_rewrite.h"

#include <gtest/gtest.h>

#include "page_test_support.h"

namespace vendix {
namespace {

using testing::Launch;
using testing::PageAt;

// The form a reading found keeps its opening tag through every insertion: its cart is the one the
// wizard's HTML goes to, whichever forms stand before it on the page.
TEST(ReadFormCart, IsTheCartOfTheFormAroundTheCursor) {
  struct Case {
    const char* page;
    std::optional<FormAction> cart;
  };
  const Case cases[] = {
      {"<form action=\"/cgi-bin/vendix.exe/other-AddItem\">x</form>\r\n<form action=\"/search\">q</form>\r\n"
       "<form method=post action=\"/shop/vendix.exe/my&amp;shop-AddItem\">\r\n<input type=hidden name=\"Item\" "
       "value=\"Mug\">|\r\n</form>",
       FormAction{"/shop/", "my&shop"}},
      {"<form method=post action=\"/cgi-bin/vendix.exe/myshop-AddItem\">\r\n<!--Item 1-->\r\n<input type=hidden "
       "name=\"Item\" value=\"A\">\r\n\r\n<!--Item 2-->\r\n<input type=hidden name=\"Item\" value=\"B\">|\r\n</form>",
       FormAction{"/cgi-bin/", "myshop"}},
      {"<form method=post action=\"/cgi-bin/vendix.exe/myshop-AddItem\">x</form>\r\n<p>|</p>", std::nullopt},
  };
  for (const Case& c : cases) {
    const Launch launch(PageAt(c.page));
    const std::optional<FormAction> cart = ReadFormCart(launch.state);
    ASSERT_EQ(cart.has_value(), c.cart.has_value()) << c.page;
    if (!cart) continue;
    EXPECT_EQ(cart->cgiDir, c.cart->cgiDir) << c.page;
    EXPECT_EQ(cart->clientCode, c.cart->clientCode) << c.page;
  }
}

}  // namespace
}  // namespace vendix
