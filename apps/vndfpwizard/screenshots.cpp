// Shows the page editor on the sample page with the Vendix menu open, then the wizard over it, and
// writes what the screen shows into PNG files. Run under Xvfb by scripts/editor-screenshots.sh.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtPlugin>
#include <iostream>

#include "editor/editor_window.h"
#include "editor/recovery_file.h"
#include "editor/site_panel.h"
#include "editor/site_table_model.h"
#include "files/atomic_file.h"
#include "preview/web_engine_setup.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "wizard/testing/recording_interaction.h"

Q_IMPORT_PLUGIN(VndFPFormWizard)

namespace {

// Lets the window system draw everything shown so far. A running event loop, not a loop of
// processEvents: the preview's engine makes progress only in one.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(500, &loop, &QEventLoop::quit);
  loop.exec();
}

bool SaveScreen(const QDir& folder, const QString& name) {
  Settle();
  const QString file = folder.filePath(name + QStringLiteral(".png"));
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  if (shot.isNull() || !shot.save(file)) {
    std::cerr << "editor-screenshots: cannot write " << file.toStdString() << '\n';
    return false;
  }
  std::cout << file.toStdString() << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vendix::preview::PrepareWebEngine("vendix-editor-screenshots");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "Usage: vendix-editor-screenshots PAGE FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  QTemporaryDir scratch;
  const QString page = scratch.filePath(QStringLiteral("shop.html"));
  if (!QFile::copy(QString::fromLocal8Bit(argv[1]), page)) return 1;

  // Settings of a shop that has used the wizard before.
  const std::filesystem::path wizardSettings = scratch.filePath(QStringLiteral("Vendix.ini")).toStdString();
  vendix::PosixStoreServices io;
  vendix::SettingsStore store(wizardSettings, std::string(vendix::kSettingsApplication), io.services());
  const vendix::SettingWrite writes[] = {{vendix::kMainSection, "FirstLoad", "1"},
                                         {vendix::kMainSection, "ClientCode", "myshop"}};
  if (!store.WriteSettings(vendix::kSettingsApplication, writes).ok()) return 1;
  QSettings settings(scratch.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);

  vendix::wizard::testing::RecordingInteraction ui;
  vendix::editor::EditorWindow window(ui, settings);
  window.connectAddIns({}, wizardSettings);
  if (!window.openFile(page)) return 1;
  window.resize(1280, 720);
  window.move(20, 20);
  window.show();
  QTextCursor cursor = window.textEdit()->textCursor();
  cursor.setPosition(static_cast<int>(window.pageText().indexOf(QStringLiteral("Qty:"))));
  window.textEdit()->setTextCursor(cursor);
  window.textEdit()->setFocus();

  bool ok = true;
  // The Find bar under the text, with a search typed into it.
  window.findChild<QAction*>(QStringLiteral("actionReplace"))->trigger();
  auto* findField = window.findChild<QLineEdit*>(QStringLiteral("findField"));
  findField->setText(QStringLiteral("price"));
  emit findField->textEdited(findField->text());
  ok = SaveScreen(folder, QStringLiteral("editor-find-bar")) && ok;
  window.findChild<QAction*>(QStringLiteral("actionFind"))->trigger();
  window.findChild<QToolBar*>(QStringLiteral("findBar"))->hide();
  window.textEdit()->setTextCursor(cursor);

  QMenuBar* bar = window.menuBar();
  QAction* vendixMenu = bar->actions().last();
  Settle();
  vendixMenu->menu()->popup(bar->mapToGlobal(bar->actionGeometry(vendixMenu).bottomLeft()));
  ok = SaveScreen(folder, QStringLiteral("editor-vendix-menu")) && ok;
  vendixMenu->menu()->hide();

  // The Site panel on the page's folder: its products, and the mug priced differently on an older
  // copy of the page as a site-wide problem.
  {
    QFile source(page);
    if (!source.open(QIODevice::ReadOnly)) return 1;
    QByteArray older = source.readAll();
    older.replace("value=\"12.95\"", "value=\"11.95\"");
    QDir(scratch.path()).mkpath(QStringLiteral("old"));
    QFile copy(scratch.filePath(QStringLiteral("old/shop.html")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(older) != older.size()) return 1;
  }
  auto* site = window.findChild<vendix::editor::SitePanel*>();
  window.findChild<QAction*>(QStringLiteral("actionSite"))->trigger();
  {
    QEventLoop wait;
    QObject::connect(site, &vendix::editor::SitePanel::scanned, &wait, &QEventLoop::quit);
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    site->setFolder(scratch.path());
    wait.exec();
  }
  ok = SaveScreen(folder, QStringLiteral("editor-site-panel")) && ok;
  // Apply Changes with a price raised and one refused, the diff and the refusal shown, cancelled.
  for (int row = 0; row < site->model().rowCount(); ++row) {
    const bool older = site->model().product(row).file.starts_with("old");
    site->model().setData(site->model().index(row, vendix::editor::SiteTableModel::Price),
                          older ? QStringLiteral("cheap") : QStringLiteral("13.95"), Qt::EditRole);
  }
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    dialog.show();
    dialog.move(window.geometry().center() - dialog.rect().center());
    ok = SaveScreen(folder, QStringLiteral("editor-site-apply")) && ok;
    return int(QDialog::Rejected);
  });
  site->applyChanges();
  site->hide();

  // The rendered page beside the source, the form at the cursor outlined (the engine starts here).
  window.findChild<QAction*>(QStringLiteral("actionPreview"))->trigger();
  for (int i = 0; i < 4; ++i) Settle();
  ok = SaveScreen(folder, QStringLiteral("editor-preview")) && ok;

  // The question a start asks about a new page whose editor stopped before it was saved: a real
  // box, over the window, from a second window's journal.
  qputenv("XDG_STATE_HOME", scratch.filePath(QStringLiteral("state")).toLocal8Bit());
  const std::string kept = std::string(vendix::editor::PageDocument::NewPage().bytes()) +
                           "<h1>Summer sale: mugs, plates and bowls</h1>\n<p>Every piece made by hand.</p>\n";
  std::filesystem::create_directories(vendix::editor::RecoveryFolder());
  std::string error;
  if (!vendix::SaveFileAtomically(vendix::editor::RecoveryFolder() / "untitled-screenshot.recovery",
                                  vendix::editor::FormatRecovery({{}, QDateTime::currentDateTimeUtc(), kept}), error))
    return 1;
  vendix::wizard::QtUserInteraction boxes(&window);
  vendix::editor::EditorWindow journalOwner(boxes, settings);
  QTimer::singleShot(0, &window, [&] {
    ok = SaveScreen(folder, QStringLiteral("editor-recover-new-page")) && ok;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  vendix::editor::OfferUntitledRecovery(journalOwner, page);

  ui.dialogHandlers.push_back([&](QDialog& wizard) {
    wizard.show();
    wizard.move(window.geometry().center() - wizard.rect().center());
    ok = SaveScreen(folder, QStringLiteral("editor-wizard")) && ok;
    // Step 3 with its form rendered beside the steps.
    if (auto* steps = wizard.findChild<QTabWidget*>(QStringLiteral("SSItemTab"))) steps->setCurrentIndex(2);
    for (int i = 0; i < 4; ++i) Settle();
    wizard.move(window.geometry().center() - wizard.rect().center());
    ok = SaveScreen(folder, QStringLiteral("editor-wizard-step3")) && ok;
    wizard.reject();
    return int(QDialog::Rejected);
  });
  QToolBar* vendixBar = window.findChild<QToolBar*>(QStringLiteral("Vendix"));
  if (!vendixBar || vendixBar->actions().isEmpty()) return 1;
  vendixBar->actions().first()->trigger();
  return ok ? 0 : 1;
}
