/*
 * Drives the shopping-cart tabs of the wizard window through the WizardFixture helpers (Open,
 * Tabs, Find, Type, Box, Button). It checks the HTML each cart piece's box holds as its method
 * radio buttons, checkboxes and text fields change. The client code from the fixture's settings
 * appears in every action URL, as in "test-ItemList". Each test selects the outer SSOptionTab
 * page, and where needed the inner SSCartTab page, before reading a box. Insert buttons are
 * checked through the fixture's inserted list of button kind and handed-over text, and HtmlBox
 * checks the raw text helpers on their own.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "wizard/tests/wizard_fixture.h"

namespace vendix::wizard::testing {
namespace {

using CartTabsTest = WizardFixture;


// Starts with the view-cart piece: it begins as a form button and becomes a link once method 0 is
// clicked, taking the typed target and even an empty caption. The empty-cart, summary,
// order-status and logon pieces then follow their own radio buttons, checkboxes and fields in the
// same way.
TEST_F(CartTabsTest, EachPieceFollowsItsFieldsAndMethod) {
  Open();
  Tabs("SSOptionTab").setCurrentIndex(1);
  EXPECT_EQ(Box("ViewCartHTML"),
            "<form method=Post action=\"/cgi-bin/vendix.exe/test-ItemList\">\r\n"
            "<input type=submit value=\"View Shopping Cart\">\r\n</form>");
  Find<QRadioButton>(QStringLiteral("bwMethodView_0")).click();
  Type("ViewCartTarget", "main");
  EXPECT_EQ(Box("ViewCartHTML"),
            "<a href=\"/cgi-bin/vendix.exe/test-ItemList\" target=\"main\">View Shopping Cart</a>");
  // Clearing the caption leaves an empty anchor; the default "View Shopping Cart" is not put back.
  Type("bwViewItemText", "");
  EXPECT_EQ(Box("ViewCartHTML"), "<a href=\"/cgi-bin/vendix.exe/test-ItemList\" target=\"main\"></a>");

  Tabs("SSCartTab").setCurrentIndex(1);
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethodEmpty_1")).isChecked());
  EXPECT_EQ(Box("EmptyCartHTML"),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-Empty\">\r\n"
            "<input type=submit value=\"Empty Shopping Cart\">\r\n</form>");
  Find<QRadioButton>(QStringLiteral("bwMethodEmpty_0")).click();
  Type("bwEmptyItemText", "Empty");
  EXPECT_EQ(Box("EmptyCartHTML"), "<a href=\"/cgi-bin/vendix.exe/test-Empty\">Empty</a>");

  Tabs("SSCartTab").setCurrentIndex(2);
  EXPECT_EQ(Box("txtOrderSummaryHTML"),
            "<iframe width=250 height=100 src=\"/cgi-bin/vendix.exe/test-cartsummary\" frameborder= 0 ></iframe>");
  // Ticking the border box turns "frameborder= 0 " into "frameborder=1 ", and the typed 300
  // replaces the initial width of 250.
  Find<QCheckBox>(QStringLiteral("chkBorder")).click();
  Type("txtWidth", "300");
  EXPECT_EQ(Box("txtOrderSummaryHTML"),
            "<iframe width=300 height=100 src=\"/cgi-bin/vendix.exe/test-cartsummary\" frameborder=1 ></iframe>");

  // Back to the empty-cart tab: "Post Method" is selected again.
  Tabs("SSCartTab").setCurrentIndex(1);
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethodEmpty_1")).isChecked());
  // The rebuilt form's button shows "Empty", the text typed while the link method was chosen, so
  // returning to the tab resets the method but keeps the caption.
  EXPECT_EQ(Box("EmptyCartHTML"),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-Empty\">\r\n"
            "<input type=submit value=\"Empty\">\r\n</form>");

  Tabs("SSOptionTab").setCurrentIndex(2);
  EXPECT_EQ(Box("txtOrderStatusHTML"),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-OrderStatus\">\r\n"
            "<input type=submit value=\"Order Status\">\r\n</form>");
  // Method 2 of the order-status piece gives an image link: the typed file becomes the img src,
  // and the caption "Order Status" becomes its alt text.
  Find<QRadioButton>(QStringLiteral("bwMethodOrder_2")).click();
  Type("txtOrderStatusImage", "st.gif");
  EXPECT_EQ(Box("txtOrderStatusHTML"),
            "<a href=\"/cgi-bin/vendix.exe/test-OrderStatus\">\r\n<img src=\"st.gif\" alt=\"Order Status\" border=0></a>");

  Tabs("SSOptionTab").setCurrentIndex(3);
  // On the logon tab, method 2 (a post form) is the one found checked, and method 3 turns it into
  // a link with a target.
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethod3_2")).isChecked());
  EXPECT_EQ(Box("txtLogonHTML"),
            "<form method=post action=\"/cgi-bin/vendix.exe/test-user\">\r\n"
            "<input type=submit value=\"Log In\">\r\n</form>");
  Find<QRadioButton>(QStringLiteral("bwMethod3_3")).click();
  Type("txtLogonTarget", "_top");
  EXPECT_EQ(Box("txtLogonHTML"), "<a href=\"/cgi-bin/vendix.exe/test-user\" target=\"_top\">Log In</a>");
  window->close();
}

// Leaves the view-cart piece on its link method with the summary sub-tab in front, then changes
// the client code while another page is shown. On return, the view-cart link must carry "shop" and
// still use the link method. The summary box must still hold "test", so only the view-cart piece
// was rebuilt.
TEST_F(CartTabsTest, TheOuterCartTabRebuildsOnlyTheViewCartPieceAndKeepsItsMethod) {
  Open();
  Tabs("SSOptionTab").setCurrentIndex(1);
  Find<QRadioButton>(QStringLiteral("bwMethodView_0")).click();
  Tabs("SSCartTab").setCurrentIndex(2);
  Tabs("SSOptionTab").setCurrentIndex(0);
  settings.ClientCode = "shop";  // as if Apply had changed it
  Tabs("SSOptionTab").setCurrentIndex(1);
  EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("bwMethodView_0")).isChecked());
  EXPECT_EQ(Box("ViewCartHTML"), "<a href=\"/cgi-bin/vendix.exe/shop-ItemList\">View Shopping Cart</a>");
  EXPECT_NE(Box("txtOrderSummaryHTML").find("test-cartsummary"), std::string::npos) << "not rebuilt";
  window->close();
}

// With RetainItem set, the window stays open between clicks. Visiting every page and sub-tab first
// fills all five boxes, so each insert button can be checked to hand over its own box's current
// text, in click order.
TEST_F(CartTabsTest, InsertButtonsHandOverTheirBoxes) {
  settings.RetainItem = 1;
  Open();
  Tabs("SSOptionTab").setCurrentIndex(1);
  Tabs("SSCartTab").setCurrentIndex(2);
  Tabs("SSOptionTab").setCurrentIndex(2);
  Tabs("SSOptionTab").setCurrentIndex(3);
  Tabs("SSOptionTab").setCurrentIndex(1);
  Tabs("SSCartTab").setCurrentIndex(1);
  const std::pair<const char*, InsertButton> buttons[] = {{"cmdFP_1", InsertButton::EmptyCart},
                                                          {"cmdFP_2", InsertButton::ViewCart},
                                                          {"cmdFP_3", InsertButton::Logon},
                                                          {"cmdFP_4", InsertButton::OrderSummary},
                                                          {"cmdFP_5", InsertButton::OrderStatus}};
  const char* boxes[] = {"EmptyCartHTML", "ViewCartHTML", "txtLogonHTML", "txtOrderSummaryHTML", "txtOrderStatusHTML"};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    Button(buttons[i].first).click();
    // ASSERT stops the loop before inserted[i] could be read past the end if a click recorded
    // nothing.
    ASSERT_EQ(inserted.size(), i + 1);
    EXPECT_EQ(inserted[i].first, buttons[i].second);
    EXPECT_EQ(inserted[i].second, Box(boxes[i]));
    EXPECT_FALSE(inserted[i].second.empty()) << boxes[i];
  }
  EXPECT_TRUE(window->isVisible()) << "RetainItem keeps the window open";
  window->close();
}

// Text typed by hand with LF line ends must reach the host with CR LF, matching the line ends of
// generated code.
TEST_F(CartTabsTest, HandEditsAreHandedOverWithCrLf) {
  settings.RetainItem = 1;
  Open();
  Tabs("SSOptionTab").setCurrentIndex(1);
  Find<QPlainTextEdit>(QStringLiteral("ViewCartHTML")).setPlainText(QStringLiteral("<p>one</p>\n<p>two</p>"));
  Button("cmdFP_2").click();
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].second, "<p>one</p>\r\n<p>two</p>");
  window->close();
}

// SetBoxText and BoxText must round-trip the exact bytes, no-break space and lone LF included,
// while the box is untouched. After an append, each line end comes back as CR LF: the old trailing
// LF plus the new paragraph's break give two CR LFs before "d", and the no-break spaces survive.
TEST(HtmlBox, HandsBackTheExactTextUntilEdited) {
  QPlainTextEdit box;
  const std::string text = "<p>a\xC2\xA0" "b</p>\r\n<p>c</p>\n";  // a no-break space, CR LF and a lone LF
  SetBoxText(box, text);
  EXPECT_EQ(BoxText(box), text);
  box.appendPlainText(QStringLiteral("d\u00A0e"));
  EXPECT_EQ(BoxText(box), "<p>a\xC2\xA0" "b</p>\r\n<p>c</p>\r\n\r\nd\xC2\xA0" "e");
}

}  // namespace
}  // namespace vendix::wizard::testing
