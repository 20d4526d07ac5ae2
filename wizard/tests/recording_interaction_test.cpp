/*
 * Tests for the scripted user interaction. The ask and prompt calls take answers from their queued
 * lists in order. Once a list is empty, ask returns its escape answer and prompt returns nullopt.
 * Every call is recorded in shown, answered or not. Each execDialog call uses the next dialog
 * handler, and with none left the dialog is rejected.
 */
#include "wizard/testing/recording_interaction.h"

#include <gtest/gtest.h>

namespace vendix::wizard::testing {
namespace {

TEST(RecordingInteraction, AnswersFromTheScriptThenFallsBackToEscapeAndCancel) {
  RecordingInteraction ui;
  ui.answers = {Answer::Yes};
  ui.promptAnswers = {QStringLiteral("Colour")};
  EXPECT_EQ(ui.ask("T", "Sure?", MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No), Answer::Yes);
  // The single scripted Yes was used by the first ask, so this call gets the escape answer No
  // passed as the last argument.
  EXPECT_EQ(ui.ask("T", "Sure?", MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No), Answer::No);
  EXPECT_EQ(ui.prompt("T", "Name", {}), QStringLiteral("Colour"));
  EXPECT_EQ(ui.prompt("T", "Name", {}), std::nullopt);
  EXPECT_TRUE(ui.scriptUsedUp());
  // Two asks and two prompts make four entries, so index 2 is the first prompt.
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[2].kind, Shown::Kind::Prompt);
  EXPECT_EQ(ui.shown[2].text, QStringLiteral("Name"));
}

TEST(RecordingInteraction, DialogsGoToTheirHandlerAndAreRejectedWithoutOne) {
  RecordingInteraction ui;
  QDialog dialog;
  dialog.setWindowTitle("Options");
  ui.dialogHandlers.push_back([](QDialog& d) {
    d.setObjectName("seen");
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(ui.execDialog(dialog), QDialog::Accepted);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("seen"));
  // The only handler was used by the first call, so this call finds none and the dialog is
  // rejected.
  EXPECT_EQ(ui.execDialog(dialog), QDialog::Rejected);
  // Dialogs are recorded in shown too, with their window title.
  EXPECT_EQ(ui.shown.at(0).title, QStringLiteral("Options"));
}

}  // namespace
}  // namespace vendix::wizard::testing
