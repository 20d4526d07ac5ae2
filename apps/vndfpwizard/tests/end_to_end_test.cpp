// A shop owner's whole job in the editor: open a page, put the cursor in a product form or where a
// new one goes, click the toolbar button, change the product, Insert, save.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "apps/vndfpwizard/tests/addin_fixture.h"

namespace vendix::editor::testing {
namespace {

// Adds helpers that script the wizard and check that only the edited bytes change. Every test
// works on a fresh copy of the example shop page.
class EndToEnd : public AddInFixture {
 protected:
  // Reads the example page again on each call.
  std::string Sample() { return ReadBytes(QStringLiteral(VENDIX_EXAMPLES "/shop.html")); }

  /// The wizard as the user works it: the product read back is checked, the price changed, then
  /// Next, Next and Insert.
  void ScriptPriceChange(const QString& item, const QString& oldPrice, const QString& newPrice) {
    // Captures item and prices by value because the handler runs later, when ClickToolbarButton
    // opens the wizard.
    ui.dialogHandlers.push_back([=, this](QDialog& dialog) {
      dialog.show();
      EXPECT_EQ(dialog.objectName(), QStringLiteral("frmFormWizard"));
      EXPECT_EQ(Child<QLineEdit>(dialog, QStringLiteral("Item")).text(), item);
      QLineEdit& price = Child<QLineEdit>(dialog, QStringLiteral("Price"));
      EXPECT_EQ(price.text(), oldPrice);
      price.setText(newPrice);
      // Two Next clicks go from the first step to the third (index 2), where cmdFP_0 inserts the
      // product.
      Child<QPushButton>(dialog, QStringLiteral("cmdNavigate_1")).click();
      Child<QPushButton>(dialog, QStringLiteral("cmdNavigate_1")).click();
      EXPECT_EQ(Child<QTabWidget>(dialog, QStringLiteral("SSItemTab")).currentIndex(), 2);
      Child<QPushButton>(dialog, QStringLiteral("cmdFP_0")).click();
      EXPECT_FALSE(dialog.isVisible());  // Insert closes the wizard
      return dialog.result();
    });
  }

  /// Opens `bytes`, replaces the product form's price through the wizard and saves; checks that
  /// only the form changed, on screen and on disk.
  void ChangePriceAndSave(const std::string& bytes, const QString& item) {
    const QString path = PageFile(bytes);
    EditorWindow& editor = Start(path);
    const QString before = editor.pageText();
    // The cursor goes into the page's first form, the one the before/after checks below use as
    // their bounds.
    CursorAt(QStringLiteral("Qty:"));
    ScriptPriceChange(item, QStringLiteral("12.95"), QStringLiteral("13.50"));
    ClickToolbarButton();

    const QString after = editor.pageText();
    EXPECT_TRUE(after.contains(QStringLiteral("value=\"13.50\""))) << after.toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("12.95")));
    // The marker the reading leaves in the page must be gone after Insert.
    EXPECT_FALSE(after.contains(QStringLiteral("M4r8k2e51906")));
    // Text before the first "<form" and from the first "</form>" to the end must be unchanged. For
    // a page of 1000 characters with "</form>" at 700, the last 300 characters are compared.
    const qsizetype formStart = before.indexOf(QStringLiteral("<form"));
    const qsizetype formEnd = before.indexOf(QStringLiteral("</form>"));
    const qsizetype tail = before.size() - formEnd;
    EXPECT_EQ(after.left(formStart), before.left(formStart));
    EXPECT_EQ(after.right(tail), before.right(tail));

    ASSERT_TRUE(editor.save());
    const std::string saved = ReadBytes(path);
    // The same bounds are applied to the bytes on disk, so encoding and line ends outside the form
    // must survive the save.
    const std::size_t byteStart = bytes.find("<form");
    const std::size_t byteTail = bytes.size() - bytes.find("</form>");
    EXPECT_EQ(saved.substr(0, byteStart), bytes.substr(0, byteStart));
    EXPECT_EQ(saved.substr(saved.size() - byteTail), bytes.substr(bytes.size() - byteTail));
    EXPECT_NE(saved.find("value=\"13.50\""), std::string::npos);
    // Saving clears the modified flag.
    EXPECT_FALSE(editor.isModified());
  }
};

