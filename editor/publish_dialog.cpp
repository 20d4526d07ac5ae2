/*
 * A paged dialog that publishes a site folder. It moves through a destination page, an optional
 * problems page, a plan of uploads and deletions, progress, and a result. Connection tests,
 * planning and the run each execute on pool_ through QtConcurrent. Each has its own future
 * watcher, whose finished signal brings the result back to the GUI thread in testDone, planned or
 * runDone. setBusy and busy_ keep a second job from starting while one runs, and stop_ is read by
 * the run's stop hook. The destination is remembered per site in settings, and the password in the
 * secret store under the target's key.
 */
#include "editor/publish_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidgetItem>
#include <QLocale>
#include <QMetaObject>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdlib>

#include "editor/secret_store.h"
#include "publish/manifest.h"
#include "ui_publish_dialog.h"
#include "wizard/accessible_names.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

using publish::Failure;

QString Words(const std::string& text) { return QString::fromStdString(text); }

QString Size(quint64 bytes) { return QLocale().formattedDataSize(static_cast<qint64>(bytes)); }

// Every protocol but "file" needs a server, so host, port, user, password and testing depend on
// this.
bool UsesNetwork(const QString& protocol) { return protocol != QLatin1String("file"); }

}  // namespace

PublishDialog::PublishDialog(wizard::UserInteraction& ui, QSettings& settings, SecretStore& secrets,
                             const QString& site, QWidget* parent, TransportOpener opener)
    : QDialog(parent),
      ui_(ui),
      settings_(settings),
      secrets_(secrets),
      site_(QDir(site).absolutePath()),
      opener_(opener ? std::move(opener) : TransportOpener(&publish::OpenTransport)),
      form_(std::make_unique<Ui::PublishDialog>()) {
  form_->setupUi(this);
  form_->siteLabel->setText(tr("The site in %1").arg(QDir::toNativeSeparators(site_)));
  form_->protocolBox->addItem(tr("SFTP (SSH)"), QStringLiteral("sftp"));
  form_->protocolBox->addItem(tr("FTPS (FTP with TLS)"), QStringLiteral("ftps"));
  form_->protocolBox->addItem(tr("FTP (unencrypted)"), QStringLiteral("ftp"));
  form_->protocolBox->addItem(tr("Folder on this computer"), QStringLiteral("file"));
  form_->planList->header()->setStretchLastSection(false);
  form_->planList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The bar counts thousandths of the planned bytes; see sending.
  form_->progressBar->setRange(0, 1000);
  wizard::NameControlsByTheirLabels(*this);

  target_ = RememberedTarget(settings_, site_);
  // findData gives -1 for an unknown remembered protocol, and max turns that into the first entry,
  // SFTP.
  form_->protocolBox->setCurrentIndex(std::max(0, form_->protocolBox->findData(target_.protocol)));
  form_->hostEdit->setText(target_.host);
  form_->portBox->setValue(target_.port);
  form_->userEdit->setText(target_.user);
  form_->folderEdit->setText(target_.folder);
  form_->keyFileEdit->setText(target_.keyFile);
  form_->deleteBox->setChecked(target_.deleteRemoved);
  // Called directly because setting the index before the connection below raises no handler. This
  // enables the fields for the starting protocol.
  protocolChanged();

  connect(form_->protocolBox, &QComboBox::currentIndexChanged, this, [this] {
    protocolChanged();
    // The secret's key comes from the fields, so the stored password is looked up again after the
    // protocol, host, user or folder change.
    readPassword();
  });
  for (QLineEdit* edit : {form_->hostEdit, form_->userEdit, form_->folderEdit})
    connect(edit, &QLineEdit::editingFinished, this, [this] { readPassword(); });
  connect(form_->keyFileButton, &QPushButton::clicked, this, [this] {
    wizard::FileRequest request;
    request.title = tr("Key File");
    // An empty field starts the file chooser in ~/.ssh.
    request.directory = form_->keyFileEdit->text().isEmpty() ? QDir::home().filePath(QStringLiteral(".ssh"))
                                                             : form_->keyFileEdit->text();
    request.filter = tr("All files (*)");
    const QStringList chosen = ui_.chooseFiles(request);
    if (!chosen.isEmpty()) form_->keyFileEdit->setText(chosen.first());
  });
  connect(form_->testButton, &QPushButton::clicked, this, [this] { testConnection(); });
  connect(form_->nextButton, &QPushButton::clicked, this, [this] { plan(); });
  connect(form_->backButton, &QPushButton::clicked, this, [this] { showPage(DestinationPage); });
  connect(form_->anywayButton, &QPushButton::clicked, this, [this] { showPlan(); });
  connect(form_->publishButton, &QPushButton::clicked, this, [this] { publish(); });
  connect(form_->stopButton, &QPushButton::clicked, this, [this] {
    // Only a request: the run reads the flag through its stop hook and ends after the current
    // file.
    stop_ = true;
    form_->stopButton->setEnabled(false);
    form_->progressLabel->setText(form_->progressLabel->text() + u'\n' + tr("Cancelling once this file is sent..."));
  });
  connect(form_->closeButton, &QPushButton::clicked, this, [this] { reject(); });
  connect(&testWatcher_, &QFutureWatcherBase::finished, this, [this] { testDone(); });
  connect(&planWatcher_, &QFutureWatcherBase::finished, this, [this] { planned(); });
  connect(&runWatcher_, &QFutureWatcherBase::finished, this, [this] { runDone(); });
  showPage(DestinationPage);
  readPassword();
}

