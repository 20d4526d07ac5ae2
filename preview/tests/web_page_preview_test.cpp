/*
 * Drives a real WebPagePreview through the fixture's Show, Eval and Click helpers, and checks both
 * what the page shows and what the preview reports back. The tests cover several behaviours: the
 * engine starts only once shown, text is shown in either encoding, long pages paint early, and
 * relative resources resolve against the page's folder. They also cover the scroll kept across
 * updates, the choice between patching the body and loading anew, and clicks, double-clicks and
 * context menus mapped to form indices and places. The rest covers intercepted posts and links,
 * blocked navigation, and recovery after a crash or a hang. The Evals right after each Show rely
 * on the page already being drawn.
 */
#include "preview/web_page_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>
#include <signal.h>
#include <string_view>
#include <utility>

#include "preview/page_scripts.h"
#include "preview/tests/web_preview_fixture.h"

namespace vendix::preview {
namespace {

using namespace std::chrono_literals;

TEST_F(WebPagePreviewTest, StartsTheEngineOnlyWhenShownAndShowsTheBufferInItsEncoding) {
  // A preview that is never shown does not create its view, even after a page is given to it.
  WebPagePreview hidden;
  hidden.showPage("<p>x</p>", PageEncoding::Utf8, {});
  QTest::qWait(50);
  EXPECT_EQ(hidden.view(), nullptr);  // not shown: no engine

  // The folder holds a file of the same name with other text: the buffer is shown, not the file.
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("page.html")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<p>Saved text</p>");
  file.close();
  // Before the fixture's preview draws any page, it shows the loading placeholder.
  EXPECT_EQ(preview.notice(), QStringLiteral("Loading preview..."));
  struct Case {
    QByteArray bytes;
    PageEncoding encoding;
    QString text;
  };
  // The two byte strings are the same text in UTF-8 and in Windows-1252; both must read back as
  // that text, so the preview decodes by the encoding passed.
  const Case cases[] = {
      {"<p>Caf\xC3\xA9 \xE2\x80\x94 typed</p>", PageEncoding::Utf8, QStringLiteral(u"Café — typed")},
      {"<p>Caf\xE9 \x97 typed</p>", PageEncoding::Windows1252, QStringLiteral(u"Café — typed")},
  };
  for (const auto& c : cases) {
    Show(c.bytes, c.encoding, folder.path());
    EXPECT_EQ(BodyText(), c.text);
    // The placeholder goes once the page is shown.
    EXPECT_EQ(preview.notice(), QString());
  }
}

TEST_F(WebPagePreviewTest, ALongPageShowsItsTopBeforeTheWholePageHasLoaded) {
  QByteArray page = "<p>Top of the page</p>\n";
  const QByteArray form = "<form action=\"/cart\">Qty: <input name=\"Qty\" value=\"1\"> <input type=submit></form>\n";
  while (page.size() < (1 << 20)) page += form;
  QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
  preview.showPage(page, PageEncoding::Utf8, {});
  // Waits only for the placeholder to go; the count below shows it went while pageDrawn had not
  // yet fired.
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.notice().isEmpty(); }, 20000));
  EXPECT_EQ(drawn.count(), 0);  // the placeholder went at the first paint, long before
}

