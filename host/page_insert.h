#pragma once
// Putting the wizard's HTML into the page: replacing the product form the reading found, or at
// the cursor.
#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/page_state.h"

namespace vendix {

/// The line end most line breaks between the lines of `html` use: those inside a quoted attribute
/// value (`="..."`) or a textarea's text are data and not counted. nullopt when none is there.
std::optional<LineEnd> MostUsedHtmlLineEnd(std::string_view html);

/// `html` with every line break between its lines written as `end`; quoted attribute values and
/// a textarea's text keep theirs, as the cart receives them.
std::string WithHtmlLineEnds(std::string_view html, LineEnd end);

/// Puts `html` where the reading prepared: a product form replaces the read form's content (or item
/// block), other HTML goes after the read form, else at the cursor; false, with a message, when the
/// host is too old or has no page open.
// Every insertion of a launch rebuilds from the same saved body, so it replaces the previous one.
// Without the reading's marker nothing was saved: the HTML is pasted at the cursor, the page kept.
bool InsertHTML(Host& host, PageState& state, std::string_view html, UserMessages& messages,
                std::string_view hostName);

/// The wizard closes without an insertion: the reading's marker leaves the page again.
void RemoveMarker(Host& host, PageState& state);

/// True when `text` holds the generators' required-field message (singular or plural, any case).
bool HoldsRequiredFieldMessage(std::string_view text);

/// The wizard's six Insert buttons, by index.
enum class InsertButton { HTMLCode = 0, EmptyCart, ViewCart, Logon, OrderSummary, OrderStatus };

struct InsertButtonResult {
  bool inserted = false;
  bool closeWizard = false;
};

/// An Insert button was clicked with the text of its box: a required-field message in the code box
/// is shown instead of inserted, and the wizard stays open. Otherwise, without `retainItem`, the
/// wizard closes afterwards.
InsertButtonResult OnInsertButton(InsertButton button, std::string_view boxText, bool retainItem, Host& host,
                                  PageState& state, UserMessages& messages, std::string_view hostName);

}  // namespace vendix
