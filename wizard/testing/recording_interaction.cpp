/*
 * Records every call on UserInteraction in `shown` and answers each one from the front of its own
 * queue. An empty queue falls back to a cancel-like answer. Tests fill the queues, run the code
 * and then inspect `shown`, messages and fileRequests, while scriptUsedUp tells whether every
 * answer was consumed. openUrlChecked keeps its callbacks until answerOpenedUrls delivers them.
 */
#include "wizard/testing/recording_interaction.h"

#include <algorithm>

namespace vendix::wizard::testing {

std::vector<Shown> RecordingInteraction::messages() const {
  std::vector<Shown> result;
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(result),
               [](const Shown& s) { return s.kind == Shown::Kind::Message; });
  return result;
}

// Only the answer queues count; the logs play no part.
bool RecordingInteraction::scriptUsedUp() const {
  return answers.empty() && promptAnswers.empty() && dialogHandlers.empty() && chosenFiles.empty();
}

// openSucceeds and startSucceeds are left as they were.
void RecordingInteraction::clear() {
  answers.clear();
  promptAnswers.clear();
  dialogHandlers.clear();
  chosenFiles.clear();
  shown.clear();
  fileRequests.clear();
  watches_.clear();
}

void RecordingInteraction::showMessage(const QString& title, const QString& text, MessageIcon icon) {
  shown.push_back({Shown::Kind::Message, title, text, icon, {}, {}});
}

Answer RecordingInteraction::ask(const QString& title, const QString& text, MessageIcon icon,
                                 const QList<Answer>& buttons, Answer escape) {
  shown.push_back({Shown::Kind::Question, title, text, icon, {}, buttons});
  // With no scripted answer, the escape answer is returned, just as if Escape had been pressed.
  if (answers.empty()) return escape;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<QString> RecordingInteraction::prompt(const QString& title, const QString& label,
                                                    const QString&) {
  shown.push_back({Shown::Kind::Prompt, title, label, MessageIcon::None, {}, {}});
  if (promptAnswers.empty()) return std::nullopt;
  auto answer = promptAnswers.front();
  promptAnswers.pop_front();
  return answer;
}

int RecordingInteraction::execDialog(QDialog& dialog) {
  // A dialog is logged by its window title and object name. An empty handler queue rejects it
  // without running it.
  shown.push_back({Shown::Kind::Dialog, dialog.windowTitle(), dialog.objectName(), MessageIcon::None, {}, {}});
  if (dialogHandlers.empty()) return QDialog::Rejected;
  auto handler = std::move(dialogHandlers.front());
  dialogHandlers.pop_front();
  return handler(dialog);
}

QStringList RecordingInteraction::chooseFiles(const FileRequest& request) {
  shown.push_back({Shown::Kind::FileDialog, request.title, request.filter, MessageIcon::None, {}, {}});
  fileRequests.push_back(request);
  if (chosenFiles.empty()) return {};
  QStringList files = chosenFiles.front();
  chosenFiles.pop_front();
  return files;
}

bool RecordingInteraction::openUrl(const QUrl& url) {
  shown.push_back({Shown::Kind::OpenUrl, {}, url.toString(), MessageIcon::None, {}, {}});
  return openSucceeds;
}

// The watch is kept only when the open succeeded, so a failed open never calls back.
bool RecordingInteraction::openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) {
  if (!openUrl(url)) return false;
  watches_.push_back({context, std::move(shown)});
  return true;
}

void RecordingInteraction::answerOpenedUrls(bool shownInBrowser) {
  std::vector<Watch> watches;
  // Swapping first means a callback that opens another address adds to a fresh list. A context
  // that was destroyed reads as null through QPointer and is skipped.
  watches.swap(watches_);
  for (const Watch& watch : watches)
    if (watch.context) watch.shown(shownInBrowser);
}

bool RecordingInteraction::startDetached(const QString& program, const QStringList& arguments) {
  shown.push_back({Shown::Kind::StartProcess, {}, program, MessageIcon::None, arguments, {}});
  return startSucceeds;
}

}  // namespace vendix::wizard::testing