TEST_F(WebPagePreviewTest, ResolvesRelativeImagesOfSmallAndLargePagesWithoutCuttingThem) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("img")));
  QImage image(37, 21, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("img/mug.png"))));
  const QByteArray head = "<!DOCTYPE html><html><head><title>t</title></head><body><img src=\"img/mug.png\">";
  // Padding of 0 and of 2,000,000 bytes inside a comment: the large page adds bytes but no nodes,
  // so any difference comes from how a large buffer is delivered.
  for (const qsizetype padding : {qsizetype{0}, qsizetype{2'000'000}}) {
    const QByteArray page = head + "<!--" + QByteArray(padding, 'x') + "--><p id=end>end</p></body></html>";
    Show(page, PageEncoding::Utf8, folder.path());
    // The picture resolves against the folder at both sizes, and the closing paragraph after the
    // padding shows the page was not cut.
    EXPECT_EQ(Eval(preview, QStringLiteral("document.images[0].complete && document.images[0].naturalWidth")).toInt(),
              37)
        << padding;
    EXPECT_EQ(Eval(preview, QStringLiteral("document.getElementById('end').textContent")).toString(),
              QStringLiteral("end"))
        << padding;
    // Standards mode shows the doctype stayed at the very start of what the engine parsed.
    EXPECT_EQ(Eval(preview, QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
  }
}

TEST_F(WebPagePreviewTest, KeepsTheScrollPositionAcrossUpdatesAndOutlinesTheRevealedForm) {
  QByteArray page = "<body style='margin:0'>";
  // Three forms, each under a 900px block, so form 2 starts more than 2700px down and must be
  // scrolled to.
  for (int i = 0; i < 3; ++i) page += "<div style='height:900px'>part</div><form id=f" + QByteArray::number(i) + "><input></form>";
  // Patched in place, and loaded anew (a page with a script).
  for (const QByteArray& script : {QByteArray(), QByteArray("<script></script>")}) {
    // The empty script makes the second round load anew instead of patching; both rounds must keep
    // the scroll.
    Show(page + script);
    Eval(preview, QStringLiteral("window.scrollTo(0, 500)"));
    (void)QTest::qWaitFor([&] { return preview.view()->page()->scrollPosition().y() == 500.0; }, 5000);  // checked below
  EXPECT_EQ(preview.view()->page()->scrollPosition().y(), 500.0);
    Show(page + script + "<p>typed</p>");
    // After the update the page is still scrolled to 500.
    EXPECT_EQ(Eval(preview, QStringLiteral("window.scrollY")).toInt(), 500) << script.data();
  }
  Show(page);

  // Revealing form 2 outlines it and scrolls it into view, with its top landing between 0 and 600
  // in the viewport.
  preview.revealForm(2);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Eval(preview, QStringLiteral("document.forms[2].style.outlineStyle")).toString() == "solid"; },
      5000));
  const int formTop = Eval(preview, QStringLiteral("document.forms[2].getBoundingClientRect().top")).toInt();
  EXPECT_GE(formTop, 0);
  EXPECT_LT(formTop, 600);
  // Revealing another form takes the outline off the previous one, so only one form is outlined.
  preview.revealForm(0);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Eval(preview, QStringLiteral("document.forms[2].style.outlineStyle")).toString() == ""; },
      5000));
  EXPECT_EQ(Eval(preview, QStringLiteral("document.forms[0].style.outlineStyle")).toString(), QStringLiteral("solid"));
}

TEST(PageScriptsTest, FindsWhatMayRunAScriptInAnyCase) {
  // The false cases hold "on" in text, in attribute values and inside words such as "online" and
  // "monkey". The true ones vary the case, break the line, pad the equals sign and join an
  // attribute with a slash; a noscript element counts too.
  const std::pair<std::string_view, bool> cases[] = {
      {"<p class=one>Put it on = top</p><input name=\"online\" value='on'>", false},
      {"<a href=\"page.html\">monkey</a>", false},
      {"<SCRIPT src=x.js></SCRIPT>", true},
      {"<noscript><p>no</p></noscript>", true},
      {"<a href='JavaScript:go()'>go</a>", true},
      {"<body onLoad=go()>", true},
      {"<p\nonclick = 'go()'>", true},
      {"<img src=x.png/onerror=go()>", true},
  };
  for (const auto& [page, scripts] : cases) EXPECT_EQ(MayRunScripts(page), scripts) << page;
}