TEST_F(EndToEnd, ChangesThePriceOfTheFormAtTheCursorAndSavesOnlyThatForm) {
  ChangePriceAndSave(Sample(), QStringLiteral("Blue Coffee Mug"));
}

TEST_F(EndToEnd, KeepsAWindows1252PageInItsEncoding) {
  std::string page = Sample();
  const auto replace = [&page](const std::string& from, const std::string& to) {
    // Each search resumes past the replacement just made, so text inside it is never matched
    // again.
    for (std::size_t at = page.find(from); at != std::string::npos; at = page.find(from, at + to.size()))
      page.replace(at, from.size(), to);
  };
  replace("charset=\"utf-8\"", "charset=\"windows-1252\"");
  replace("Blue Coffee Mug", "Caf\xE9 Mug");
  replace("Hand-glazed", "Hand-glazed \x93" "classic\x94");
  // The same item name as the wizard shows it, in UTF-8, while the page holds it as a single
  // Windows-1252 byte.
  ChangePriceAndSave(page, QString::fromUtf8("Caf\xC3\xA9 Mug"));
  const std::string saved = ReadBytes(dir.path() + QStringLiteral("/shop.html"));
  EXPECT_NE(saved.find("value=\"Caf\xE9 Mug\""), std::string::npos);  // still one Windows-1252 byte
  // No UTF-8 pair may reach the saved file.
  EXPECT_EQ(saved.find("\xC3\xA9"), std::string::npos);
}

TEST_F(EndToEnd, InsertsAViewCartLinkAtACursorOutsideAnyForm) {
  const std::string bytes = Sample();
  EditorWindow& editor = Start(PageFile(bytes));
  const QString before = editor.pageText();
  const QString anchor = QStringLiteral("<p>Your cart:</p>\n");
  // Places the cursor just after the anchor line, outside any form.
  CursorAt(anchor, static_cast<int>(anchor.size()));
  const qsizetype cursor = editor.textEdit()->textCursor().position();
  QString snippet;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    dialog.show();
    Child<QTabWidget>(dialog, QStringLiteral("SSOptionTab")).setCurrentIndex(1);
    snippet = Child<QPlainTextEdit>(dialog, QStringLiteral("ViewCartHTML")).toPlainText();
    Child<QPushButton>(dialog, QStringLiteral("cmdFP_2")).click();
    return dialog.result();
  });
  ClickToolbarButton();
  ASSERT_FALSE(snippet.isEmpty());
  EXPECT_TRUE(snippet.contains(QStringLiteral("myshop"))) << snippet.toStdString();
  // The snippet lands exactly at the cursor and nothing else changes.
  EXPECT_EQ(editor.pageText(), before.left(cursor) + snippet + before.mid(cursor));
}

TEST_F(EndToEnd, CancellingTheWizardLeavesThePageByteIdentical) {
  const std::string bytes = Sample();
  const QString path = PageFile(bytes);
  EditorWindow& editor = Start(path);
  const QString before = editor.pageText();
  CursorAt(QStringLiteral("Qty:"));
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    dialog.show();
    Child<QLineEdit>(dialog, QStringLiteral("Price")).setText(QStringLiteral("99.00"));
    Child<QPushButton>(dialog, QStringLiteral("cmdNavigate_2")).click();  // Close
    return dialog.result();
  });
  ClickToolbarButton();
  EXPECT_EQ(editor.pageText(), before);
  EXPECT_FALSE(editor.isModified());
  // Not even the reading leaves an undo step behind.
  EXPECT_FALSE(editor.textEdit()->document()->isUndoAvailable());
  ASSERT_TRUE(editor.save());
  // Saving after Close writes back the original bytes exactly.
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(EndToEnd, CtrlZTakesTheInsertionBackWholeAndCtrlShiftZPutsItBack) {
  EditorWindow& editor = Start(PageFile(Sample()));
  const QString before = editor.pageText();
  CursorAt(QStringLiteral("Qty:"));
  ScriptPriceChange(QStringLiteral("Blue Coffee Mug"), QStringLiteral("12.95"), QStringLiteral("13.50"));
  ClickToolbarButton();
  const QString inserted = editor.pageText();
  ASSERT_NE(inserted, before);

  QPlainTextEdit& edit = *editor.textEdit();
  edit.setFocus();
  // A single Ctrl+Z takes back the whole insertion and leaves the page unmodified again.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor.pageText(), before);
  EXPECT_FALSE(editor.isModified());
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor.pageText(), inserted);
}

