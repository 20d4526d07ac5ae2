// The quantity discount dialog: its checks, its close box, and its rows reaching the product.
#include "wizard/discount_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "generate/product_forms.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::wizard::testing {
namespace {

// Holds a DiscountDialog built over a RecordingInteraction, which records message boxes instead of
// showing them. The helpers imitate a user typing one character at a time and tabbing away, so
// both the per-keystroke checks and the checks run on leaving a field are exercised.
class DiscountDialogTest : public ::testing::Test {
 protected:
  /// Types `text` one character at a time, as a user would.
  static void Type(QLineEdit& field, const QString& text) {
    for (QChar c : text) {
      field.setFocus();
      field.insert(QString(c));  // emits textEdited like typing does
    }
  }
  // Sends a FocusOut with the tab reason straight to the field, so no shown window or real change
  // of focus owner is needed to start the leave check.
  static void Leave(QLineEdit& field) {
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &leave);
    QCoreApplication::processEvents();  // the check runs after the focus change
  }

  RecordingInteraction ui;
  PlainNumberTest numbers;
  // Built from ui and numbers, so those two members must stay declared above it to be constructed
  // first.
  DiscountDialog dialog{ui, numbers};
};

// Pins the object names and captions the dialog keeps, including the CR LF paragraph breaks inside
// the instruction text. The fields with suffix 4 show there is a row at index 4.
TEST_F(DiscountDialogTest, Layout) {
  EXPECT_EQ(dialog.objectName(), QStringLiteral("AddQtyDiscount"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Quantity Discount"));
  EXPECT_EQ(dialog.findChild<QLabel*>("lblTo")->text(), QStringLiteral("Qty   To"));
  EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), DiscountInstructions());
  EXPECT_TRUE(DiscountInstructions().contains("10 in the price column.\r\n\r\nIf you want"));
  EXPECT_EQ(dialog.findChild<QPushButton*>("Command1")->text(), QStringLiteral("&OK"));
  for (const char* name : {"FromValue_4", "ToValue_4", "PriceValue_4"})
    EXPECT_NE(dialog.findChild<QLineEdit*>(name), nullptr) << name;
}

// Shows the different timings of the checks. A price may pass through "-" to "-1" without a
// message. The To field refuses "a" as soon as it is typed and empties. The From field takes "1x"
// while typing and refuses it only on leaving. The price field refuses "2$" without being left.
TEST_F(DiscountDialogTest, NumberChecks) {
  Type(dialog.PriceValue(0), "-1");  // no message at the "-" nor at the "1"
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(dialog.PriceValue(0).text(), QStringLiteral("-1"));

  Type(dialog.ToValue(1), "a");  // at once
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Quantity must be numeric.  Please re-enter"));
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Vendix Form Wizard"));
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialog.ToValue(1).text(), QString());

  // Clearing the recorder makes the next size check count only this case's messages.
  ui.clear();
  Type(dialog.FromValue(2), "1x");  // only when the field is left
  EXPECT_TRUE(ui.messages().empty());
  Leave(dialog.FromValue(2));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Quantity must be numeric.  Please re-enter"));
  EXPECT_EQ(dialog.FromValue(2).text(), QString());

  ui.clear();
  Type(dialog.PriceValue(3), "2$");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Price must be numeric.  Please re-enter"));
}

// Closing through the close box must keep the typed rows just as OK does. The second Run's handler
// still sees "3" in ToValue_0, and after OK the first row reads back as 1, 3, 10. scriptUsedUp
// confirms both queued handlers ran.
TEST_F(DiscountDialogTest, TheCloseBoxKeepsTheRowsAsOkDoes) {
  dialog.FromValue(0).setText("1");
  dialog.ToValue(0).setText("3");
  dialog.PriceValue(0).setText("10");
  ui.dialogHandlers.push_back([](QDialog& d) {
    d.close();
    return d.result();
  });
  dialog.Run();
  EXPECT_FALSE(dialog.isVisible());
  ui.dialogHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(d.findChild<QLineEdit*>("ToValue_0")->text(), QStringLiteral("3"));
    d.findChild<QPushButton*>("Command1")->click();
    return d.result();
  });
  dialog.Run();
  EXPECT_EQ(dialog.Rows()[0], (DiscountRow{"1", "3", "10"}));
  EXPECT_TRUE(ui.scriptUsedUp());
}

// Four rows are used: complete, open-ended, missing its From, and open-ended with a negative
// price. ProcessStep for step 2 turns them into "1-3:10;5+:-1", where an empty To becomes "From+".
// The string stops before the row without a From, so the fourth row is not included either. The
// same string must appear as the hidden discount field's value in the generated form.
TEST_F(DiscountDialogTest, RowsReachTheRecordAndTheForm) {
  dialog.SetRows({DiscountRow{"1", "3", "10"}, DiscountRow{"5", "", "-1"}, DiscountRow{"", "9", "9"},
                  DiscountRow{"20", "", "-2"}});
  WizardModel model;
  model.fields.Item = "Shirt";
  model.fields.Price = "12";
  model.fields.discountRows = dialog.Rows();
  ProcessStep(model, 2, FormOptions{}, UsMoneyFormat{});
  EXPECT_EQ(model.CurrentItem->Discount, "1-3:10;5+:-1");
  EXPECT_NE(model.fields.HTMLCode.find("name=\"discount\" value=\"1-3:10;5+:-1\""), std::string::npos);

  // A new product empties the rows down to the first one without "Qty From".
  dialog.ClearForNewItem();
  const DiscountRows rows = dialog.Rows();
  EXPECT_EQ(rows[0], DiscountRow{});
  EXPECT_EQ(rows[1], DiscountRow{});
  EXPECT_EQ(rows[2], (DiscountRow{"", "9", "9"}));
  EXPECT_EQ(rows[3], (DiscountRow{"20", "", "-2"}));
}

}  // namespace
}  // namespace vendix::wizard::testing
