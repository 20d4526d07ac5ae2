/*
 * Tests of putting HTML into a page after a wizard launch has read the page at its cursor. Each
 * test writes a page with "|" for the cursor, and a Launch reads the product form around the
 * cursor into its state and model. Insert then writes the new HTML, and the test checks the page's
 * bytes. Where the cursor sits in a form, the new HTML replaces that form's content or the item
 * block at the cursor. Otherwise it goes at the cursor or right after the form. The tests also
 * cover line-end handling, markers left by readings, hosts that refuse, and the required-field
 * refusal.
 */
#include "host/page_insert.h"

#include <gtest/gtest.h>

#include "host/form_reader.h"
#include "host/host_messages.h"
#include "page_test_support.h"

namespace vendix {
namespace {

using testing::kTShirtForm;
using testing::PageAt;
using testing::RecordingMessages;

using testing::kOpen;
// Every body is wrapped in kHead and kTail, and expectations compare whole pages, so these bytes
// must come back unchanged after each insertion.
const std::string kHead = "<html>\r\n<head><title>\x93Shop\x94</title></head>\r\n<body bgcolor=white>";
const std::string kTail = "</body>\r\n</html>\r\n";

using testing::Launch;

// `before` must occur in `text`. Otherwise find gives npos, and std::string::insert throws
// std::out_of_range.
std::string WithCursor(std::string text, std::string_view before) {
  text.insert(text.find(before), "|");
  return text;
}

// Takes everything between the end of the first tag and the last "</form>", line ends included.
// For kOpen + "\r\nX\r\n</form>" it gives "\r\nX\r\n".
std::string Content(std::string_view form) {
  const auto begin = form.find('>') + 1;
  return std::string(form.substr(begin, form.rfind("</form>") - begin));
}

// The T-Shirt form with another name, so that a replacement shows.
std::string Renamed(std::string_view form, const std::string& name) {
  std::string text(form);
  // Each match of "T-Shirt" (7 bytes) is replaced. The search resumes after the inserted name, so
  // a name holding "T-Shirt" is not matched again.
  for (auto at = text.find("T-Shirt"); at != npos; at = text.find("T-Shirt", at + name.size()))
    text.replace(at, 7, name);
  return text;
}

// The page holds no form, so the reading finds nothing and the HTML goes exactly where the "|"
// was.
TEST(InsertHTML, WithoutAFormInsertsWhereTheCursorWas) {
  Launch launch(PageAt(kHead + "<p>A|B</p>" + kTail));
  launch.Insert("<b>new</b>");
  EXPECT_EQ(launch.page.bytes(), kHead + "<p>A<b>new</b>B</p>" + kTail);
  EXPECT_FALSE(launch.state.blnFormRead);
}

TEST(InsertHTML, ReplacesOnlyTheContentOfTheReadForm) {
  const std::string shirt(kTShirtForm);
  const std::string lfShirt = [&] {
    std::string text = shirt;
    // Erasing the CR leaves the LF at `at`, so the next search starts just past this pair's
    // remains. The result is the same form with LF line ends.
    for (auto at = text.find("\r\n"); at != npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
  }();
  const std::string cap = Renamed(shirt, "Cap");
  const std::string capWithTarget = [&] {
    std::string text = cap;
    // Puts an attribute into the opening tag, 9 bytes after `-AddItem"` begins. The third case
    // shows that this changed tag never reaches the page.
    text.insert(text.find("-AddItem\"") + 9, " target=\"_top\"");
    return text;
  }();
  struct Case {
    std::string page;     // the body, "|" the cursor
    std::string html;     // inserted
    std::string expected; // the body afterwards
  };
  // A Sock form precedes the form at the cursor, so the case also shows that only the form around
  // the cursor is replaced.
  const std::string before = "<p>Shop</p>\r\n" + Renamed(shirt, "Sock") + "\r\n";
  const std::string after = "\r\n<p>End</p>\r\n";
  // In the last two cases, substr(2, size - 4) drops the CR LF at each side of cap's content. That
  // shows the page's own ends (LF, or none in an empty form) are kept in place of the new ones.
  const Case cases[] = {
      // The same form again gives back the page unchanged.
      {before + WithCursor(shirt, "Qty:") + after, shirt + "\r\n", before + shirt + after},
      {before + WithCursor(shirt, "Qty:") + after, cap + "\r\n", before + cap + after},
      // The old opening tag stays: no part of the new one enters the page.
      {before + WithCursor(shirt, "Qty:") + after, capWithTarget, before + cap + after},
      // The page's own line ends around the content stay.
      {WithCursor(lfShirt, "Qty:"), cap, kOpen + "\n" + WithLineEnds(Content(cap).substr(2, Content(cap).size() - 4), LineEnd::Lf) + "\n</form>"},
      {kOpen + "|</form>", cap, kOpen + Content(cap).substr(2, Content(cap).size() - 4) + "</form>"},
  };
  for (const Case& c : cases) {
    Launch launch(PageAt(kHead + c.page + kTail));
    // Without a read form, Insert would paste at the cursor, and the expectation would fail for
    // another reason.
    ASSERT_TRUE(launch.state.blnFormRead) << c.page;
    launch.Insert(c.html);
    EXPECT_EQ(launch.page.bytes(), kHead + c.expected + kTail) << c.page;
  }
}

TEST(InsertHTML, NewHtmlTakesTheLineEndOfWhatItReplacesElseThePagesOwn) {
  const std::string shirt(kTShirtForm);
  const std::string cap = Renamed(shirt, "Cap");
  // A snippet that is not a form: after a read form it goes right after "</form>", otherwise at
  // the cursor.
  const std::string snippet = "<a href=\"/cgi-bin/vendix.exe/test-ItemList\">\r\nView Cart</a>\r\n";
  // Two item blocks separated by <P>. The cursor before "A" puts it in block 1.
  const std::string multi = kOpen + "\r\n\r\n<!--Item 1-->\r\nA\r\n<P>\r\n\r\n<!--Item 2-->\r\nB" +
                            "\r\n<br><input type=submit value=\"Go\">\r\n</form>";
  const std::string newBlock = kOpen + "\r\n\r\n<!--Item 1-->\r\nX\r\ny\r\n<br><input type=submit value=\"Go\">\r\n</form>";
  struct Case {
    const char* what;
    std::string body;  // "|" the cursor; written with CR LF, turned into the case's line end
    std::string html;
  };
  const Case cases[] = {
      {"at the cursor", "<p>A|B</p>\r\n<p>C</p>", snippet},
      {"a form's content", "<p>A</p>\r\n" + WithCursor(shirt, "Qty:") + "\r\n<p>C</p>", cap},
      {"a snippet after the form", WithCursor(shirt, "Qty:") + "\r\n<p>C</p>", snippet},
      {"an item block", WithCursor(multi, "A\r\n"), newBlock},
  };
  // Each case is written with CR LF and converted by WithLineEnds, so every case runs on an LF
  // page and on a CR LF page.
  for (const LineEnd end : {LineEnd::Lf, LineEnd::CrLf}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (end == LineEnd::Lf ? ", LF page" : ", CR LF page"));
      Launch launch(PageAt(WithLineEnds(kHead + "\r\n" + c.body + "\r\n" + kTail, end)));
      launch.Insert(c.html);
      const std::string& bytes = launch.page.bytes();
      // The page must equal its own conversion to `end`, so no line end of the other kind remains
      // anywhere.
      EXPECT_EQ(bytes, WithLineEnds(bytes, end));
      // The 20 bytes after the new HTML's first CR LF must appear with the page's line end. This
      // shows the HTML was converted before going in.
      EXPECT_NE(bytes.find(WithLineEnds(c.html.substr(c.html.find("\r\n") + 2, 20), end)), npos);
    }
  }
  // Where nothing is replaced, the line end most of the page's lines use; CR LF on a page of one line.
  Launch mostlyLf(PageAt("<html>\n<head>\n</head>\r\n<body>\n<p>A|B</p>\n</body>\n</html>\n"));
  mostlyLf.Insert("<p>1</p>\r\n<p>2</p>");
  EXPECT_EQ(mostlyLf.Body(), "\n<p>A<p>1</p>\n<p>2</p>B</p>\n");
  // With no line end in the page, CR LF is used, so the inserted "\n" becomes "\r\n".
  Launch oneLine(PageAt("<html><body><p>A|B</p></body></html>"));
  oneLine.Insert("<p>1</p>\n<p>2</p>");
  EXPECT_EQ(oneLine.Body(), "<p>A<p>1</p>\r\n<p>2</p>B</p>");
}

// A line break inside a quoted value or a textarea's text is data the cart gets: it neither
// changes nor counts.
TEST(InsertHTML, LineBreaksInValuesAndTextareasStayAsTheyAre) {
  const std::string value = "<input type=hidden name=\"t1\" value=\"a\rb\nc\">";
  const std::string textarea = "<textarea name=x>1\n2\r3</textarea>";
  // The CR and LF inside the value and the textarea stay. The lone "\r" outside becomes CR LF. The
  // "\n" inside a="..." stays, while the one after b="" is converted.
  EXPECT_EQ(WithHtmlLineEnds(value + "\n" + textarea + "\r<p a=\"\n\" b=\"\"\n>\r", LineEnd::CrLf),
            value + "\r\n" + textarea + "\r\n<p a=\"\n\" b=\"\"\r\n>\r\n");
  EXPECT_EQ(WithHtmlLineEnds("<textarea>\n", LineEnd::CrLf), "<textarea>\n");  // never closed
  // The three CRs and the CR LF sit inside quotes and do not count. The two LFs outside them make
  // LF the most used.
  EXPECT_EQ(MostUsedHtmlLineEnd("<i a=\"\r\r\r\"></i>\n<i b=\"\r\n\">\n"), LineEnd::Lf);
  // The only break is inside a quoted value, so no line end counts and the result is empty.
  EXPECT_EQ(MostUsedHtmlLineEnd("<i a=\"\r\n\">"), std::nullopt);

  // An LF form whose hidden value holds a CR. The CR LF HTML inserted below comes out as LF, while
  // the CR in the value stays.
  const std::string form = kOpen + "\n<input type=hidden name=\"t3\" value=\"x\r\">\n<b>A</b>\n</form>";
  Launch launch(PageAt("<html><body>\n" + WithCursor(form, "<b>") + "\n</body></html>\n"));
  ASSERT_TRUE(launch.state.blnFormRead);
  launch.Insert(kOpen + "\r\n<input type=hidden name=\"t3\" value=\"x\r\">\r\n<b>B</b>\r\n</form>\r\n");
  EXPECT_EQ(launch.Body(), "\n" + kOpen + "\n<input type=hidden name=\"t3\" value=\"x\r\">\n<b>B</b>\n</form>\n");
}

TEST(InsertHTML, ReplacesTheItemBlockAtTheCursor) {
  const std::string block1 = "<!--Item 1-->\r\n<b>A</b><br>\r\n<input type=hidden name=\"Item\" value=\"A\">";
  const std::string block2 = "<!--Item 2-->\r\n<b>B</b><br>\r\n<input type=hidden name=\"Item\" value=\"B\">";
  const std::string control = "\r\n<br><input type=submit value=\"Add To Shopping Cart\">";
  const std::string form = kOpen + "\r\n\r\n" + block1 + "\r\n<P>\r\n\r\n" + block2 + control + "\r\n</form>";
  const std::string newBlock = "<!--Item 1-->\r\n<b>C</b><br>\r\n<input type=hidden name=\"Item\" value=\"C\">";
  const std::string newControl = "\r\n<br><input type=image src=\"/buy.gif\" alt=\"Buy\">";
  const std::string html = kOpen + "\r\n\r\n" + newBlock + newControl + "\r\n</form>";
  const std::string rest = "\r\n<p>More</p>";

  // The cursor is in the first of two blocks. The new block replaces it, but the new form's image
  // button is not taken, because a middle block gets no button.
  Launch middle(PageAt(kHead + WithCursor(form, "A</b>") + rest + kTail));
  ASSERT_TRUE(middle.state.blnMultiItem);
  middle.Insert(html);
  EXPECT_EQ(middle.Body(), kOpen + "\r\n\r\n" + newBlock + "\r\n<P>\r\n\r\n" + block2 + control + "\r\n</form>" + rest);

  // The cursor is in the last block, so the new block's content and its control replace the old
  // block and the old button. substr(13) drops the 13 bytes of "<!--Item 1-->", because the old
  // "<!--Item 2-->" stays.
  Launch last(PageAt(kHead + WithCursor(form, "B</b>") + rest + kTail));
  ASSERT_TRUE(last.state.blnLastItem);
  last.Insert(html);
  // The replaced block keeps its own item comment.
  EXPECT_EQ(last.Body(), kOpen + "\r\n\r\n" + block1 + "\r\n<P>\r\n\r\n<!--Item 2-->" + newBlock.substr(13) + newControl +
                             "\r\n</form>" + rest);
}

// The cursor is inside the form, but the snippet goes right after "</form>" and before "<p>x". The
// form itself is unchanged.
TEST(InsertHTML, PutsACartSnippetRightAfterTheReadForm) {
  const std::string snippet = "<a href=\"/cgi-bin/vendix.exe/test-ItemList\">View Cart</a>";
  const std::string shirt(kTShirtForm);
  Launch launch(PageAt(kHead + "<p>" + WithCursor(shirt, "Qty:") + "<p>x" + kTail));
  launch.Insert(snippet);
  EXPECT_EQ(launch.Body(), "<p>" + shirt + snippet + "<p>x");
}

// Each later Insert of a launch replaces the text the previous one wrote. A launch that inserted
// several times therefore ends with the same bytes as one that inserted only the last HTML.
TEST(InsertHTML, LaterInsertionsOfALaunchReplaceTheFirst) {
  const std::string shirt(kTShirtForm);
  const std::string form = kOpen + "\r\n\r\n<!--Item 1-->\r\nA\r\n<P>\r\n\r\n<!--Item 2-->\r\nB" +
                           "\r\n<br><input type=submit value=\"Go\">\r\n</form>";
  const std::string cap = Renamed(shirt, "Cap");
  struct Case {
    std::string page;
    std::vector<std::string> insertions;
  };
  const Case cases[] = {
      {"<p>A|B</p>", {"<i>one</i>", "<b>two</b>", "<u>three</u>"}},
      {WithCursor(shirt, "Qty:"), {Renamed(shirt, "Hat"), Renamed(shirt, "Cap")}},
      {WithCursor(shirt, "Qty:"), {"<a href=\"/cgi-bin/vendix.exe/test-ItemList\">View</a>", cap}},
      {WithCursor(form, "A\r\n"), {kOpen + "\r\n\r\n<!--Item 1-->\r\nX\r\n<br><input type=submit value=\"Go\">\r\n</form>", kOpen + "\r\n\r\n<!--Item 1-->\r\nY\r\n<br><input type=submit value=\"Go\">\r\n</form>"}},
      {WithCursor(form, "B\r\n"), {kOpen + "\r\n\r\n<!--Item 1-->\r\nX\r\n<br><input type=submit value=\"Go\">\r\n</form>", kOpen + "\r\n\r\n<!--Item 1-->\r\nY\r\n<br><input type=submit value=\"Go\">\r\n</form>"}},
  };
  for (const Case& c : cases) {
    Launch retained(PageAt(kHead + c.page + kTail));
    for (const auto& html : c.insertions) retained.Insert(html);
    Launch once(PageAt(kHead + c.page + kTail));
    once.Insert(c.insertions.back());
    EXPECT_EQ(retained.page.bytes(), once.page.bytes()) << c.page;
  }
}

// The page's line end is taken before the launch's first insertion adds lines of its own, or
// splits a CR LF at the cursor.
TEST(InsertHTML, EveryInsertionOfALaunchWritesTheSameLineEnds) {
  // These pages mix lone CRs, lone LFs and CR LF pairs. Every cursor offset is tried, including
  // one between a CR and its LF, and the second insertion must match the first's line ends.
  for (const std::string page : {"\r\n\r\r\n", "\nD\r\r\n\r2\r\n\r\n", "<p>A</p>\r\n<p>B</p>\r<p>C</p>\n\r\r\n"}) {
    for (const std::string html : {"x\r\n", "<i>1</i>\r\n<i>2</i>\r<i>3</i>"}) {
      for (std::size_t cursor = 0; cursor <= page.size(); ++cursor) {
        Launch retained(PageAt(page, cursor));
        retained.Insert(html);
        retained.Insert(html);
        Launch once(PageAt(page, cursor));
        once.Insert(html);
        EXPECT_EQ(retained.page.bytes(), once.page.bytes()) << ::testing::PrintToString(page) << " " << cursor;
      }
    }
  }
}

// The reading leaves a marker in the page, hence the ASSERT_NE. RemoveMarker must restore the
// exact bytes, and a second call must change nothing.
TEST(RemoveMarker, LeavesThePageAsItWas) {
  for (const std::string version : {"6.0", "4.0"}) {
    // Markers an earlier reading left in the page (before and after the cursor) stay.
    const std::string stale = "<p><!-- M4r8k2e51906 --></p>";
    for (const std::string& body : {std::string("<p>A|B</p>"), WithCursor(std::string(kTShirtForm), "Qty:"),
                                    stale + "<p>A|B</p>" + stale, stale + WithCursor(std::string(kTShirtForm), "Qty:")}) {
      TextPage page = PageAt(kHead + body + kTail);
      const std::string original = page.bytes();
      page.SetVersion(version);
      PageState state;
      WizardModel model;
      RecordingMessages messages;
      ReadProductForm(page, state, model, messages, "Title");
      ASSERT_NE(page.bytes(), original);
      RemoveMarker(page, state);
      EXPECT_EQ(page.bytes(), original) << version << body;
      RemoveMarker(page, state);
      EXPECT_EQ(page.bytes(), original) << version << body;
    }
  }
}

// The reading skips the stale markers before and after the form and still reads the T-Shirt at the
// cursor. The Insert then removes those stale markers, leaving "<p></p>".
TEST(ReadProductForm, MarkersOfEarlierReadingsAreNotTakenForTheCursor) {
  const std::string stale = "<p><!-- M4r8k2e51906 --></p>\r\n";
  Launch launch(PageAt(kHead + stale + WithCursor(std::string(kTShirtForm), "Qty:") + stale + kTail));
  EXPECT_TRUE(launch.state.blnFormRead);
  EXPECT_EQ(launch.model.fields.Item, "T-Shirt");
  launch.Insert(Renamed(kTShirtForm, "Cap"));
  EXPECT_EQ(launch.Body(), "<p></p>\r\n" + Renamed(kTShirtForm, "Cap") + "<p></p>\r\n");
}

// A marker is removed whether it was already in the page or comes in with the inserted HTML.
TEST(InsertHTML, RemovesMarkersOfEarlierReadings) {
  const std::string stale(kCommentMarker);
  Launch launch(PageAt(kHead + "<p>A|B</p>" + stale + "<p>C</p>" + kTail));
  launch.Insert("x" + stale);
  EXPECT_EQ(launch.Body(), "<p>AxB</p><p>C</p>");
}

// A host whose page takes no paste (no cursor), served by a text page otherwise.
class NoCursorHost final : public Host {
 public:
  // Holds a reference, so `page` must outlive the host.
  explicit NoCursorHost(TextPage& page) : page_(page) {}
  std::string Version() const override { return page_.Version(); }
  bool HasActiveDocument() const override { return true; }
  int ViewMode() const override { return 1; }
  void SetViewMode(int) override {}
  std::string BodyHTML() const override { return page_.BodyHTML(); }
  void SetBodyHTML(std::string_view html) override { page_.SetBodyHTML(html); }
  // Until pasteWorks is set, pastes are dropped, so a reading through this host cannot place its
  // marker.
  void PasteAtCursor(std::string_view html) override {
    if (pasteWorks) page_.PasteAtCursor(html);
  }
  CommandBarHandle AddMenuPopup(std::string_view, bool) override { return 0; }
  CommandBarHandle AddToolbar(std::string_view, bool) override { return 0; }
  std::optional<CommandBarHandle> FindToolbar(std::string_view) const override { return std::nullopt; }
  void SetToolbarVisible(CommandBarHandle, bool) override {}
  CommandBarHandle AddButton(CommandBarHandle, const ButtonLook&, bool) override { return 0; }
  void SetClickHandler(CommandBarHandle, std::function<void()>) override {}

