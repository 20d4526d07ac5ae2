// A real browser posts the generated forms and follows the cart snippets; a loopback server
// records what reaches the cart, and each request is checked against the cart's form contract.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>

#include "browser/headless_browser.h"
#include "browser/loopback_server.h"
#include "browser/js_string.h"
#include "generate/cart_snippets.h"
#include "generate/form_body.h"
#include "generate/product_forms.h"
#include "text/page_encoding.h"
#include "product_posts.h"
#include "test_support.h"

namespace vendix {
namespace {

using testing::BrowserCase;
using testing::Click;
using testing::HeadlessBrowser;
using testing::HttpRequest;
using testing::HttpResponse;
using testing::JsString;
using testing::LoopbackServer;
using testing::Pick;

// One request that reached the cart: its method, its target as sent, the Sec-Fetch-Dest header
// saying where the answer was shown, and its raw body.
struct CartRequest {
  std::string method;
  std::string path;
  std::string destination;
  std::string body;
};

// The cart snippets. Each is paired with how the shopper sets it off and with the method, decoded
// cart path, destination and fields the cart must then receive.
std::vector<BrowserCase> SnippetCases() {
  using enum SnippetMethod;
  // The expected paths come from this folder and client code plus the action, as in
  // "/cgi-bin/vendix.exe/test-Empty".
  const CartAddress cart{"/cgi-bin/", "test"};
  const PostedFields none;
  // A picture button pressed by a script's click posts its click point as x and y, both 0.
  const PostedFields picture{{"x", "0"}, {"y", "0"}};
  // A target of "main" sends the answer into the page's inline frame of that name, which the cases
  // expect as destination "iframe".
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
  // Picks become a script array of [name, slot, value] triples. Every text goes through JsString,
  // so no value can end the string or the script.
  std::ostringstream picks;
  for (const Pick& pick : c.picks)
    picks << (picks.tellp() > 0 ? "," : "") << "[" << JsString(pick.name) << "," << pick.slot << ","
          << JsString(pick.value) << "]";
  const char* click = c.click == Click::FormButton ? "form" : c.click == Click::FirstLink ? "link" : "none";
  std::ostringstream js;
  // The script checks for a frame, then acts as the shopper: it clicks the first link, does
  // nothing, or fills the picks into the chosen form and presses its first submit or picture
  // button. A failure navigates to /fail/N with the message, and the server records it before
  // sending the browser on.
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
  // The charset is declared in the meta element and again in the server's Content-Type, and the
  // whole page is encoded to it.
  const std::string charset = c.windows1252 ? "windows-1252" : "utf-8";
  // The title carries the page number. The frame named "main" receives the answers of targeted
  // snippets, and the script comes last so every control exists when it runs.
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

  // Page i shows case i: the product cases first, then the snippet cases.
  std::vector<BrowserCase> cases = testing::ProductCases();
  for (BrowserCase& c : SnippetCases()) cases.push_back(std::move(c));
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < cases.size(); ++i) pages.push_back(PageBytes(i, cases[i]));

  LoopbackServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  // Cart requests and script failures are filed by page number; -1 collects cart requests whose
  // Referer names no page.
  std::map<long, std::vector<CartRequest>> received;
  std::map<long, std::string> failures;
  std::vector<std::string> log;
  // The page after `page`, or /done after the last one; the browser is sent there after each cart
  // request or failure.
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
    // A report such as "/fail/4?no%20form%200" is stored as "no form 0" for page 4, and the
    // browser moves on to the next page.
    if (target.rfind("/fail/", 0) == 0) {
      const std::size_t query = target.find('?');
      const long page = std::strtol(target.c_str() + 6, nullptr, 10);
      failures[page] = PercentDecode(query == std::string::npos ? "" : target.substr(query + 1));
      return {303, "text/plain", next(page), ""};
    }
    // Any request for the cart program counts as the cart's and is filed under the page its
    // Referer names.
    if (target.find("vendix.exe/") != std::string::npos) {
      const long page = PageNumber(request.Header("referer"));
      received[page].push_back({request.method, target, request.Header("sec-fetch-dest"), request.body});
      return {303, "text/plain", next(page), ""};
    }
    // Any other request gets an empty 404 and is only logged.
    return {404, "text/plain", "", ""};
  };

  // One browser for every page; it is ended on every way out of this test.
  HeadlessBrowser browser(*program, origin + "/page/0");
  ASSERT_TRUE(browser.started()) << browser.error();
  const auto limit = std::chrono::seconds(90);
  // Serve runs on this thread until /done is fetched or 90 seconds pass.
  const bool finished = server.Serve(std::chrono::steady_clock::now() + limit, handler);
  // The browser is stopped before its log is read, so nothing more is written to the log.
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
    // A page with no reported failure finds an empty text here, because the map inserts one.
    EXPECT_EQ(failures[page], "") << "the page's script could not act as the shopper";
    const auto& requestsOfPage = received[page];
    // A miscount here ends the whole test, not only this page's checks.
    ASSERT_EQ(requestsOfPage.size(), 1u) << "requests to the cart from this page; all requests:\n" << requests;
    const CartRequest& request = requestsOfPage.front();
    EXPECT_EQ(request.method, c.method);
    // The target is compared after percent-decoding, with "+" kept as it is.
    EXPECT_EQ(PercentDecode(request.path), c.path);
    EXPECT_EQ(request.destination, c.destination) << "where the answer was shown";
    PostedFields fields = ParseFormBody(request.body);
    // Windows-1252 pages post bytes in that encoding, so after URL decoding the fields are decoded
    // from it before they are compared with the expected fields.
    if (c.windows1252) {
      for (auto& [name, value] : fields) {
        name = DecodePageText(name, PageEncoding::Windows1252);
        value = DecodePageText(value, PageEncoding::Windows1252);
      }
    }
    // The fields must match in order as well as in value.
    EXPECT_EQ(fields, c.fields) << "posted body: " << request.body;
  }
  EXPECT_TRUE(received[-1].empty()) << "cart requests from no known page";
}

}  // namespace
}  // namespace vendix