// A change that a page without scripts makes inside its body is patched into the shown document;
// anything else loads the page. Either way the page ends as a load of the new text shows it.
TEST_F(WebPagePreviewTest, PatchesChangesInsideTheBodyOfAPageWithoutScriptsAndLoadsOtherChanges) {
  struct Case {
    const char* what;
    QByteArray before, after;
    PageEncoding encoding;
    // Whether the shown document is kept and changed in place rather than loaded anew.
    bool patched;
  };
  const QByteArray head = "<!DOCTYPE html><html><head><title>A</title></head>";
  const QByteArray large = "<!--" + QByteArray(1'000'000, 'x') + "-->";
  // Patched: changes inside the body, even one that moves nodes to another parent, a body after a
  // megabyte of comment, and Windows-1252 text. A new title, new body attributes or a script load
  // the page instead.
  const Case cases[] = {
      {"a node inserted", head + "<body><p>one</p><form><input name=q></form><p>three</p>",
       head + "<body><p>one</p><p>two</p><form><input name=q></form><p>three</p>", PageEncoding::Utf8, true},
      {"an end tag removed", head + "<body><div><p>a</p></div><p>b</p><form></form>",
       head + "<body><div><p>a</p><p>b</p><form></form>", PageEncoding::Utf8, true},
      {"a large page", head + "<body>" + large + "<p>one</p><img src=img/mug.png>",
       head + "<body>" + large + "<p>two</p><img src=img/mug.png>", PageEncoding::Utf8, true},
      {"windows-1252", "<p>Caf\xE9</p>", "<p>Caf\xE9s \x97</p>", PageEncoding::Windows1252, true},
      {"the title", head + "<body><p>one</p>", QByteArray(head).replace("<title>A", "<title>B") + "<body><p>one</p>",
       PageEncoding::Utf8, false},
      {"the body's attributes", head + "<body class=a><p>one</p>", head + "<body class=b><p>one</p>", PageEncoding::Utf8,
       false},
      {"a page with a script", "<p>one</p><script>document.body.dataset.ran = 'yes';</script>",
       "<p>two</p><script>document.body.dataset.ran = 'yes';</script>", PageEncoding::Utf8, false},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("img")));
  QImage image(37, 21, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("img/mug.png"))));
  const QString state = QStringLiteral(
      "JSON.stringify([document.title, document.characterSet, document.documentElement.outerHTML, "
      "Array.from(document.images, i => i.src)])");
  for (const Case& c : cases) {
    Show(c.before, c.encoding, folder.path());
    // A global set now survives only while the same document stays; a load replaces the window's
    // globals.
    Eval(preview, QStringLiteral("window.kept = 1"));
    Show(c.after, c.encoding, folder.path());
    EXPECT_EQ(Eval(preview, QStringLiteral("window.kept === 1")).toBool(), c.patched) << c.what;
    // The state covers title, character set, full markup and resolved image addresses, so a patch
    // must match a fresh load in each.
    const QString shown = Eval(preview, state).toString();
    // The same text loaded into a new page.
    QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
    // reload loads the current text as a new page, and pageDrawn marks it done.
    preview.reload();
    ASSERT_TRUE(drawn.wait(20000));
    EXPECT_EQ(shown, Eval(preview, state).toString()) << c.what;
  }
  // After the last case, a page with a script, the script ran in the loaded page.
  EXPECT_EQ(Eval(preview, QStringLiteral("document.body.dataset.ran")).toString(), QStringLiteral("yes"));
}