PublishDialog::~PublishDialog() {
  // Asks a running publish to stop, then waits for all three jobs, since their callbacks and hooks
  // refer to this dialog.
  stop_ = true;
  testWatcher_.waitForFinished();
  planWatcher_.waitForFinished();
  runWatcher_.waitForFinished();
}

bool PublishDialog::isBusy() const { return busy_; }

QStringList PublishDialog::plannedLines() const {
  QStringList lines;
  if (!preparation_) return lines;
  for (const publish::PlannedUpload& upload : preparation_->plan.uploads) lines << Words(upload.path);
  for (const std::string& path : preparation_->plan.deletions) lines << QStringLiteral("delete ") + Words(path);
  return lines;
}

void PublishDialog::reject() {
  // A run is never cut off mid-file: closing asks it to stop after the current one.
  if (busy_ && form_->pages->currentIndex() == ProgressPage) {
    form_->stopButton->click();
    return;
  }
  QDialog::reject();
}

void PublishDialog::showPage(Page page) {
  form_->pages->setCurrentIndex(page);
  form_->backButton->setVisible(page == ProblemsPage || page == PlanPage || page == ResultPage);
  form_->nextButton->setVisible(page == DestinationPage);
  form_->anywayButton->setVisible(page == ProblemsPage);
  form_->publishButton->setVisible(page == PlanPage);
  form_->stopButton->setVisible(page == ProgressPage);
  form_->closeButton->setVisible(page != ProgressPage);
  form_->closeButton->setText(page == ResultPage ? tr("&Close") : tr("Cancel"));
  // The default button per page. For example, the problems page defaults to Back, so Enter does
  // not publish anyway.
  QPushButton* main = page == DestinationPage ? form_->nextButton
                      : page == ProblemsPage  ? form_->backButton
                      : page == PlanPage      ? form_->publishButton
                      : page == ProgressPage  ? form_->stopButton
                                              : form_->closeButton;
  main->setDefault(true);
  main->setFocus();
  // A destination not yet filled in starts typing where it is missing; Enter still goes on.
  if (page == DestinationPage)
    for (QLineEdit* edit : {form_->hostEdit, form_->userEdit, form_->folderEdit})
      if (edit->isEnabled() && edit->text().isEmpty()) {
        edit->setFocus();
        break;
      }
}