TEST_F(EndToEnd, ALaunchThatFailsLeavesThePageAsItWas) {
  EditorWindow& editor = Start(PageFile(Sample()));
  const QString before = editor.pageText();
  CursorAt(QStringLiteral("Qty:"));
  // A handler that throws stands in for a wizard that fails while open. The page must come back
  // without its reading marker, and exactly one message must carry the exception's text.
  ui.dialogHandlers.push_back([](QDialog&) -> int { throw std::runtime_error("the wizard broke"); });
  ClickToolbarButton();
  EXPECT_EQ(editor.pageText(), before);  // no marker of the reading either
  EXPECT_FALSE(editor.isModified());
  EXPECT_FALSE(editor.textEdit()->document()->isUndoAvailable());
  const auto messages = ui.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("the wizard broke"))) << messages[0].text.toStdString();
}

TEST_F(EndToEnd, WithRetainItemEveryInsertShowsAtOnceAndTheNextReplacesIt) {
  PosixStoreServices io;
  SettingsStore store(wizardSettings, std::string(kSettingsApplication), io.services());
  const SettingWrite retain[] = {{kMainSection, "RetainItem", "1"}};
  // RetainItem is written before Start, so the window starts with the wizard settings already
  // holding it.
  ASSERT_TRUE(store.WriteSettings(kSettingsApplication, retain).ok());
  EditorWindow& editor = Start(PageFile(Sample()));
  const QString before = editor.pageText();
  const QString anchor = QStringLiteral("<p>Your cart:</p>\n");
  CursorAt(anchor, static_cast<int>(anchor.size()));
  const qsizetype cursor = editor.textEdit()->textCursor().position();
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    dialog.show();
    Child<QTabWidget>(dialog, QStringLiteral("SSOptionTab")).setCurrentIndex(1);
    const QString viewCart = Child<QPlainTextEdit>(dialog, QStringLiteral("ViewCartHTML")).toPlainText();
    Child<QPushButton>(dialog, QStringLiteral("cmdFP_2")).click();
    // With RetainItem the wizard stays open after Insert, and the page already shows the snippet.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(editor.pageText(), before.left(cursor) + viewCart + before.mid(cursor));
    const QString emptyCart = Child<QPlainTextEdit>(dialog, QStringLiteral("EmptyCartHTML")).toPlainText();
    // A second Insert, here the empty-cart HTML, replaces the first snippet instead of adding to
    // it.
    Child<QPushButton>(dialog, QStringLiteral("cmdFP_1")).click();
    EXPECT_EQ(editor.pageText(), before.left(cursor) + emptyCart + before.mid(cursor));
    dialog.reject();
    return dialog.result();
  });
  ClickToolbarButton();
  // Rejecting the wizard keeps the last insertion, so the page stays modified.
  EXPECT_TRUE(editor.isModified());
  EXPECT_FALSE(editor.pageText().contains(QStringLiteral("M4r8k2e51906")));
}

// A word selected outside any form: Insert puts the HTML in its place, Close leaves it alone.
TEST_F(EndToEnd, InsertReplacesTheSelectedTextAndCloseKeepsIt) {
  // Runs once with Insert and once with Close. Each round rewrites shop.html and starts a new
  // window over it.
  for (const bool insert : {true, false}) {
    SCOPED_TRACE(insert ? "Insert" : "Close");
    EditorWindow& editor = Start(PageFile(Sample()));
    const QString before = editor.pageText();
    const QString word = QStringLiteral("Your cart:");
    CursorAt(word);
    QTextCursor selection = editor.textEdit()->textCursor();
    // Selects the word, from its first character to its last.
    selection.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, static_cast<int>(word.size()));
    editor.textEdit()->setTextCursor(selection);
    const qsizetype at = before.indexOf(word);
    QString snippet;
    ui.dialogHandlers.push_back([&](QDialog& dialog) {
      dialog.show();
      Child<QTabWidget>(dialog, QStringLiteral("SSOptionTab")).setCurrentIndex(1);
      snippet = Child<QPlainTextEdit>(dialog, QStringLiteral("ViewCartHTML")).toPlainText();
      Child<QPushButton>(dialog, insert ? QStringLiteral("cmdFP_2") : QStringLiteral("cmdNavigate_2")).click();
      return dialog.result();
    });
    ClickToolbarButton();
    EXPECT_EQ(editor.pageText(), insert ? before.left(at) + snippet + before.mid(at + word.size()) : before);
    EXPECT_EQ(editor.isModified(), insert);
    editor.textEdit()->document()->setModified(false);
    // Drops the window so the next round's Start makes a new one.
    window.reset();
  }
}

