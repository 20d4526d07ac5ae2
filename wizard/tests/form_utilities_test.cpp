/*
 * Checks the form helpers that need no wizard window. These are CenterForm's twips arithmetic with
 * half-even rounding, the conversion between pixels and twips at a given dots per inch, the help
 * texts indexed by help button number, and the About text and dialog.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>

#include "wizard/about_form.h"
#include "wizard/field_help.h"
#include "wizard/form_geometry.h"

namespace vendix::wizard {
namespace {

// Each case gives the screen and window size in twips and the expected left and top. The cases
// follow left = R(screenW) div 2 - R(windowW) div 2 and top = R(0.85 × screenH) div 2 - R(windowH)
// div 2. For the first case: 15360 div 2 - 9330 div 2 = 7680 - 4665 = 3015, and 9792 div 2 - 6375
// div 2 = 4896 - 3187 = 1709.
TEST(CenterForm, IsTwipsArithmeticWithEvenRounding) {
  struct Case {
    double screenW, screenH, windowW, windowH;
    TwipsPosition expected;
  };
  const Case cases[] = {
      {15360, 11520, 9330, 6375, {3015, 1709}},
      {15360, 11520, 9330, 11000, {3015, 4896 - 5500}},  // taller than 85 %: negative top
      {1001, 1000, 3, 5, {500 - 1, 425 - 2}},
      {20, 10, 2.5, 1.5, {10 - 1, 4 - 1}},              // R(2.5) = 2, R(1.5) = 2, R(8.5) = 8
      {100, 100, 301, 0, {50 - 150, 42}},               // div truncates toward zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(CenterForm(c.screenW, c.screenH, c.windowW, c.windowH), c.expected) << c.screenW << " " << c.windowW;
}

// Halves go to the even neighbour, negative ones included, and a value beyond int's range is held
// at 2147483647.
TEST(CenterForm, RoundsHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_EQ(RoundHalfEven(1e12), 2147483647);
}

// A twip is 1/1440 inch, so a pixel is 15 twips at 96 dpi and 10 twips at 144 dpi, and the
// conversion back gives the same 100 pixels.
TEST(CenterForm, TwipsFollowTheLogicalDpi) {
  EXPECT_DOUBLE_EQ(PixelsToTwips(100, 96), 1500);
  EXPECT_DOUBLE_EQ(PixelsToTwips(100, 144), 1000);
  EXPECT_EQ(TwipsToPixels(1500, 96), 100);
  EXPECT_EQ(TwipsToPixels(1000, 144), 100);
}

// The help texts keep their double blanks and CR LF breaks byte for byte. Indices 11 and 13 up to
// the last help button end with CR LF, the others do not, and 1 and 17 have no text.
TEST(FieldHelp, TextsKeepTheirBlanksAndLineEnds) {
  EXPECT_EQ(*FieldHelpText(3),
            "Enter the price of your product here.\r\nEx. 12.95\r\nPlease do not include the currency symbol");
  EXPECT_EQ(*FieldHelpText(11),
            "List here the name of the frame that you want the\r\nlist of items in the cart to display (ex. main)."
            "\r\nIf you do not use frames and put something in this\r\nfield, it will open it up in a new window.\r\n");
  EXPECT_NE(FieldHelpText(7)->find("\r\nEx.  5.5"), std::string::npos);
  EXPECT_NE(FieldHelpText(10)->find("product.   Ex. 15.00"), std::string::npos);
  EXPECT_NE(FieldHelpText(16)->find("text box.  Enter"), std::string::npos);
  EXPECT_NE(FieldHelpText(16)->find("and 5.  These"), std::string::npos);
  EXPECT_TRUE(FieldHelpText(12)->ends_with("/image1.jpg"));
  EXPECT_TRUE(FieldHelpText(2)->ends_with("here."));
  // Which texts end with an empty line.
  for (int index = kFirstHelpButton; index <= kLastHelpButton; ++index) {
    const bool endsWithBreak = index == 11 || index >= 13;
    EXPECT_EQ(FieldHelpText(index)->ends_with("\r\n"), endsWithBreak) << index;
  }
  EXPECT_FALSE(FieldHelpText(1));
  EXPECT_FALSE(FieldHelpText(17));
}

TEST(AboutForm, LinesEndWithCrLfAndNameTheBuild) {
  const QString text = AboutText(2031);
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 9);  // eight lines, each ended
  EXPECT_EQ(lines[0], QStringLiteral("Vendix HTML Form Wizard"));
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("-2031 The Vendix Form Wizard developers"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].contains(QStringLiteral("GPL-3.0-or-later"))) << lines[3].toStdString();
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Build ")));
  EXPECT_FALSE(lines[7].mid(6).contains(QLatin1Char(' ')));
  EXPECT_TRUE(lines[8].isEmpty());
}

// The caption comes from the argument, and OK is the default button, so Enter closes the box.
TEST(AboutForm, HasItsCaptionAndOkButton) {
  AboutForm about(QStringLiteral("Vendix Form Wizard for FrontPage"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("Vendix Form Wizard for FrontPage"));
  auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(ok->isDefault());
}

}  // namespace
}  // namespace vendix::wizard