  bool pasteWorks = false;

 private:
  TextPage& page_;
};

// The state starts with a body and markerPos from an earlier reading. The reading must clear them,
// since it finds no marker of its own.
TEST(InsertHTML, WithoutTheMarkerPastesAtTheCursorAndKeepsThePage) {
  TextPage page = PageAt(kHead + "<p>A|B</p>" + kTail);
  NoCursorHost host(page);
  RecordingMessages messages;
  WizardModel model;
  PageState state;
  state.body = "stale text of an earlier reading";
  state.markerPos = 3;
  ReadProductForm(host, state, model, messages, "Title");
  EXPECT_FALSE(state.markerFound());
  page.PasteAtCursor("C");  // the page changed after the reading
  host.pasteWorks = true;
  // The page changed after the reading, so InsertHTML must paste at the cursor into the current
  // page rather than write the stale body. That is why "C" stays.
  EXPECT_TRUE(InsertHTML(host, state, "<b>new</b>", messages, "Title"));
  EXPECT_EQ(page.BodyHTML(), "<p>AC<b>new</b>B</p>");
}

TEST(InsertHTML, StopsWithAMessageForAnOldHostOrNoPage) {
  const std::string old = "This version of the wizard only works with Microsoft FrontPage 2000 or higher.\r\nPlease visit " +
                          std::string(kMakerWebSite) + " for the latest version of the Vendix Form Wizard for FrontPage.";
  Launch launch(PageAt(kHead + "<p>A|B</p>" + kTail));
  const std::string before = launch.page.bytes();
  launch.page.SetVersion("3.9");
  // Version "3.9" is refused with one message, and the page bytes stay as they were.
  EXPECT_FALSE(InsertHTML(launch.page, launch.state, "x", launch.messages, "FrontPage"));
  ASSERT_EQ(launch.messages.shown.size(), 1u);
  EXPECT_EQ(launch.messages.shown[0].second, old);
  EXPECT_EQ(launch.page.bytes(), before);

  TextPage none;
  RecordingMessages messages;
  // A default TextPage counts as no open page and gets its own message.
  EXPECT_FALSE(InsertHTML(none, launch.state, "x", messages, "FrontPage"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].second,
            "You will need to open (or create) a web page in FrontPage\r\nbefore inserting your HTML.");
}

TEST(OnInsertButton, ShowsTheRequiredFieldMessageInsteadOfInserting) {
  const std::string form(kTShirtForm);
  struct Case {
    InsertButton button;
    std::string text;
    bool message;
  };
  // The required-field text is matched whatever its capitalisation, alone or after a form. Only
  // the HTMLCode button is checked, so the ViewCart text with the same words is inserted.
  const Case cases[] = {
      {InsertButton::HTMLCode, " 1 field has been left blank (Name)   Click Back to enter all information.\r\n", true},
      {InsertButton::HTMLCode, " 2 Fields Have Been LEFT BLANK (Name and Price)   Click Back to enter all information.",
       true},
      {InsertButton::HTMLCode, form + "\r\n<P>\r\n 1 FIELD HAS BEEN LEFT BLANK (Price)   Click Back.\r\n", true},
      {InsertButton::HTMLCode, form, false},
      {InsertButton::ViewCart, "<a href=x>1 field has been left blank</a>", false},  // only the code box is checked
  };
  for (const Case& c : cases) {
    for (const bool retain : {false, true}) {
      Launch launch(PageAt(kHead + "<p>A|B</p>" + kTail));
      const std::string body = launch.Body();
      const InsertButtonResult result =
          OnInsertButton(c.button, c.text, retain, launch.page, launch.state, launch.messages, "Title");
      // The wizard closes only after a real insertion when nothing is retained. A refusal keeps it
      // open, whatever `retain` is.
      EXPECT_EQ(result.closeWizard, !retain && !c.message) << c.text;  // refused: the product stays
      EXPECT_EQ(result.inserted, !c.message) << c.text;
      if (c.message) {
        ASSERT_EQ(launch.messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(launch.messages.shown[0], std::pair(std::string(kApplicationTitle), c.text));
        EXPECT_EQ(launch.Body(), body);
      } else {
        EXPECT_EQ(launch.Body(), "<p>A" + c.text + "B</p>");
      }
    }
  }
}

TEST(InsertHTML, WorksOnPagesOfAnySize) {
  const std::string filler(100'000, 'x');
  const std::string shirt(kTShirtForm);
  const std::string cap = Renamed(shirt, "Cap");
  // Three 100,000-byte fillers put the form far from both page ends and the cursor far into the
  // page.
  Launch launch(PageAt(kHead + filler + "<p>" + filler + WithCursor(shirt, "Qty:") + filler + kTail));
  ASSERT_TRUE(launch.state.blnFormRead);
  EXPECT_EQ(launch.model.fields.Item, "T-Shirt");
  launch.Insert(cap);
  EXPECT_EQ(launch.Body(), filler + "<p>" + filler + cap + filler);
}

}  // namespace
}  // namespace vendix
