/*
 * Checks how pasted text becomes option values. Line lists, a single ";" list and tab-separated
 * spreadsheet rows must all give the same value text a typed value would. Refused pieces must be
 * listed with the typed value's reason and gathered into one message. Text boxes and check boxes
 * must refuse everything.
 */
#include <gtest/gtest.h>

#include "model/field_rules.h"
#include "model/value_paste.h"

namespace vendix {
namespace {

// Builds an option named "Size" of the given type, with an empty value list unless one is passed.
OptionTypeClass Option(std::string type, std::string value = "") { return {"Size", std::move(value), std::move(type)}; }

TEST(ValuePaste, TheThreeShapesOfPastedText) {
  struct Case {
    const char* text;
    const char* value;  // the option's value list afterwards
  };
  // The cases cover LF and CR LF line ends with a trailing newline, and a ";" list whose blanks
  // and empty pieces are dropped. Tab rows map their cells to value, price, part no and weight,
  // yet the output lists partno, then price, then weight. A title row and trailing empty cells are
  // skipped, and UTF-8 bytes pass through untouched.
  const Case cases[] = {
      {"S\nM\r\nL\n", "S;M;L"},
      {"S;M; L ;;", "S;M;L"},
      {"XL\t+2\tTS-XL\t0.5\r\nS\t\tTS-S\r\nM\t12\n\n", "XL:partno=TS-XL,price=+2,weight=0.5;S:partno=TS-S;M:price=12"},
      {"Value\tPrice\tPart No\tWeight\nRed\t1", "Red:price=1"},  // a spreadsheet's title row
      {"Red\t\t\t\t\t", "Red"},                                  // trailing empty cells
      {"Gift Wrap", "Gift Wrap"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    OptionTypeClass option = Option("Drop Down List");
    const PasteOutcome outcome = PasteValues(option, c.text, PlainNumberTest());
    EXPECT_EQ(option.OptionValue, c.value) << c.text;
    EXPECT_TRUE(outcome.refused.empty()) << c.text;
    EXPECT_EQ(outcome.message, "") << c.text;
  }
}

TEST(ValuePaste, RefusedValuesAreListedWithTheReasonsTypedOnesGetAndTheOthersAdded) {
  OptionTypeClass option = Option("Radio Buttons", "Red");
  // "red" clashes with the existing "Red", and the double blank in "Gift  Wrap" makes a bad label.
  // "G;1" is a bad part no, "abc" is a price, "heavy" sits in the fourth (weight) column, "Teal"
  // has five columns and "\t5" has no value. The second "Blue" clashes with the first pasted one,
  // so only Blue and Navy are added.
  const PasteOutcome outcome =
      PasteValues(option, "red\nBlue\nGift  Wrap\nGreen\t\tG;1\nPink\tabc\nGrey\t\t\theavy\nTeal\t1\t2\t3\t4\n\t5\nBlue\nNavy",
                  PlainNumberTest());
  EXPECT_EQ(option.OptionValue, "Red;Blue;Navy");
  EXPECT_EQ(outcome.added, (std::vector<std::string>{"Blue", "Navy"}));
  const std::vector<RefusedValue> refused = {
      {"red", std::string(kDuplicateValueMessage)},
      {"Gift  Wrap", std::string(kAddBadLabelMessage)},
      {"Green\t\tG;1", std::string(kAddBadPartNoMessage)},
      {"Pink\tabc", CheckNumericMessage("Price")},
      {"Grey\t\t\theavy", CheckNumericMessage("Weight")},
      {"Teal\t1\t2\t3\t4", std::string(kTooManyColumnsMessage)},
      {"\t5", std::string(kNoValueMessage)},
      {"Blue", std::string(kDuplicateValueMessage)},  // pasted twice
  };
  EXPECT_EQ(outcome.refused, refused);
  // The message's first line is the heading, and each refusal follows on its own CR LF line as the
  // quoted source, a colon and the reason.
  EXPECT_EQ(outcome.message.substr(0, outcome.message.find("\r\n")), kRefusedValuesHeading);
  EXPECT_NE(outcome.message.find("\r\n\"Gift  Wrap\": " + std::string(kAddBadLabelMessage) + "\r\n"), std::string::npos);
}

TEST(ValuePaste, TextBoxesAndCheckBoxesTakeNoPastedValues) {
  const std::pair<const char*, std::string_view> cases[] = {{"Text Box", kTextBoxValueMessage},
                                                            {"Check Box", kCheckBoxValuesMessage}};
  for (const auto& [type, reason] : cases) {
    // The check box starts as "Yes;No". Both pasted pieces are refused with the type's reason, and
    // the value text stays as it was.
    OptionTypeClass option = Option(type, type == std::string("Check Box") ? "Yes;No" : "");
    const std::string before = option.OptionValue;
    const PasteOutcome outcome = PasteValues(option, "Maybe;Later", PlainNumberTest());
    EXPECT_EQ(option.OptionValue, before) << type;
    ASSERT_EQ(outcome.refused.size(), 2u) << type;
    EXPECT_EQ(outcome.refused[0].reason, reason) << type;
  }
}

}  // namespace
}  // namespace vendix