void PublishDialog::protocolChanged() {
  const QString protocol = form_->protocolBox->currentData().toString();
  const bool network = UsesNetwork(protocol);
  for (QWidget* w : {static_cast<QWidget*>(form_->hostEdit), static_cast<QWidget*>(form_->portBox),
                     static_cast<QWidget*>(form_->userEdit), static_cast<QWidget*>(form_->passwordEdit),
                     static_cast<QWidget*>(form_->testButton)})
    w->setEnabled(network);
  form_->keyFileEdit->setEnabled(protocol == QLatin1String("sftp"));
  form_->keyFileButton->setEnabled(protocol == QLatin1String("sftp"));
  form_->folderLabel->setText(network ? tr("Remote &folder:") : tr("&Folder:"));
  // A test result for the previous protocol no longer applies.
  form_->testResult->clear();
}

PublishTarget PublishDialog::fieldsTarget() const {
  // Starts from target_ so values without a field, such as ftpWarnedFor, carry over.
  PublishTarget t = target_;
  t.protocol = form_->protocolBox->currentData().toString();
  t.host = form_->hostEdit->text().trimmed();
  t.port = form_->portBox->value();
  t.user = form_->userEdit->text().trimmed();
  t.folder = form_->folderEdit->text().trimmed();
  t.keyFile = form_->keyFileEdit->text().trimmed();
  t.deleteRemoved = form_->deleteBox->isChecked();
  return t;
}

publish::Credentials PublishDialog::credentials() const {
  publish::Credentials c;
  const PublishTarget t = fieldsTarget();
  // The key file path goes in the filesystem's local encoding.
  if (t.protocol == QLatin1String("sftp") && !t.keyFile.isEmpty()) c.identity = QFile::encodeName(t.keyFile).toStdString();
  // An empty field sets no password, and a folder target never gets one.
  if (UsesNetwork(t.protocol) && !form_->passwordEdit->text().isEmpty())
    c.password = form_->passwordEdit->text().toStdString();
  c.acceptNewHostKey = acceptNewHostKey_;
  return c;
}

bool PublishDialog::checkFields() {
  const PublishTarget t = fieldsTarget();
  QString missing;
  QWidget* field = nullptr;
  // The checks run in order and only the first failure is reported, with its field focused.
  if (UsesNetwork(t.protocol) && t.host.isEmpty()) {
    missing = tr("Say which server to publish to: its host name.");
    field = form_->hostEdit;
  } else if (!UsesNetwork(t.protocol) && t.folder.isEmpty()) {
    missing = tr("Say which folder to publish to.");
    field = form_->folderEdit;
  } else if (!t.keyFile.isEmpty() && t.protocol == QLatin1String("sftp") && !QFileInfo(t.keyFile).isFile()) {
    missing = tr("The key file %1 does not exist.").arg(QDir::toNativeSeparators(t.keyFile));
    field = form_->keyFileEdit;
  }
  if (missing.isEmpty()) return true;
  ui_.showMessage(windowTitle(), missing, wizard::MessageIcon::Warning);
  showPage(DestinationPage);
  field->setFocus();
  return false;
}

bool PublishDialog::mayUsePlainFtp() {
  PublishTarget t = fieldsTarget();
  // The warning is asked once per target key. After Yes the flag is stored in both target_ and the
  // remembered settings, so later fieldsTarget copies carry it.
  if (t.protocol != QLatin1String("ftp") || t.ftpWarnedFor == t.key()) return true;
  const wizard::Answer answer = ui_.ask(
      windowTitle(),
      tr("Plain FTP sends the password and the pages unencrypted: anyone on the network between this "
         "computer and %1 can read the password. FTPS or SFTP keep it secret, if the server offers them.\n\n"
         "Use plain FTP for this server anyway?").arg(t.host),
      wizard::MessageIcon::Warning, {wizard::Answer::Yes, wizard::Answer::No}, wizard::Answer::No);
  if (answer != wizard::Answer::Yes) return false;
  target_.ftpWarnedFor = t.key();
  t.ftpWarnedFor = t.key();
  RememberTarget(settings_, site_, t);
  return true;
}

