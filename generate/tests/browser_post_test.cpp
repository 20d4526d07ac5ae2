// A real browser posts the generated forms and follows the cart snippets; a loopback server
// records what reaches the cart, and each request is checked against the cart's form contract.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>

#include "browser/headless_browser.h"
#include "browser/loopback_server.h"
#include "browser/posted_form.h"
#include "generate/cart_snippets.h"
#include "generate/product_forms.h"
#include "text/page_encoding.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::HeadlessBrowser;
using testing::HttpRequest;
using testing::HttpResponse;
using testing::JsString;
using testing::LoopbackServer;
using testing::PercentDecode;
using testing::PostedFields;
using testing::Product;
using testing::WithOptions;

const UsMoneyFormat kMoney;

// What the shopper does on a page: a field to set, by name and by the position of that name's
// control among its namesakes in the form (a run of radios counts as one control).
struct Pick {
  std::string name;
  int slot = 0;
  std::string value;  ///< the choice, the text typed, or "Yes" to tick a check box
};

enum class Click { FormButton, FirstLink, Nothing };

struct BrowserCase {
  std::string label;
  std::string html;  ///< what the generator wrote (UTF-8)
  bool windows1252 = false;
  int form = 0;  ///< the form whose add-to-cart control is clicked
  std::vector<Pick> picks;
  Click click = Click::FormButton;
  // What the cart must receive.
  std::string method = "POST";
  std::string path;
  std::string destination = "document";  ///< "iframe" when the frame target "main" was used
  PostedFields fields;
};

struct CartRequest {
  std::string method;
  std::string path;
  std::string destination;
  std::string body;
};

FormOptions Options(bool format) {
  FormOptions options;
  options.clientCode = "test";
  options.includeFormat = format;
  return options;
}

PostedFields Head(std::string partNo, std::string item, std::string qty, std::string price) {
  return {{"PartNo", std::move(partNo)}, {"Item", std::move(item)}, {"Qty", std::move(qty)}, {"Price", std::move(price)}};
}

