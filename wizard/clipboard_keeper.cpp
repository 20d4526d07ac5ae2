/*
 * Keeps the process alive while it serves the clipboard's content.
 */
#include "wizard/clipboard_keeper.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <ostream>

namespace vendix::wizard {

bool KeepClipboardUntilTakenOver(std::ostream& err) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return false;
  err << "vendix-wizard: the HTML stays on the clipboard while this program runs; it ends when something else "
         "is copied\n"
      << std::flush;
  QEventLoop loop;
  QObject::connect(clipboard, &QClipboard::changed, &loop, [&](QClipboard::Mode mode) {
    // Changes to other clipboard modes, such as the selection, do not end the wait.
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) loop.quit();
  });
  // This second check covers a takeover between the first check and connect, which would leave
  // exec waiting on a change already past.
  if (clipboard->ownsClipboard()) loop.exec();
  return true;
}

}  // namespace vendix::wizard
