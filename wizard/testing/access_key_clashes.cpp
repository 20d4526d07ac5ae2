/*
 * Groups the captions of the window's visible controls by the key that QKeySequence::mnemonic
 * finds in them. Every key with two or more captions becomes one line.
 */
#include "wizard/testing/access_key_clashes.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QTabBar>

namespace vendix::wizard::testing {

QStringList AccessKeyClashes(const QWidget& window) {
  QMap<int, QStringList> owners;
  const auto note = [&](const QString& caption) {
    // "&&" is no mnemonic, so a caption with only "&&" or no "&" gives an empty key and is
    // ignored.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) owners[key[0].toCombined()].append(caption);
  };
  // A native menu bar counts even when the widget itself is hidden, since its titles still answer
  // Alt+letter.
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
    if (bar->isVisible() || bar->isNativeMenuBar())
      for (const QAction* menu : bar->actions())
        if (menu->isVisible()) note(menu->text());
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled()) note(button->text());
  for (const QTabBar* bar : window.findChildren<QTabBar*>())
    if (bar->isVisible())
      for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->isTabEnabled(tab)) note(bar->tabText(tab));
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->isVisible() && label->buddy()) note(label->text());
  QStringList clashes;
  // QMap iterates in key order, so the lines come out the same each run, for example "&Open /
  // &Options".
  for (const QStringList& captions : owners)
    if (captions.size() > 1) clashes.append(captions.join(QStringLiteral(" / ")));
  return clashes;
}

}  // namespace vendix::wizard::testing