bool PublishDialog::trustHostKey(const publish::TransportResult& result) {
  // Asks only for an unknown host key not yet accepted in this dialog. After Yes, credentials
  // carry the acceptance, so a retry does not ask again. After No, a later attempt asks again.
  if (result.failure != Failure::HostKeyUnknown || acceptNewHostKey_) return false;
  const QString fingerprint = Words(FingerprintIn(result.detail));
  const wizard::Answer answer = ui_.ask(
      windowTitle(),
      tr("This computer has never connected to %1 before. The server's key has the fingerprint\n\n%2\n\n"
         "Trust it only if that is your server's (the hosting company can tell you). Trust it and connect?")
          .arg(fieldsTarget().host, fingerprint.isEmpty() ? tr("(none given)") : fingerprint),
      wizard::MessageIcon::Question, {wizard::Answer::Yes, wizard::Answer::No}, wizard::Answer::No);
  acceptNewHostKey_ = answer == wizard::Answer::Yes;
  return acceptNewHostKey_;
}

void PublishDialog::readPassword() {
  // Read even with no server named yet: the answer tells whether a password can be kept at all.
  const PublishTarget t = fieldsTarget();
  // The answer may arrive later. The password is filled in only if the field is still empty and
  // the fields still name the same target, so a late answer never overwrites typing or another
  // target's field.
  secrets_.read(t.key(), this, [this, key = t.key()](SecretRead read) {
    storeAvailable_ = read.available;
    if (!read.available) {
      form_->passwordNote->setText(
          tr("This desktop has no secret store: the password is not kept, and is asked each time."));
      return;
    }
    form_->passwordNote->setText(tr("The password is kept in the desktop's secret store."));
    if (read.password && form_->passwordEdit->text().isEmpty() && fieldsTarget().key() == key)
      form_->passwordEdit->setText(*read.password);
  });
}

void PublishDialog::keepPassword() {
  const PublishTarget t = fieldsTarget();
  // Nothing is kept when no secret store exists or the target is a local folder.
  if (!storeAvailable_ || !UsesNetwork(t.protocol)) return;
  const QString password = form_->passwordEdit->text();
  // An emptied field removes the stored password.
  if (password.isEmpty()) {
    secrets_.forget(t.key());
    return;
  }
  secrets_.write(t.key(), password, this, [this](bool kept) {
    if (!kept)
      form_->passwordNote->setText(tr("The desktop's secret store did not keep the password: it is asked next time."));
  });
}

void PublishDialog::testConnection() {
  if (isBusy() || !checkFields() || !mayUsePlainFtp()) return;
  form_->testResult->setText(tr("Connecting..."));
  setBusy(true);
  // Copies the opener, destination and credentials into the task, so the worker thread reads no
  // widgets.
  testWatcher_.setFuture(QtConcurrent::run(&pool_,
      [opener = opener_, d = fieldsTarget().destination(), c = credentials()] { return TestConnection(opener, d, c); }));
}

void PublishDialog::testDone() {
  setBusy(false);
  const ConnectionTest test = testWatcher_.result();
  if (!test.error.empty()) {
    form_->testResult->setText(Words(test.error));
    return;
  }
  // An unknown host key the user now trusts repeats the test with acceptance set. A declined key
  // falls through to the failure message.
  if (trustHostKey(test.result)) {
    testConnection();
    return;
  }
  if (!test.result.ok()) {
    form_->testResult->setText(tr("Failed: %1").arg(Words(publish::Describe(test.result))));
    return;
  }
  // The password is stored only after a successful connection.
  keepPassword();
  form_->testResult->setText(tr("Connected: the folder holds %n entries.", nullptr, static_cast<int>(test.entries)));
}

void PublishDialog::plan() {
  if (isBusy() || !checkFields()) return;
  const PublishTarget t = fieldsTarget();
  // The fields become the remembered target as soon as planning starts, even if planning later
  // fails.
  target_ = t;
  RememberTarget(settings_, site_, t);
  publish::PublishOptions options;
  options.deleteRemoved = t.deleteRemoved;
  // Either variable may be unset, in which case getenv returns null.
  const std::filesystem::path state = publish::PublishStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  setBusy(true);
  planWatcher_.setFuture(QtConcurrent::run(&pool_, [site = std::filesystem::path(QFile::encodeName(site_).toStdString()),
                                            d = t.destination(), options, state] {
    return PreparePublish(site, d, options, state);
  }));
}

