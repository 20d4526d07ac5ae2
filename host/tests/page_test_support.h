#pragma once
// Shared pieces of the page engine tests: a message recorder and pages written with a cursor.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/form_reader.h"
#include "host/host.h"
#include "host/page_insert.h"
#include "host/text_page.h"

namespace vendix::testing {

class RecordingMessages final : public UserMessages {
 public:
  void Show(std::string_view title, std::string_view text) override { shown.emplace_back(title, text); }
  std::vector<std::pair<std::string, std::string>> shown;
};

/// One launch of the wizard on `page`: a reading at its cursor, then the insertions.
struct Launch {
  explicit Launch(TextPage host) : page(std::move(host)) {
    read = ReadProductForm(page, state, model, messages, "Title");
  }
  void Insert(std::string_view html) { EXPECT_TRUE(InsertHTML(page, state, html, messages, "Title")); }
  std::string Body() const { return page.BodyHTML(); }

  TextPage page;
  PageState state;
  WizardModel model;
  RecordingMessages messages;
  ReadResult read;
};

/// A page whose cursor is where `text` has its first "|" (which is taken out).
inline TextPage PageAt(std::string text) {
  const auto bar = text.find('|');
  if (bar != std::string::npos) text.erase(bar, 1);
  TextPage page(std::move(text));
  if (bar != std::string::npos) page.SetCursor(bar);
  return page;
}

/// A page of `text` with its cursor at byte `cursor`.
inline TextPage PageAt(std::string text, std::size_t cursor) {
  TextPage page(std::move(text));
  EXPECT_TRUE(page.SetCursor(cursor)) << cursor;
  return page;
}

/// `text` with its first "|" taken out, and where it was.
inline std::pair<std::string, std::size_t> SplitAtBar(std::string text) {
  const auto bar = text.find('|');
  text.erase(bar, 1);
  return {std::move(text), bar};
}

/// The opening tag of a product form for the client code "test".
inline const std::string kOpen = "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">";

/// The one-item form of the T-Shirt example, formatting tags on, CR LF line ends.
inline constexpr std::string_view kTShirtForm =
    "<form method=post action=\"/cgi-bin/vendix.exe/test-AddItem\">\r\n"
    "<font size=+1><b>T-Shirt</b></font><br>\r\n"
    "<input type=hidden name=\"PartNo\" value=\"TS1\">\r\n"
    "<input type=hidden name=\"Item\" value=\"T-Shirt\">\r\n"
    "Qty: <input type=text name=\"Qty\" value=\"1\" size=3>\r\n"
    "<b>Price: $12.95</b>\r\n"
    "<input type=hidden name=\"Price\" value=\"12.95\">\r\n"
    "<br>\r\n"
    "<br><input type=submit value=\"Add To Shopping Cart\">\r\n"
    "</form>";

}  // namespace vendix::testing
