// What a screen reader hears of the editor: the page, the find bar and the Site panel by name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include "editor/editor_host.h"
#include "editor/site_panel.h"
#include "editor/tests/editor_fixture.h"
#include "wizard/testing/access_key_clashes.h"
#include "wizard/testing/spoken_names.h"

namespace vendix::editor {
namespace {

using AccessibleNamesTest = EditorFixture;

QString SpokenName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(AccessibleNamesTest, TheWindowWithItsFindBarAndSitePanelOpenHasEveryFieldNamed) {
  Open("<p>x</p>");
  window->show();
  window->findChild<QAction*>(QStringLiteral("actionReplace"))->trigger();
  window->findChild<QAction*>(QStringLiteral("actionSite"))->trigger();
  EXPECT_EQ(wizard::testing::NameFaults(*window).join(QLatin1Char('\n')), QString());
  EXPECT_EQ(SpokenName(window->textEdit()), QStringLiteral("Page source"));
  EXPECT_EQ(SpokenName(window->findChild<QTableView*>(QStringLiteral("siteTable"))), QStringLiteral("Products"));
  // With everything open at once, each Alt+letter still presses one control.
  EXPECT_EQ(wizard::testing::AccessKeyClashes(*window), QStringList());
  window->close();
}

TEST_F(AccessibleNamesTest, AnAddInMenuShowsItsEntriesTooltips) {
  const CommandBarHandle popup = window->host().AddMenuPopup("Tools2", true);
  window->host().AddButton(popup, {"Entry", "Tip", 2, 0, 0, {}}, false);
  EXPECT_TRUE(window->menuBar()->findChild<QMenu*>(QStringLiteral("Tools2"))->toolTipsVisible());
}

}  // namespace
}  // namespace vendix::editor
