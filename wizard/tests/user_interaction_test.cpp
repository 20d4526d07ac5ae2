// The seam's own choices: which window a box belongs to, and how a message box lays out its text.
#include "wizard/user_interaction.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "wizard/message_dialog.h"

namespace vendix::wizard {
namespace {

TEST(BoxOwnerTest, TheActiveModalWindowOwnsTheBoxElseTheSetOwner) {
  QWidget mainWindow;
  mainWindow.show();
  EXPECT_EQ(BoxOwner(&mainWindow), &mainWindow);

  // A dialog over the main window (the options dialog in the editor): its boxes are its own, so
  // it never sees itself left for the main window.
  QDialog options(&mainWindow);
  options.setWindowModality(Qt::ApplicationModal);
  options.show();
  EXPECT_EQ(BoxOwner(&mainWindow), &options);
  options.hide();
  EXPECT_EQ(BoxOwner(&mainWindow), &mainWindow);
}

TEST(ExactWindowTitlesTest, NothingIsAppendedWhileABoxIsShownAndTheNameComesBack) {
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Vendix Page Editor"));
  {
    const ExactWindowTitles exact;
    // The platform appends the display name unless a title ends with it; every title ends with "".
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString());
  }
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Vendix Page Editor"));
  QGuiApplication::setApplicationDisplayName(QString());
}

// The name prompt keeps the keys of the windows it comes from: an Alt+letter that no button
// takes types nothing.
TEST(PromptTest, AnAltLetterOfNoButtonTypesNothing) {
  QtUserInteraction ui;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no prompt";
      return;
    }
    auto* edit = dialog->findChild<QLineEdit*>();
    QTest::keyClick(edit, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(edit, QStringLiteral("Size"));
    dialog->accept();
  });
  const auto typed = ui.prompt(QStringLiteral("Add Option"), QStringLiteral("Option name:"), QString());
  EXPECT_EQ(typed.value_or(QStringLiteral("(cancelled)")).toStdString(), "Size");
}

TEST(MessageDialogTest, PlainTextWithItsOwnLineBreaksNeverReflowed) {
  const QString text = QStringLiteral(
      "If you do not want the Form Wizard to place formatting tags such as <br>,and <font>,\r\n"
      "then uncheck this checkbox.");
  MessageDialog box(MessageIcon::Information, QStringLiteral("Vendix Form Wizard"), text, {Answer::Ok}, Answer::Ok);
  const auto* label = box.findChild<QLabel*>(QStringLiteral("messageText"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_FALSE(label->wordWrap());
  EXPECT_EQ(label->text(), QStringLiteral(
                               "If you do not want the Form Wizard to place formatting tags such as <br>,and <font>,\n"
                               "then uncheck this checkbox."));
  box.adjustSize();
  // As wide as the longest line: the first line is never broken.
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text.section(QLatin1Char('\r'), 0, 0)));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Vendix Form Wizard"));
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST(MessageDialogTest, AnswersTheButtonPressedOrTheEscapeAnswer) {
  MessageDialog box(MessageIcon::Question, QStringLiteral("t"), QStringLiteral("Discard the changes?"),
                    {Answer::Yes, Answer::No}, Answer::No);
  box.reject();
  EXPECT_EQ(box.answer(), Answer::No);
  box.button(Answer::Yes)->click();
  EXPECT_EQ(box.answer(), Answer::Yes);
}

TEST(MessageDialogTest, EveryButtonHasItsOwnAccessKeyAndTheFirstIsTheDefault) {
  const QList<Answer> all = {Answer::Cancel, Answer::Ok,   Answer::Yes,       Answer::No,
                             Answer::Save,   Answer::Discard, Answer::OpenAnyway};
  MessageDialog box(MessageIcon::Question, QStringLiteral("t"), QStringLiteral("?"), all, Answer::Cancel);
  QSet<QChar> keys;
  for (const Answer answer : all) {
    const QString text = box.button(answer)->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
    keys.insert(text[amp + 1].toLower());
  }
  EXPECT_EQ(keys.size(), all.size());
  EXPECT_TRUE(static_cast<QPushButton*>(box.button(Answer::Cancel))->isDefault());
  box.button(Answer::OpenAnyway)->click();
  EXPECT_EQ(box.answer(), Answer::OpenAnyway);
}

}  // namespace
}  // namespace vendix::wizard