// LF and CR LF pages: a form replaced and HTML inserted where there was none take the page's line
// end, and a save changes only the edited bytes.
TEST_F(EndToEnd, InsertionsWriteThePagesOwnLineEnds) {
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    std::string bytes = Sample();  // LF
    if (crlf)
      for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2)) bytes.insert(at, 1, '\r');
    // First changes the form's price and saves. The saved file is the baseline for the second
    // insertion.
    ChangePriceAndSave(bytes, QStringLiteral("Blue Coffee Mug"));
    const QString path = dir.path() + QStringLiteral("/shop.html");
    const std::string replaced = ReadBytes(path);

    // The window that ChangePriceAndSave started stays open for the second step.
    EditorWindow& editor = *window;
    const QString anchor = QStringLiteral("<p>Your cart:</p>\n");
    CursorAt(anchor, static_cast<int>(anchor.size()));
    ui.dialogHandlers.push_back([](QDialog& dialog) {
      dialog.show();
      // The third options tab holds the order-status form, which cmdFP_5 inserts.
      Child<QTabWidget>(dialog, QStringLiteral("SSOptionTab")).setCurrentIndex(2);
      // The order-status form: several lines.
      EXPECT_TRUE(Child<QPlainTextEdit>(dialog, QStringLiteral("txtOrderStatusHTML")).toPlainText().contains(QLatin1Char('\n')));
      Child<QPushButton>(dialog, QStringLiteral("cmdFP_5")).click();
      return dialog.result();
    });
    ClickToolbarButton();
    ASSERT_TRUE(editor.save());
    const std::string saved = ReadBytes(path);
    const std::string cart = crlf ? "<p>Your cart:</p>\r\n" : "<p>Your cart:</p>\n";
    // Bytes before and after the cursor position must be unchanged, with only new bytes in
    // between.
    const std::size_t at = replaced.find(cart) + cart.size();
    EXPECT_EQ(saved.substr(0, at), replaced.substr(0, at));
    EXPECT_EQ(saved.substr(saved.size() - (replaced.size() - at)), replaced.substr(at));
    EXPECT_GT(saved.size(), replaced.size());

    std::size_t lf = 0;
    std::size_t crLf = 0;
    // Counts every LF and every CR LF pair. On a CR LF page each LF must follow a CR, on an LF
    // page none may. The count of CRs then proves that no CR stands alone.
    for (std::size_t i = 0; i < saved.size(); ++i) {
      lf += saved[i] == '\n';
      crLf += saved[i] == '\r' && i + 1 < saved.size() && saved[i + 1] == '\n';
    }
    EXPECT_EQ(crLf, crlf ? lf : 0u) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\r'), static_cast<std::ptrdiff_t>(crLf)) << saved;
    window.reset();
  }
}

std::string WithCrLf(std::string bytes) {
  // Doubles line ends as the loop above does. An LF page gives a CR LF page, but a page that
  // already holds CR LF would get a second CR.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 2)) bytes.insert(at, 1, '\r');
  return bytes;
}

// Line ends other than the page's own: a bare LF on a CR LF page, any CR on an LF page.
std::size_t ForeignLineEnds(const std::string& bytes, bool crlf) {
  std::size_t foreign = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool cr = bytes[i] == '\r';
    const bool lf = bytes[i] == '\n';
    if (crlf ? (lf && (i == 0 || bytes[i - 1] != '\r')) || (cr && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) : cr) ++foreign;
  }
  return foreign;
}