TEST_F(WebPagePreviewTest, ReportsClicksDoubleClicksAndEditProductByFormIndex) {
  // The "<form>" in the comment and in the script string are not forms; indices follow
  // document.forms, so #a is 0, #b is 1 and #c is 2.
  const QByteArray page =
      "<!-- <form> in a comment --><script>var s = '<form>';</script>"
      "<form><p id=a>first</p></form><p id=out>outside</p>"
      "<form><p id=b>second</p></form><form><p id=c>third</p></form>";
  Show(page);
  QSignalSpy clicked(&preview, &PagePreview::formClicked);
  QSignalSpy activated(&preview, &PagePreview::formActivated);
  Click(QStringLiteral("#c"));
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 2);
  // #out is clicked before #a; as the next signal reports 0, the outside click sent none.
  Click(QStringLiteral("#out"));
  Click(QStringLiteral("#a"));
  ASSERT_TRUE(clicked.wait(5000));
  EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 0);  // the click outside every form said nothing
  Click(QStringLiteral("#b"), true);
  // The signal may already have arrived while Click ran, hence the count check before waiting.
  ASSERT_TRUE(activated.count() > 0 || activated.wait(5000));
  EXPECT_EQ(activated.takeFirst().at(0).toInt(), 1);

  // The context menu of a form offers the product's commands, moves only where the check allows.
  preview.setFormMoveCheck([](int index, bool up) { return !(up ? index == 0 : index == 2); });
  QSignalSpy removed(&preview, &PagePreview::removeFormRequested);
  QSignalSpy moved(&preview, &PagePreview::moveFormRequested);
  const auto openMenu = [&](const QString& selector) -> QMenu* {
    Click(selector, false, Qt::RightButton);
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                          5000);
    return menu;
  };
  const auto entry = [](QMenu* menu, const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };
  QMenu* menu = openMenu(QStringLiteral("#c"));
  ASSERT_NE(menu, nullptr);
  QStringList entries;  // the preview's own: none of the engine's (Back, Save Page, View Source, Inspect)
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) entries.append(action->text() + (action->isEnabled() ? "" : " (off)"));
  // Copy is off because nothing is selected, and Move Down is off because form 2 is last under the
  // check.
  EXPECT_EQ(entries, QStringList({"&Reload", "&Copy (off)", "Select &All", "&Edit Product...", "Re&move Product",
                                  "Move Product &Up", "Move Product &Down (off)"}));
  entry(menu, "previewEditProduct")->trigger();
  menu->close();
  ASSERT_EQ(activated.size(), 1);
  EXPECT_EQ(activated.takeFirst().at(0).toInt(), 2);
  menu = openMenu(QStringLiteral("#b"));
  ASSERT_NE(menu, nullptr);
  // Move Up on #b (form 1) is allowed; the request it sends is checked further down.
  entry(menu, "previewMoveProductUp")->trigger();
  menu->close();
  menu = openMenu(QStringLiteral("#a"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(entry(menu, "previewMoveProductUp")->isEnabled());
  // Adding a product is only offered outside every form.
  EXPECT_EQ(entry(menu, "previewAddProduct"), nullptr);
  entry(menu, "previewRemoveProduct")->trigger();
  menu->close();
  ASSERT_EQ(moved.size(), 1);
  // The arguments are the form's index and up set to true.
  EXPECT_EQ(moved[0], QVariantList({1, true}));
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0].at(0).toInt(), 0);
}

// A click outside the forms names the nearest block around it (or the cell it is directly in) and
// which half it hit; the line for that place is drawn over the page, apart from its layout, and
// survives a patch until cleared.
TEST_F(WebPagePreviewTest, AClickBetweenBlocksNamesThePlaceAndTheLineIsDrawnThere) {
  // The paragraph and the cell are 100px high, so clicks at 0.1, 0.5 and 0.9 of an element's
  // height fall clearly in one half; #f lies in a form.
  const QByteArray page =
      "<body style='margin:0'><h1>Shop</h1><div><p id=p style='height:100px'><b id=b>New</b> this season</p></div>"
      "<table><tr><td id=td style='height:100px;width:300px'>cell <span id=s>x</span></td></tr></table>"
      "<form><p id=f>in a form</p></form><p style='height:50px'>last</p>";
  Show(page);
  QSignalSpy placed(&preview, &PagePreview::placeClicked);
  QSignalSpy clicked(&preview, &PagePreview::formClicked);
  struct Case {
    const char* selector;
    double down;
    QVariantList place;
  };
  // Halfway down the bold word on the paragraph's first line is in the paragraph's upper half, so
  // after is false; the ordinal is 0 because #p is the page's first p.
  const Case cases[] = {
      {"#b", 0.5, {"p", 0, false}},  // in the paragraph's upper half
      {"#p", 0.9, {"p", 0, true}},
      {"#td", 0.1, {"td", 0, false}},  // directly in the cell: inside it
      {"#td", 0.9, {"td", 0, true}},
  };
  for (const Case& c : cases) {
    Click(QLatin1String(c.selector), false, Qt::LeftButton, c.down);
    ASSERT_TRUE(placed.wait(5000)) << c.selector;
    EXPECT_EQ(placed.takeFirst(), c.place) << c.selector;
  }
  Click(QStringLiteral("#f"));
  ASSERT_TRUE(clicked.wait(5000));
  // Gives a stray placeClicked time to arrive before asserting that none came.
  QTest::qWait(100);
  EXPECT_EQ(placed.count(), 0) << "a click in a form is the form's";

  // Document height, the paragraph's top and the body's child count; equal values before and after
  // mean the line is outside the layout and not among the body's children.
  const QString layout = QStringLiteral(
      "[document.documentElement.scrollHeight, document.getElementById('p').getBoundingClientRect().top, "
      "document.body.childNodes.length].join()");
  const QString before = Eval(preview, layout).toString();
  // The distance in pixels from the paragraph's bottom to the line's top, and the line's text, or
  // "none" when no line exists.
  const QString line = QStringLiteral(
      "(l => l ? [Math.round(l.getBoundingClientRect().top - document.getElementById('p').getBoundingClientRect()"
      ".bottom), l.textContent].join() : 'none')(document.querySelector('vendix-place'))");
  preview.showPlace(QStringLiteral("p"), 0, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Eval(preview, line).toString() != "none"; }, 5000));
  EXPECT_EQ(Eval(preview, line).toString(), QStringLiteral("1,")) << "under the paragraph, its insides the helper's";
  EXPECT_EQ(Eval(preview, layout).toString(), before);
  Eval(preview, QStringLiteral("window.kept = 1"));
  // A patch with the line shown keeps window.kept, and the line is still in place afterwards.
  Show(page + "<p>typed</p>");
  EXPECT_EQ(Eval(preview, QStringLiteral("window.kept")).toInt(), 1) << "patched with the line shown";
  EXPECT_EQ(Eval(preview, line).toString(), QStringLiteral("1,"));
  preview.clearPlace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Eval(preview, line).toString() == "none"; }, 5000));

  // Outside the forms the context menu offers a new product at the place under the pointer.
  QSignalSpy add(&preview, &PagePreview::addProductRequested);
  // A right-click in the paragraph's lower half offers to add a product there, with the same three
  // values a left click would send.
  Click(QStringLiteral("#p"), false, Qt::RightButton, 0.9);
  QMenu* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
  EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("previewRemoveProduct")), nullptr);
  QAction* here = menu->findChild<QAction*>(QStringLiteral("previewAddProduct"));
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here->text(), QStringLiteral("Add &Product Here"));
  here->trigger();
  menu->close();
  ASSERT_EQ(add.size(), 1);
  EXPECT_EQ(add[0], QVariantList({"p", 0, true}));
}

