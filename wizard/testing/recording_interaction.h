#pragma once
// The tests' UserInteraction: logs what the user would be shown and answers from a script, so
// no modal loop ever runs in a test.
#include <QDialog>
#include <QPointer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "wizard/user_interaction.h"

namespace vendix::wizard::testing {

struct Shown {
  enum class Kind { Message, Question, Prompt, Dialog, FileDialog, OpenUrl, StartProcess };
  Kind kind;
  QString title;  ///< box title, dialog window title, file dialog title
  QString text;   ///< message text, prompt label, URL, program
  MessageIcon icon = MessageIcon::None;
  QStringList arguments;  ///< a started program's arguments
  QList<Answer> buttons;  ///< a question's buttons, the default one first
};

class RecordingInteraction final : public UserInteraction {
 public:
  /// Answers for ask(), in order; an empty queue answers with the escape answer.
  std::deque<Answer> answers;
  /// Texts typed into prompts, in order; nullopt presses Cancel. An empty queue cancels.
  std::deque<std::optional<QString>> promptAnswers;
  /// Each modal dialog shown is handed to the next handler, which works it as a user would and
  /// returns its result; an empty queue rejects the dialog.
  std::deque<std::function<int(QDialog&)>> dialogHandlers;
  /// Files chosen in file dialogs, in order; an empty queue cancels.
  std::deque<QStringList> chosenFiles;
  /// What openUrl and startDetached report.
  bool openSucceeds = true;
  bool startSucceeds = true;

  std::vector<Shown> shown;
  std::vector<FileRequest> fileRequests;

  /// The desktop's opener reports for every address opened with openUrlChecked since the last
  /// report whether it could show it.
  void answerOpenedUrls(bool shownInBrowser);

  /// The messages shown (kind Message), in order.
  std::vector<Shown> messages() const;
  /// True when every scripted answer was used.
  bool scriptUsedUp() const;
  void clear();

  void showMessage(const QString& title, const QString& text, MessageIcon icon) override;
  Answer ask(const QString& title, const QString& text, MessageIcon icon, const QList<Answer>& buttons,
             Answer escape) override;
  std::optional<QString> prompt(const QString& title, const QString& label, const QString& initial) override;
  int execDialog(QDialog& dialog) override;
  QStringList chooseFiles(const FileRequest& request) override;
  bool openUrl(const QUrl& url) override;
  bool openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;

 private:
  struct Watch {
    QPointer<QObject> context;
    std::function<void(bool)> shown;
  };
  std::vector<Watch> watches_;
};

}  // namespace vendix::wizard::testing