PostedFields operator+(PostedFields a, const PostedFields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<BrowserCase> ProductCases() {
  std::vector<BrowserCase> cases;
  {
    auto card = WithOptions(Product("Greeting Card", "4.50"),
                            {{"Color", "Red:partno=GC1r;Blue:price=+1;Green", "Drop Down List"},
                             {"Size", "S;M:price=+0.5;L", "Radio Buttons"},
                             {"Gift Wrap", "price=+2", "Check Box"},
                             {"Name on Card", "", "Text Box"},
                             {"Greeting", "29;3", "Multi-line Text Box"},
                             {"Note", "", "Multi-line Text Box"},
                             {"Web Reference", "/Products.html", "Hidden"}});
    card->PartNo = "GC1";
    card->Weight = "0.2";
    card->Shipping = "1.5";
    card->LinkToURL = "/cards.html";
    card->SendTo = "orders@example.com";
    card->ImageInput = "/img/card.jpg";
    card->AccCatagory = "Cards";
    card->Discount = "1-3:10;5+:-1";
    cases.push_back({"one item, formatting on, every option type, typed quantity",
                     MakeSingleItemForm({card}, Options(true), kMoney),
                     false,
                     0,
                     {{"Qty", 0, "3"},
                      {"p1", 0, "Blue"},
                      {"p2", 0, "M"},
                      {"p3", 0, "Yes"},
                      {"p4", 0, "Ann"},
                      {"p5", 0, "Happy\nBirthday"},
                      {"p6", 0, "x"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     Head("GC1", "Greeting Card", "3", "4.50") +
                         PostedFields{{"Weight", "0.2"},
                                      {"Shipping", "1.5"},
                                      {"url", "/cards.html"},
                                      {"SendTo", "orders@example.com"},
                                      {"Image", "/img/card.jpg"},
                                      {"AccountingCategory", "Cards"},
                                      {"p1", "Blue"},
                                      {"t1", "d-Color;Red:partno=GC1r;Blue:price=+1;Green"},
                                      {"p2", "M"},
                                      {"t2", "r-Size;S;M:price=+0.5;L"},
                                      {"p3", "Yes"},
                                      {"t3", "c-Gift Wrap;price=+2"},
                                      {"p4", "Ann"},
                                      {"t4", "t-Name on Card"},
                                      {"p5", "Happy\r\nBirthday"},
                                      {"t5", "m-Greeting;29;3"},
                                      {"p6", "x"},
                                      {"t6", "m-Note;30;3"},
                                      {"p7", "/Products.html"},
                                      {"t7", "h-Web Reference;/Products.html"},
                                      {"discount", "1-3:10;5+:-1"}}});
  }
  {
    // The second option has no name and writes nothing; the clear check box posts only its type.
    auto mug = WithOptions(Product("Mug", "7", "1;2;5;"), {{"Handle", "Left;Right", "Radio Buttons"},
                                                            {"", "x", "Text Box"},
                                                            {"Glaze", "", "Check Box"},
                                                            {"Print", "", "Text Box"}});
    FormOptions options = Options(false);
    options.cgiDir = "/scripts/";
    options.qtyDrop = true;
    cases.push_back({"one item, formatting off, quantity list, a skipped option, a clear check box",
                     MakeSingleItemForm({mug}, options, kMoney),
                     false,
                     0,
                     {{"Qty", 0, "5"}, {"p1", 0, "Right"}, {"p4", 0, "Hi"}},
                     Click::FormButton,
                     "POST",
                     "/scripts/vendix.exe/test-AddItem",
                     "document",
                     PostedFields{{"PartNo", ""}, {"Item", "Mug"}, {"Qty", "5"}, {"QtyDrop", "1;2;5;"}, {"Price", "7"}} +
                         PostedFields{{"p1", "Right"}, {"t1", "r-Handle;Left;Right"}, {"t3", "c-Glaze;"}, {"p4", "Hi"},
                                      {"t4", "t-Print"}}});
  }
  {
    auto poster = Product("Poster", "12", "2");
    poster->AddImage = "/img/add.gif";
    poster->AddItemText = "Add";
    FormOptions options = Options(true);
    options.hideQty = true;
    options.target = "main";
    cases.push_back({"one item, hidden quantity, picture button, frame target",
                     MakeSingleItemForm({poster}, options, kMoney), false, 0, {}, Click::FormButton, "POST",
                     "/cgi-bin/vendix.exe/test-AddItem", "iframe",
                     Head("", "Poster", "2", "12") + PostedFields{{"x", "0"}, {"y", "0"}}});
  }
  {
    auto shirt = Product("T-Shirt", "12.95");
    shirt->PartNo = "TS1";
    auto cap = Product("Cap", "8");
    cap->PartNo = "C1";
    cases.push_back({"one item per form, two products: the second form posts only its own fields",
                     MakeSingleItemForm({shirt, cap}, Options(true), kMoney), false, 1, {}, Click::FormButton, "POST",
                     "/cgi-bin/vendix.exe/test-AddItem", "document", Head("C1", "Cap", "1", "8")});
  }
  {
    // Radios repeat their name in every product, so each product must keep its own choice.
    auto shirt = WithOptions(Product("Shirt", "10", "1;2"),
                             {{"Color", "Red;Blue", "Radio Buttons"}, {"Monogram", "", "Text Box"}});
    auto hat = WithOptions(Product("Hat", "5", "1;3"), {{"Size", "S;M", "Radio Buttons"}});
    hat->Weight = "1";
    auto belt = Product("Belt", "3");
    PresenceFlags presence;
    presence.blnHasWeight = true;
    FormOptions options = Options(true);
    options.qtyDrop = true;
    cases.push_back({"many items, formatting on, radio choices per product, option fillers, quantity lists",
                     MakeMultiItemForm({shirt, hat, belt}, presence, 2, options, kMoney),
                     false,
                     0,
                     {{"Qty", 0, "2"}, {"Qty", 1, "3"}, {"p1", 0, "Blue"}, {"p2", 0, "JD"}, {"p1", 1, "S"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     PostedFields{{"PartNo", ""}, {"Item", "Shirt"}, {"Qty", "2"}, {"QtyDrop", "1;2"}, {"Price", "10"},
                                  {"Weight", ""}, {"p1", "Blue"}, {"t1", "r-Color;Red;Blue"}, {"p2", "JD"},
                                  {"t2", "t-Monogram"}} +
                         PostedFields{{"PartNo", ""}, {"Item", "Hat"}, {"Qty", "3"}, {"QtyDrop", "1;3"}, {"Price", "5"},
                                      {"Weight", "1"}, {"p1", "S"}, {"t1", "r-Size;S;M"}, {"p2", ""}, {"t2", ""}} +
                         PostedFields{{"PartNo", ""}, {"Item", "Belt"}, {"Qty", "1"}, {"QtyDrop", "1"}, {"Price", "3"},
                                      {"Weight", ""}, {"p1", ""}, {"t1", ""}, {"p2", ""}, {"t2", ""}}});
  }
  {
    auto tea = WithOptions(Product("Tea", "4"), {{"Blend", "Earl Grey:price=+1;Green", "Drop Down List"},
                                                 {"Gift", "", "Check Box"},
                                                 {"Message", "40;2", "Multi-line Text Box"},
                                                 {"Ref", "/tea.html", "Hidden"}});
    tea->Shipping = "2";
    auto pot = WithOptions(Product("Pot", "20"), {{"Lid", "Glass;Steel", "Radio Buttons"}});
    pot->AddImage = "/img/buy.gif";
    PresenceFlags presence;
    presence.blnHasShipping = true;
    FormOptions options = Options(false);
    options.hideQty = true;
    options.target = "main";
    cases.push_back({"many items, formatting off, hidden quantity, picture button, frame target",
                     MakeMultiItemForm({tea, pot}, presence, 4, options, kMoney),
                     false,
                     0,
                     {{"p1", 0, "Green"}, {"p2", 0, "Yes"}, {"p3", 0, "Dear Tom"}, {"p1", 1, "Steel"}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "iframe",
                     Head("", "Tea", "1", "4") +
                         PostedFields{{"Shipping", "2"}, {"p1", "Green"}, {"t1", "d-Blend;Earl Grey:price=+1;Green"},
                                      {"p2", "Yes"}, {"t2", "c-Gift;"}, {"p3", "Dear Tom"}, {"t3", "m-Message;40;2"},
                                      {"p4", "/tea.html"}, {"t4", "h-Ref;/tea.html"}} +
                         Head("", "Pot", "1", "20") +
                         PostedFields{{"Shipping", ""}, {"p1", "Steel"}, {"t1", "r-Lid;Glass;Steel"}, {"p2", ""},
                                      {"t2", ""}, {"p3", ""}, {"t3", ""}, {"p4", ""}, {"t4", ""}, {"x", "0"},
                                      {"y", "0"}}});
  }
  {
    const std::string name = "Fish & Chips <\"Deluxe\"> 'n' Cr\u00e8me br\u00fbl\u00e9e";
    const std::string sauces = "Tartare & \"Mayo\";<Hot>;Cr\u00e8me fra\u00eeche:price=+1";
    const std::string tag = "a&b<c>\"d\"'e'&amp;";
    const std::string typed = "Gr\u00fc\u00dfe & \"hi\" <b>'x'</b> \U0001F600";
    auto fish = WithOptions(Product(name, "9.99"), {{"Sauce", sauces, "Drop Down List"},
                                                    {"Tag", tag, "Hidden"},
                                                    {"Note", "", "Text Box"}});
    fish->PartNo = "F&C\"1'";
    FormOptions options = Options(true);
    options.clientCode = "shop&co";
    cases.push_back({"markup characters and non-ASCII text on a UTF-8 page",
                     MakeSingleItemForm({fish}, options, kMoney),
                     false,
                     0,
                     {{"p1", 0, "<Hot>"}, {"p3", 0, typed}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/shop&co-AddItem",
                     "document",
                     Head("F&C\"1'", name, "1", "9.99") +
                         PostedFields{{"p1", "<Hot>"}, {"t1", "d-Sauce;" + sauces}, {"p2", tag}, {"t2", "h-Tag;" + tag},
                                      {"p3", typed}, {"t3", "t-Note"}}});
  }
  {
    // Every character here exists in Windows-1252, so the browser posts it in that encoding.
    const std::string name = "Cr\u00e8me br\u00fbl\u00e9e \u201cSp\u00e9cial\u201d";
    const std::string typed = "F\u00fcr J\u00fcrgen \u2013 5 \u20ac";
    auto dessert = WithOptions(Product(name, "5"), {{"Gr\u00f6\u00dfe", "Klein;Gro\u00df:price=+1", "Drop Down List"},
                                                    {"Widmung", "", "Text Box"}});
    dessert->PartNo = "\u20ac5";
    cases.push_back({"a Windows-1252 page",
                     MakeSingleItemForm({dessert}, Options(true), kMoney),
                     true,
                     0,
                     {{"p1", 0, "Gro\u00df"}, {"p2", 0, typed}},
                     Click::FormButton,
                     "POST",
                     "/cgi-bin/vendix.exe/test-AddItem",
                     "document",
                     Head("\u20ac5", name, "1", "5") +
                         PostedFields{{"p1", "Gro\u00df"},
                                      {"t1", "d-Gr\u00f6\u00dfe;Klein;Gro\u00df:price=+1"},
                                      {"p2", typed},
                                      {"t2", "t-Widmung"}}});
  }
  return cases;
}

std::vector<BrowserCase> SnippetCases() {
  using enum SnippetMethod;
  const CartAddress cart{"/cgi-bin/", "test"};
  const PostedFields none;
  const PostedFields picture{{"x", "0"}, {"y", "0"}};
  auto link = [](std::string text, std::string image, std::string target, SnippetMethod method) {
    return LinkSnippetFields{std::move(text), std::move(image), std::move(target), method};
  };
  std::vector<BrowserCase> cases = {
      {"view cart, button", MakeViewCartHTML(cart, DefaultViewCartFields()), false, 0, {}, Click::FormButton, "POST",
       "/cgi-bin/vendix.exe/test-ItemList", "document", none},
      {"view cart, link into the frame", MakeViewCartHTML(cart, link("View", "", "main", Get)), false, 0, {},
       Click::FirstLink, "GET", "/cgi-bin/vendix.exe/test-ItemList", "iframe", none},
      {"empty cart, picture button", MakeEmptyCartHTML(cart, link("Empty", "/img/empty.gif", "", Post)), false, 0,
       {}, Click::FormButton, "POST", "/cgi-bin/vendix.exe/test-Empty", "document", picture},
      {"empty cart, link", MakeEmptyCartHTML(cart, link("Empty", "", "", Get)), false, 0, {}, Click::FirstLink, "GET",
       "/cgi-bin/vendix.exe/test-Empty", "document", none},
      {"order status, picture link", MakeOrderStatusHTML(cart, link("Status", "/img/status.gif", "", Get)), false, 0,
       {}, Click::FirstLink, "GET", "/cgi-bin/vendix.exe/test-OrderStatus", "document", none},
      {"order status, button", MakeOrderStatusHTML(cart, DefaultOrderStatusFields()), false, 0, {},
       Click::FormButton, "POST", "/cgi-bin/vendix.exe/test-OrderStatus", "document", none},
      {"log on, button into the frame", MakeLogonHTML(cart, link("Log In", "", "main", Post)), false, 0, {},
       Click::FormButton, "POST", "/cgi-bin/vendix.exe/test-user", "iframe", none},
      {"log on, picture link", MakeLogonHTML({"/scripts/", "test"}, link("Log In", "/img/logon.gif", "", Get)), false,
       0, {}, Click::FirstLink, "GET", "/scripts/vendix.exe/test-user", "document", none},
      {"cart summary in its inline frame", MakeCartSummaryHTML(cart, {}), false, 0, {}, Click::Nothing, "GET",
       "/cgi-bin/vendix.exe/test-cartsummary", "iframe", none},
  };
  return cases;
}

// The shopper, as a script at the end of the page. A page that finds itself inside a frame (after
// a targeted post) moves to the top window first, so every page runs once at the top.
std::string ShopperScript(std::size_t page, const BrowserCase& c) {
  std::ostringstream picks;
  for (const Pick& pick : c.picks)
    picks << (picks.tellp() > 0 ? "," : "") << "[" << JsString(pick.name) << "," << pick.slot << ","
          << JsString(pick.value) << "]";
  const char* click = c.click == Click::FormButton ? "form" : c.click == Click::FirstLink ? "link" : "none";
  std::ostringstream js;
  js << "<script>\n(function () {\n"
        "  if (window !== window.top) { window.top.location.replace(location.href); return; }\n"
     << "  var page = " << page << ", formIndex = " << c.form << ", click = \"" << click << "\";\n"
     << "  var picks = [" << picks.str() << "];\n"
     << R"js(  function fail(message) { location.replace("/fail/" + page + "?" + encodeURIComponent(message)); }
  function slots(form, name) {
    var found = [], run = null;
    for (var i = 0; i < form.elements.length; i++) {
      var e = form.elements[i];
      if (e.type === "radio" && e.name === name) {
        if (run === null) { run = []; found.push(run); }
        run.push(e);
        continue;
      }
      run = null;
      if (e.name === name) found.push(e);
    }
    return found;
  }
  try {
    if (click === "none") return;
    if (click === "link") { document.links[0].click(); return; }
    var form = document.forms[formIndex];
    if (!form) return fail("no form " + formIndex);
    for (var p = 0; p < picks.length; p++) {
      var name = picks[p][0], slot = picks[p][1], value = picks[p][2];
      var control = slots(form, name)[slot];
      if (!control) return fail("no control " + name + " #" + slot);
      if (Array.isArray(control)) {
        var radio = control.filter(function (r) { return r.value === value; })[0];
        if (!radio) return fail("no radio " + name + "=" + value);
        radio.checked = true;
      } else if (control.type === "checkbox") {
        control.checked = value !== "";
      } else if (control.tagName === "SELECT") {
        control.value = value;
        if (control.value !== value) return fail("no choice " + name + "=" + value);
      } else {
        control.value = value;
      }
    }
    var button = form.querySelector("input[type=submit],input[type=image]");
    if (!button) return fail("no add-to-cart control");
    button.click();
  } catch (e) { fail(String(e)); }
})();
</script>
)js";
  return js.str();
}

std::string PageBytes(std::size_t page, const BrowserCase& c) {
  const std::string charset = c.windows1252 ? "windows-1252" : "utf-8";
  const std::string text = "<!DOCTYPE html>\n<html><head><meta charset=\"" + charset + "\"><title>" +
                           std::to_string(page) + "</title></head><body>\n" + c.html +
                           "\n<iframe name=\"main\" width=40 height=20></iframe>\n" + ShopperScript(page, c) +
                           "</body></html>\n";
  return c.windows1252 ? EncodePageText(text, PageEncoding::Windows1252) : text;
}

// The page number in "/page/N" at the end of a URL, or -1.
long PageNumber(std::string_view url) {
  const std::size_t at = url.rfind("/page/");
  if (at == std::string_view::npos) return -1;
  return std::strtol(std::string(url.substr(at + 6)).c_str(), nullptr, 10);
}

TEST(BrowserPost, TheCartReceivesWhatTheFormContractPromises) {
  const auto program = HeadlessBrowser::Find();
  if (!program)
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it): no real browser posted the forms";

  std::vector<BrowserCase> cases = ProductCases();
  for (BrowserCase& c : SnippetCases()) cases.push_back(std::move(c));
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < cases.size(); ++i) pages.push_back(PageBytes(i, cases[i]));

  LoopbackServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  std::map<long, std::vector<CartRequest>> received;
  std::map<long, std::string> failures;
  std::vector<std::string> log;
  auto next = [&](long page) {
    return page + 1 < static_cast<long>(pages.size()) ? "/page/" + std::to_string(page + 1) : std::string("/done");
  };
  const auto handler = [&](const HttpRequest& request, bool& finished) -> HttpResponse {
    log.push_back(request.method + " " + request.target);
    const std::string& target = request.target;
    if (target.rfind("/page/", 0) == 0) {
      const long page = PageNumber(target);
      if (page < 0 || page >= static_cast<long>(pages.size())) return {404, "text/plain", "", "no such page"};
      const bool cp1252 = cases[static_cast<std::size_t>(page)].windows1252;
      return {200, cp1252 ? "text/html; charset=windows-1252" : "text/html; charset=utf-8", "",
              pages[static_cast<std::size_t>(page)]};
    }
    if (target == "/done") {
      finished = true;
      return {200, "text/plain", "", "done"};
    }
    if (target.rfind("/fail/", 0) == 0) {
      const std::size_t query = target.find('?');
      const long page = std::strtol(target.c_str() + 6, nullptr, 10);
      failures[page] = PercentDecode(query == std::string::npos ? "" : target.substr(query + 1));
      return {303, "text/plain", next(page), ""};
    }
    if (target.find("vendix.exe/") != std::string::npos) {
      const long page = PageNumber(request.Header("referer"));
      received[page].push_back({request.method, target, request.Header("sec-fetch-dest"), request.body});
      return {303, "text/plain", next(page), ""};
    }
    return {404, "text/plain", "", ""};
  };

  // One browser for every page; it is ended on every way out of this test.
  HeadlessBrowser browser(*program, origin + "/page/0");
  ASSERT_TRUE(browser.started()) << browser.error();
  const auto limit = std::chrono::seconds(90);
  const bool finished = server.Serve(std::chrono::steady_clock::now() + limit, handler);
  browser.Stop();
  std::string requests;
  for (const std::string& line : log) requests += "  " + line + "\n";
  ASSERT_TRUE(finished) << "the browser did not reach the last page within " << limit.count() << " s; requests:\n"
                        << requests << "browser output:\n"
                        << browser.Log();

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const BrowserCase& c = cases[i];
    SCOPED_TRACE("page " + std::to_string(i) + ": " + c.label);
    const long page = static_cast<long>(i);
    EXPECT_EQ(failures[page], "") << "the page's script could not act as the shopper";
    const auto& requestsOfPage = received[page];
    ASSERT_EQ(requestsOfPage.size(), 1u) << "requests to the cart from this page; all requests:\n" << requests;
    const CartRequest& request = requestsOfPage.front();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(PercentDecode(request.path), c.path);
    EXPECT_EQ(request.destination, c.destination) << "where the answer was shown";
    PostedFields fields = testing::ParseFormBody(request.body);
    if (c.windows1252) {
      for (auto& [name, value] : fields) {
        name = DecodePageText(name, PageEncoding::Windows1252);
        value = DecodePageText(value, PageEncoding::Windows1252);
      }
    }
    EXPECT_EQ(fields, c.fields) << "posted body: " << request.body;
  }
  EXPECT_TRUE(received[-1].empty()) << "cart requests from no known page";
}

}  // namespace
}  // namespace vendix