// In a field a double-click is the browser's; on the form's own text, or with the "Edit" button
// the form shows while the pointer is over it, it opens the wizard. The button changes neither the
// page's layout nor what a patch compares.
TEST_F(WebPagePreviewTest, DoubleClicksInFieldsStayTheBrowsersAndTheFormOffersAnEditButton) {
  // The form holds text, a text field and a list; the 100px paragraph above lies outside every
  // form.
  const QByteArray page =
      "<body style='margin:0'><p id=out style='height:100px'>outside</p>"
      "<form style='width:400px'><p id=text>some words</p><input id=box size=8 value=alphabet>"
      "<select id=list size=3><option>One<option>Two</select></form>";
  Show(page);
  QSignalSpy activated(&preview, &PagePreview::formActivated);
  // A double-click in the field selects its word as a browser would; neither it nor the one in the
  // list sends an activation.
  Click(QStringLiteral("#box"), true);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Eval(preview, QStringLiteral("(b => b.value.substring(b.selectionStart, b.selectionEnd))"
                                            "(document.getElementById('box'))"))
                   .toString() == QStringLiteral("alphabet");
      },
      5000));
  Click(QStringLiteral("#list"), true);
  QTest::qWait(300);
  EXPECT_EQ(activated.count(), 0);
  Click(QStringLiteral("#text"), true);
  ASSERT_TRUE(activated.wait(5000));
  EXPECT_EQ(activated.takeFirst().at(0).toInt(), 0);

  // Sends a mouse move 2px inside the element's left edge, at half its height, straight to the
  // view's focus proxy, which takes the engine's input.
  const auto move = [&](const QString& selector) {
    const QVariantList box = Eval(preview, QStringLiteral("(r => [r.x + 2, r.y + r.height / 2])"
                                                          "(document.querySelector('%1').getBoundingClientRect())")
                                               .arg(selector))
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    const QPoint at(box[0].toInt(), box[1].toInt());
    QWidget* target = preview.view()->focusProxy();
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  };
  const QString layout = QStringLiteral(
      "[document.documentElement.scrollWidth, document.documentElement.scrollHeight, "
      "document.getElementById('text').getBoundingClientRect().top, document.body.childNodes.length].join()");
  const QString before = Eval(preview, layout).toString();
  // True once the edit button is in the page.
  const QString button = QStringLiteral("!!document.querySelector('vendix-edit')");
  move(QStringLiteral("#text"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Eval(preview, button).toBool(); }, 5000));
  // Showing the button changes neither the page's size, the text's position nor the body's
  // children.
  EXPECT_EQ(Eval(preview, layout).toString(), before);
  const QString corner = QStringLiteral(
      "(a => (b => [Math.round(a.right - b.right), Math.round(a.top - b.top)].join())("
      "document.querySelector('vendix-edit').getBoundingClientRect()))(document.forms[0].getBoundingClientRect())");
  EXPECT_EQ(Eval(preview, corner).toString(), QStringLiteral("0,0")) << "at the form's top right corner";
  // Clicking the button opens the wizard for form 0, as a double-click on the form's text does.
  Click(QStringLiteral("vendix-edit"));
  ASSERT_TRUE(activated.wait(5000));
  EXPECT_EQ(activated.takeFirst().at(0).toInt(), 0);
  EXPECT_EQ(Eval(preview, QStringLiteral("document.querySelector('vendix-edit').textContent")).toString(), QString())
      << "the button's insides are the helper's";

  // With the button shown, a change in the body is still patched in place.
  Eval(preview, QStringLiteral("window.kept = 1"));
  // The patch compares the page without the button, so window.kept survives.
  Show(page + "<p>typed</p>");
  EXPECT_EQ(Eval(preview, QStringLiteral("window.kept")).toInt(), 1);
  // Moving from the form's text to outside hides the button; the moves themselves open nothing.
  move(QStringLiteral("#text"));
  move(QStringLiteral("#out"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Eval(preview, button).toBool(); }, 5000));
  EXPECT_EQ(activated.count(), 0);
}

