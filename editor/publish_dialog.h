#pragma once
// File > Publish Site...: where to (remembered for the site folder, the password only in the
// secret store), the site check, the plan with sizes, the run with its progress and a cancel
// after the current file, and the result in words. The work runs off the GUI thread.
#include <QDialog>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "editor/publish_job.h"
#include "editor/publish_target.h"

class QSettings;

namespace Ui {
class PublishDialog;
}

namespace vendix::wizard {
class UserInteraction;
}

namespace vendix::editor {

class SecretStore;

class PublishDialog final : public QDialog {
  Q_OBJECT
 public:
  /// Publishes the site in `site`; `opener` makes the transport (the real protocols when empty).
  PublishDialog(wizard::UserInteraction& ui, QSettings& settings, SecretStore& secrets, const QString& site,
                QWidget* parent = nullptr, TransportOpener opener = {});
  /// Waits for the work running.
  ~PublishDialog() override;

  /// Work runs, or its result is not shown yet.
  bool isBusy() const;
  /// The plan shown, one "PATH" or "delete PATH" a line, in order.
  QStringList plannedLines() const;

 signals:
  /// A run ended: what the server holds may have changed.
  void published();

 protected:
  void reject() override;

 private:
  enum Page { DestinationPage, ProblemsPage, PlanPage, ProgressPage, ResultPage };

  void showPage(Page page);
  void protocolChanged();
  PublishTarget fieldsTarget() const;
  publish::Credentials credentials() const;
  bool checkFields();
  bool mayUsePlainFtp();
  bool trustHostKey(const publish::TransportResult& result);
  void readPassword();
  void keepPassword();
  void testConnection();
  void testDone();
  void plan();
  void planned();
  void showPlan();
  void publish();
  void sending(const QString& path, qulonglong number, qulonglong count, qulonglong bytes);
  void runDone();
  void setBusy(bool busy);

  wizard::UserInteraction& ui_;
  QSettings& settings_;
  SecretStore& secrets_;
  QString site_;
  TransportOpener opener_;
  std::unique_ptr<Ui::PublishDialog> form_;
  PublishTarget target_;
  bool busy_ = false;
  bool storeAvailable_ = true;
  bool acceptNewHostKey_ = false;  // the user trusted the key shown
  std::optional<PublishPreparation> preparation_;
  std::atomic<bool> stop_{false};
  quint64 totalBytes_ = 0;
  quint64 sentBytes_ = 0;
  quint64 lastBytes_ = 0;
  QFutureWatcher<ConnectionTest> testWatcher_;
  QFutureWatcher<PublishPreparation> planWatcher_;
  QFutureWatcher<PublishRun> runWatcher_;
  // The dialog's own threads, ended with it: the hashing library keeps state in each thread that
  // ran it, freed only when that thread ends (the application's shared pool keeps its threads).
  QThreadPool pool_;
};

}  // namespace vendix::editor