// Remove Product, Move Product Down and Add Product (Ctrl+Shift+N) on an LF and a CR LF page: a
// save changes only the bytes the command took, moved or added, each line end the page's own.
TEST_F(EndToEnd, ProductCommandsKeepEveryOtherByteAndThePagesLineEnds) {
  // Carries the LF round's moved page into the CR LF round, where the moved page must equal it
  // with CR LF line ends.
  std::string movedOnLf;
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    const std::string eol = crlf ? "\r\n" : "\n";
    const std::string bytes = crlf ? WithCrLf(Sample()) : Sample();
    const QString path = PageFile(bytes);
    EditorWindow& editor = Start(path);
    QMenu& popup = *editor.menuBar()->actions().last()->menu();
    // Saves through the editor and returns the file's bytes.
    const auto saved = [&] {
      EXPECT_TRUE(editor.save());
      return ReadBytes(path);
    };
    // After each command, one undo must bring the saved file back to the original bytes.
    const auto undo = [&] {
      editor.textEdit()->undo();
      EXPECT_EQ(saved(), bytes);
    };
    const std::size_t formBegin = bytes.find("<form");
    // Ends just past the first form's closing tag and its line end. Seven is the length of
    // "</form>".
    const std::size_t formEnd = bytes.find("</form>" + eol) + 7 + eol.size();
    const std::string form = bytes.substr(formBegin, formEnd - formBegin);

    CursorAt(QStringLiteral("Qty:"));
    emit popup.aboutToShow();  // the form commands are checked as the menu opens
    Child<QAction>(popup, QStringLiteral("Remove Product")).trigger();
    // Remove takes exactly the form and its line end.
    EXPECT_EQ(saved(), bytes.substr(0, formBegin) + bytes.substr(formEnd));
    undo();

    CursorAt(QStringLiteral("Qty:"));
    emit popup.aboutToShow();
    Child<QAction>(popup, QStringLiteral("Move Product Down")).trigger();
    const std::string moved = saved();
    // A move reorders bytes without adding or losing any.
    EXPECT_EQ(moved.size(), bytes.size());
    EXPECT_EQ(moved.substr(0, formBegin), bytes.substr(0, formBegin));
    EXPECT_GT(moved.find(form), moved.find("New this season"));
    EXPECT_EQ(ForeignLineEnds(moved, crlf), 0u) << moved;
    if (crlf) EXPECT_EQ(moved, WithCrLf(movedOnLf));
    movedOnLf = moved;
    undo();

    // Add Product must open on a blank item. The handler fills in a name and price and then goes
    // Next, Next, Insert.
    ui.dialogHandlers.push_back([](QDialog& dialog) {
      dialog.show();
      EXPECT_TRUE(Child<QLineEdit>(dialog, QStringLiteral("Item")).text().isEmpty());
      Child<QLineEdit>(dialog, QStringLiteral("Item")).setText(QStringLiteral("Red Tea Mug"));
      Child<QLineEdit>(dialog, QStringLiteral("Price")).setText(QStringLiteral("9.50"));
      Child<QPushButton>(dialog, QStringLiteral("cmdNavigate_1")).click();
      Child<QPushButton>(dialog, QStringLiteral("cmdNavigate_1")).click();
      Child<QPushButton>(dialog, QStringLiteral("cmdFP_0")).click();
      return dialog.result();
    });
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.textEdit()->setFocus();
    CursorAt(QStringLiteral("<h1>"));
    // Ctrl+Shift+N is Add Product's shortcut. The cursor sits in the h1, outside any form.
    QTest::keyClick(editor.textEdit(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string added = saved();
    const std::size_t tail = bytes.size() - formEnd;
    ASSERT_GT(added.size(), bytes.size());
    // The new product sits right after the first form's line end, so on the example page the first
    // form is also the last product form.
    EXPECT_EQ(added.substr(0, formEnd), bytes.substr(0, formEnd));
    EXPECT_EQ(added.substr(added.size() - tail), bytes.substr(formEnd));
    // The added block is as long as the file grew.
    const std::string inserted = added.substr(formEnd, added.size() - bytes.size());
    EXPECT_NE(inserted.find("Red Tea Mug"), std::string::npos) << inserted;
    EXPECT_NE(inserted.find(eol), std::string::npos) << inserted;
    EXPECT_EQ(ForeignLineEnds(added, crlf), 0u) << inserted;
    window.reset();
  }
}

}  // namespace
}  // namespace vendix::editor::testing