TEST_F(WebPagePreviewTest, InterceptsPostsWithTheFieldsTheBrowserWouldSendAndLinks) {
  struct Case {
    QByteArray page;
    PageEncoding encoding;
    QByteArray body;
  };
  // The form mixes fields a browser leaves out (an unchecked box, a submit not clicked) with
  // fields it sends.
  const QByteArray form =
      "<form method=post action='/cgi-bin/vendix.exe/shop-AddItem'>"
      "<input type=hidden name=Item value='@'><select name=Size><option>S<option selected>M L</select>"
      "<input type=checkbox name=Gift><input type=checkbox name=Wrap checked>"
      "<input type=submit name=Other value=No><textarea name=Note>a\nb</textarea>"
      "<input type=submit id=add name=Add value='Add To Cart'><input name=Qty value=2></form>"
      "<a id=link href='other.html'>other</a>";
  // Fields go in document order: Gift (unchecked) and Other (not clicked) are left out, Wrap goes
  // as "on", the textarea's newline as CR LF, and the clicked Add is included. The second page's
  // entity character, which Windows-1252 cannot hold, goes as its numeric reference,
  // percent-encoded.
  const Case cases[] = {
      {QByteArray(form).replace("@", "Caf\xC3\xA9 \xE2\x98\x95"), PageEncoding::Utf8,
       "Item=Caf%C3%A9+%E2%98%95&Size=M+L&Wrap=on&Note=a%0D%0Ab&Add=Add+To+Cart&Qty=2"},
      {QByteArray(form).replace("@", "Caf\xE9 &#9749;"), PageEncoding::Windows1252,
       "Item=Caf%E9+%26%239749%3B&Size=M+L&Wrap=on&Note=a%0D%0Ab&Add=Add+To+Cart&Qty=2"},
  };
  QTemporaryDir folder;
  for (const auto& c : cases) {
    Show(c.page, c.encoding, folder.path());
    QSignalSpy posted(&preview, &PagePreview::postIntercepted);
    Click(QStringLiteral("#add"));
    ASSERT_TRUE(posted.wait(5000));
    // The absolute action resolves against the page's file base to a path from the root.
    EXPECT_EQ(posted.first().at(0).toUrl(), QUrl(QStringLiteral("file:///cgi-bin/vendix.exe/shop-AddItem")));
    EXPECT_EQ(posted.first().at(1).toByteArray(), c.body);
    QSignalSpy linked(&preview, &PagePreview::linkIntercepted);
    Click(QStringLiteral("#link"));
    ASSERT_TRUE(linked.wait(5000));
    // A relative link resolves inside the page's folder.
    EXPECT_EQ(linked.first().at(0).toUrl(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("other.html"))));
    QTest::qWait(200);
    // Neither the post nor the link left the page.
    EXPECT_EQ(Eval(preview, QStringLiteral("document.querySelectorAll('form').length")).toInt(), 1);  // still here
  }
}

