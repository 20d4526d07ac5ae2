/*
 * Checks the text built from an intercepted form post and the wizard's code preview that produces
 * such posts. PostedFieldsText turns a URL-encoded body into "name = value" lines in the page's
 * encoding, and CartReceiptText describes where a cart post goes. The preview tests run on
 * WizardFixture: they open the wizard, type into its fields and switch the SSItemTab tabs, with a
 * FakePagePreview standing in for the real page view. The preview is visible only on step three's
 * tab, and a post it reports becomes one message to the owner.
 */
#include "wizard/intercepted_post.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "preview/testing/fake_page_preview.h"
#include "wizard_fixture.h"

namespace vendix::wizard {
namespace {

// The cases cover '+' as a space with UTF-8 escapes, the single byte %E9 read as é in
// Windows-1252, an escaped CR LF, and '=' and '&' kept literally inside a value. A bare name
// without '=' prints with an empty value, just like "Empty=". Lines are joined by '\n' with none
// after the last.
TEST(PostedFieldsText, DecodesEachFieldInThePagesEncoding) {
  struct Case {
    QByteArray body;
    PageEncoding encoding;
    QString text;
  };
  const Case cases[] = {
      {"Item=Caf%C3%A9+Mug&Qty=2", PageEncoding::Utf8, QStringLiteral(u"Item = Café Mug\nQty = 2")},
      {"Item=Caf%E9&Note=a%0D%0Ab%3D%26", PageEncoding::Windows1252, QStringLiteral(u"Item = Café\nNote = a\r\nb=&")},
      {"Flag&Empty=", PageEncoding::Utf8, QStringLiteral("Flag = \nEmpty = ")},
  };
  // The raw body is streamed as the failure note so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(PostedFieldsText(c.body, c.encoding), c.text) << c.body.data();
}

class CodePreviewTest : public testing::WizardFixture {};

// A page opened from disk resolves the cart's "/cgi-bin/..." to a file: the owner reads the path.
TEST(CartReceiptText, NamesTheServerPathOfAPageOpenedFromDisk) {
  // The expected text keeps the path after the scheme and splits its last segment "myshop-AddItem"
  // at the dash into client code and command.
  const QString text = CartReceiptText(QUrl(QStringLiteral("file:///cgi-bin/vendix.exe/myshop-AddItem")),
                                       "Item=Mug&Price=5&Qty=1", PageEncoding::Utf8);
  EXPECT_TRUE(text.startsWith(
      QStringLiteral("Posts to /cgi-bin/vendix.exe/myshop-AddItem (command AddItem, client code myshop)")))
      << text.toStdString();
}

TEST_F(CodePreviewTest, StepThreesPreviewFollowsTheBoxAndShowsWhatTheCartWouldReceive) {
  FormWizard& wizard = Open();
  auto* preview = new preview::testing::FakePagePreview;  // the window takes it
  wizard.setCodePreview(preview, QStringLiteral("/site/shop"));
  // Until step three is reached the preview stays hidden.
  EXPECT_FALSE(preview->isVisible());
  Type("Item", QStringLiteral("Mug"));
  Type("Price", QStringLiteral("5"));
  // Index 2 is step three; switching to it shows the preview and hands it the HTMLCode box's
  // current text.
  Tabs("SSItemTab").setCurrentIndex(2);
  EXPECT_TRUE(preview->isVisible());
  ASSERT_TRUE(preview->shown);
  EXPECT_EQ(preview->shown->bytes.toStdString(), Box("HTMLCode"));
  EXPECT_EQ(preview->shown->baseFolder, QStringLiteral("/site/shop"));

  // A hand edit of the box.
  Find<QPlainTextEdit>(QStringLiteral("HTMLCode")).setPlainText(QStringLiteral(u"<p>Café</p>"));
  // A hand edit of the box is passed on at once, as UTF-8: é becomes the two bytes C3 A9.
  EXPECT_EQ(preview->shown->bytes, QByteArray("<p>Caf\xC3\xA9</p>"));

  // The t1 field decodes to "d-Size;M;XL:price=+2,partno=M1x,weight=+0.25", which describes option
  // Size's values, and p1=XL picks one of them.
  emit preview->postIntercepted(QUrl(QStringLiteral("http://shop.example/cgi-bin/vendix.exe/test-AddItem")),
                                "Item=Mug&Price=5&Qty=2&Weight=1.5&p1=XL&t1=d-Size%3BM%3BXL%3Aprice%3D%2B2%2Cpartno%3DM1x%2Cweight%3D%2B0.25");
  // One intercepted post yields exactly one message.
  ASSERT_EQ(ui.messages().size(), 1u);
  const QString said = ui.messages()[0].text;
  EXPECT_TRUE(said.contains(QStringLiteral("  Item = Mug\n  Price = 5\n"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Option Size: XL - price +2.00, part no M1x"))) << said.toStdString();
  // Worked figures: the base price 5 plus XL's +2 gives 7.00, and Qty 2 times 7.00 gives 14.00.
  // The weight is 1.5 plus +0.25, which gives 1.75.
  EXPECT_TRUE(said.contains(QStringLiteral(u"Unit price with the chosen options: 7.00\n  Line total: 2 \u00D7 7.00 = 14.00\n")))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("  Weight with the chosen options: 1.50 + 0.25 = 1.75\n"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("test-AddItem")));

  // Leaving step three hides the preview again.
  Tabs("SSItemTab").setCurrentIndex(0);
  EXPECT_FALSE(preview->isVisible());
}

// Placed over the editor near the screen's right edge, the wizard grown for step 3's preview
// moves left to stay on the screen.
TEST_F(CodePreviewTest, TheWindowGrownForThePreviewStaysOnTheScreen) {
  FormWizard& wizard = Open();
  auto* preview = new preview::testing::FakePagePreview;
  wizard.setCodePreview(preview, QString());
  const QRect room = wizard.screen()->availableGeometry();
  // The frame is placed 10 pixels inside the right edge, so a wider window would run off the
  // screen unless it moves.
  wizard.move(room.right() - wizard.frameGeometry().width() - 10, room.top() + 10);
  // A short wait lets the move take effect before the width is read.
  QTest::qWait(20);
  const int before = wizard.width();
  Tabs("SSItemTab").setCurrentIndex(2);
  // The growth can arrive later through the event loop, so the width is polled for up to five
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.width() > before; }, 5000));
  // The frame either fits inside the right edge or, if it is wider than the screen, is pinned to
  // the left edge.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return wizard.frameGeometry().right() <= room.right() || wizard.frameGeometry().left() == room.left(); },
      5000));
  EXPECT_GE(wizard.frameGeometry().left(), room.left());
}

}  // namespace
}  // namespace vendix::wizard