void PublishDialog::planned() {
  setBusy(false);
  // The preparation stays until a run has connected, so Back and Publish can reuse it.
  preparation_ = planWatcher_.result();
  if (!preparation_->error.empty()) {
    ui_.showMessage(windowTitle(), tr("The site cannot be planned: %1").arg(Words(preparation_->error)),
                    wizard::MessageIcon::Error);
    preparation_.reset();
    return;
  }
  // With no problems the plan shows at once. Otherwise the problems page offers Publish anyway,
  // which also leads to showPlan.
  if (preparation_->problems.empty()) {
    showPlan();
    return;
  }
  form_->problemsList->clear();
  for (const std::string& problem : preparation_->problems) form_->problemsList->addItem(Words(problem));
  showPage(ProblemsPage);
}

void PublishDialog::showPlan() {
  const publish::PublishPlan& plan = preparation_->plan;
  form_->planList->clear();
  totalBytes_ = 0;
  for (const publish::PlannedUpload& upload : plan.uploads) {
    // The total drives the summary and the progress bar in sending.
    totalBytes_ += upload.copy.size;
    auto* row = new QTreeWidgetItem(form_->planList, {Words(upload.path), Size(upload.copy.size),
                                                      upload.isNew ? tr("new") : tr("changed")});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
  for (const std::string& path : plan.deletions) new QTreeWidgetItem(form_->planList, {Words(path), QString(), tr("delete")});
  form_->planList->resizeColumnToContents(1);
  form_->planList->resizeColumnToContents(2);
  QStringList summary;
  if (plan.uploads.empty() && plan.deletions.empty())
    summary << tr("The server holds the site as it is here: there is nothing to send.");
  else
    summary << tr("%n file(s) to send, %1 in all;", nullptr, static_cast<int>(plan.uploads.size())).arg(Size(totalBytes_))
            << tr("%n to delete.", nullptr, static_cast<int>(plan.deletions.size()));
  if (plan.tooManyDeletions)
    summary << tr("That is more than %1 deletions at once, which looks like a mistake: nothing will be done.")
                   .arg(publish::PublishOptions{}.maxDeletes);
  for (const std::string& skipped : preparation_->skipped) summary << u'\n' + tr("Not sent: %1").arg(Words(skipped));
  form_->planSummary->setText(summary.join(u' '));
  // Publish stays enabled when only stale entries remain, even with nothing to upload or delete.
  form_->publishButton->setEnabled(!plan.tooManyDeletions && (!plan.uploads.empty() || !plan.deletions.empty() ||
                                                              !plan.stale.empty()));
  showPage(PlanPage);
}

void PublishDialog::publish() {
  // Needs a preparation. A run that connected resets it, so publishing again goes back through
  // Next.
  if (isBusy() || !preparation_ || !mayUsePlainFtp()) return;
  stop_ = false;
  sentBytes_ = 0;
  lastBytes_ = 0;
  form_->progressBar->setValue(0);
  form_->progressLabel->setText(tr("Connecting..."));
  form_->stopButton->setEnabled(true);
  showPage(ProgressPage);
  setBusy(true);
  publish::PublishHooks hooks;
  // Runs on the worker thread. The path is copied into a QString and the update is queued to the
  // GUI thread, because the reference lives only during the call.
  hooks.sending = [this](const std::string& path, std::size_t number, std::size_t count, std::uint64_t bytes) {
    QMetaObject::invokeMethod(this, [this, p = Words(path), number, count, bytes] { sending(p, number, count, bytes); },
                              Qt::QueuedConnection);
  };
  hooks.stop = [this] { return stop_.load(); };
  runWatcher_.setFuture(QtConcurrent::run(&pool_,
      [site = std::filesystem::path(QFile::encodeName(site_).toStdString()), prep = *preparation_, opener = opener_,
       d = fieldsTarget().destination(), c = credentials(), hooks] { return RunPublish(site, prep, opener, d, c, hooks); }));
}

void PublishDialog::sending(const QString& path, qulonglong number, qulonglong count, qulonglong bytes) {
  // A file's bytes count as sent when the next file starts. For example, with files of 300 and 700
  // of 1000, the first call shows 0 and the second shows 300. The last file's share is not added
  // before the result page.
  sentBytes_ += lastBytes_;
  lastBytes_ = bytes;
  form_->progressLabel->setText(tr("Sending %1 of %2: %3 (%4)\n%5 of %6 sent")
                                    .arg(number).arg(count).arg(path, Size(bytes), Size(sentBytes_), Size(totalBytes_)));
  // Scales to 0–1000; a zero total shows 0 instead of dividing.
  form_->progressBar->setValue(totalBytes_ == 0 ? 0 : static_cast<int>(sentBytes_ * 1000 / totalBytes_));
  if (stop_) form_->progressLabel->setText(form_->progressLabel->text() + u'\n' + tr("Cancelling once this file is sent..."));
}

void PublishDialog::runDone() {
  setBusy(false);
  const PublishRun run = runWatcher_.result();
  // A newly trusted host key restarts the whole publish. preparation_ is still set because it is
  // reset only after a connected run.
  if (trustHostKey(run.connected)) {
    publish();
    return;
  }
  QStringList details;
  QString summary;
  if (!run.error.empty()) {
    summary = tr("Nothing was sent: %1").arg(Words(run.error));
  } else if (!run.connected.ok()) {
    summary = run.connected.failure == Failure::HostKeyUnknown
                  ? tr("Nothing was sent: the server's key was not trusted.")
                  : tr("Nothing was sent: %1").arg(Words(publish::Describe(run.connected)));
  } else {
    // The password is kept once the connection worked, even if some files then failed.
    keepPassword();
    const publish::PublishReport& report = run.report;
    if (report.stopped || report.held)
      summary = (report.stopped ? tr("Cancelled after %n file(s) were sent.", nullptr, static_cast<int>(report.sent.size()))
                                : tr("%n file(s) could not be sent.", nullptr, static_cast<int>(report.failures.size()))) +
                u' ' +
                tr("Nothing was put in place, so that no page shows before its pictures; what was sent waits under "
                   "temporary names, and the next publish sends only the rest.");
    else if (report.ok())
      summary = tr("Published %n file(s)", nullptr, static_cast<int>(report.published.size())) +
                tr(", deleted %n.", nullptr, static_cast<int>(report.deleted.size()));
    else
      summary = tr("Published %n file(s)", nullptr, static_cast<int>(report.published.size())) +
                tr("; %n failed.", nullptr, static_cast<int>(report.failures.size()));
    for (const std::string& failure : report.failures) details << tr("failed: %1").arg(Words(failure));
    for (const std::string& path : report.published) details << tr("published: %1").arg(Words(path));
    for (const std::string& path : report.deleted) details << tr("deleted: %1").arg(Words(path));
    preparation_.reset();  // the plan is spent; going back plans anew
  }
  form_->resultSummary->setText(summary);
  form_->resultText->setPlainText(details.join(u'\n'));
  showPage(ResultPage);
  // Emitted after every run, including one that sent nothing.
  emit published();
}

void PublishDialog::setBusy(bool busy) {
  busy_ = busy;
  for (QWidget* w : {static_cast<QWidget*>(form_->nextButton), static_cast<QWidget*>(form_->testButton),
                     static_cast<QWidget*>(form_->backButton), static_cast<QWidget*>(form_->anywayButton),
                     static_cast<QWidget*>(form_->publishButton)})
    w->setEnabled(!busy);
  // The whole destination page is disabled too, so the fields cannot change while a job uses them.
  form_->destinationPage->setEnabled(!busy);
  if (busy) setCursor(Qt::BusyCursor);
  else unsetCursor();
}

}  // namespace vendix::editor