TEST_F(WebPagePreviewTest, APageCannotNavigateThePreviewAway) {
  // A script setting location, a meta refresh and a script calling submit.
  const QByteArray cases[] = {
      "<p id=here>here</p><script>setTimeout(() => { location.href = 'https://example.com/'; }, 0)</script>",
      "<meta http-equiv=refresh content='0; url=https://example.com/'><p id=here>here</p>",
      "<p id=here>here</p><form action='https://example.com/x'><input name=a value=1></form>"
      "<script>setTimeout(() => document.forms[0].submit(), 0)</script>",
  };
  for (const auto& page : cases) {
    QSignalSpy posted(&preview, &PagePreview::postIntercepted);
    Show(page);
    QTest::qWait(500);
    // Half a second later the page shown is still this one.
    EXPECT_EQ(Eval(preview, QStringLiteral("document.getElementById('here') !== null")).toBool(), true) << page.data();
    if (page.contains("submit()")) {
      // Only a submit the owner made shows what the cart would receive; a script's is a note.
      EXPECT_EQ(posted.count(), 0);
      EXPECT_TRUE(preview.refusals().contains(QStringLiteral("a script on the page submitted a form")))
          << preview.refusals().toStdString();
    }
  }
}

TEST_F(WebPagePreviewTest, FollowsAgainWhenTheWizardCloses) {
  Show("<p>before</p>");
  // While the wizard is open new pages are held back, so the old one is still shown after 300ms.
  preview.setWizardOpen(true);
  preview.showPage("<p>after</p>", PageEncoding::Utf8, {});
  QTest::qWait(300);
  EXPECT_EQ(BodyText(), QStringLiteral("before"));
  QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
  // Closing the wizard draws the latest page it was given.
  preview.setWizardOpen(false);
  ASSERT_TRUE(drawn.wait(10000));
  EXPECT_EQ(BodyText(), QStringLiteral("after"));
}

TEST_F(WebPagePreviewTest, ACrashedRendererLeavesANoticeAndReloadBringsThePageBack) {
  Show("<p>kept</p>");
  // The renderer's process id; SIGKILL ends that process from outside.
  const qint64 pid = preview.view()->page()->renderProcessPid();
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.notice().contains(QStringLiteral("crashed")); }, 10000));
  QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
  // reload brings back the last page given.
  preview.reload();
  ASSERT_TRUE(drawn.wait(10000));
  EXPECT_EQ(BodyText(), QStringLiteral("kept"));
}

TEST(WebPagePreviewHang, AHungRendererLeavesANoticeAndReloadRecovers) {
  // A preview of its own with the Timing given here rather than the fixture's, shown at 400 by
  // 300.
  WebPagePreview preview(WebPagePreview::Timing{0ms, 1500ms});
  preview.resize(400, 300);
  preview.show();
  // The endless loop keeps the renderer from answering.
  preview.showPage("<p>looping</p><script>for (;;) {}</script>", PageEncoding::Utf8, {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.notice().contains(QStringLiteral("does not respond")); }, 20000));
  QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
  // A page given while the renderer hangs is what reload then shows.
  preview.showPage("<p>fixed</p>", PageEncoding::Utf8, {});
  preview.reload();
  ASSERT_TRUE(drawn.wait(10000));
  EXPECT_EQ(Eval(preview, QStringLiteral("document.body.innerText")).toString(), QStringLiteral("fixed"));
}

}  // namespace
}  // namespace vendix::preview
