/*
 * Serves a page held as raw bytes. The body's begin and end offsets are found once, when the page
 * is opened, and every edit then keeps them and the cursor up to date, so later edits never search
 * the file again. Command-bar controls live in one vector, and a handle is simply an index into
 * it.
 */
#include "host/text_page.h"

#include "generate/large_pages.h"
#include "host/page_body.h"
#include "model/ascii_text.h"

namespace vendix {

TextPage::TextPage(std::string bytes) : bytes_(std::move(bytes)), open_(true) {
  // Spare capacity lets later pastes grow the body without moving the whole page.
  bytes_.reserve(bytes_.size() + kEditRoom);
  const PageBody body = FindPageBody(bytes_);
  bodyBegin_ = body.begin;
  bodyEnd_ = body.end;
  cursor_ = bodyBegin_;
}

bool TextPage::SetCursor(std::size_t offset) {
  // bodyEnd_ itself is allowed, so the cursor can sit just before the end tag. With no page open,
  // every offset is refused.
  if (!open_ || offset < bodyBegin_ || offset > bodyEnd_) return false;
  cursor_ = offset;
  return true;
}

std::string TextPage::BodyHTML() const {
  if (!open_) return {};
  std::string body;
  // Reserved before assign, so the large-page hint covers the storage that assign then fills.
  body.reserve(bodyEnd_ - bodyBegin_ + kEditRoom);
  PreferLargePages(body.data(), body.capacity());
  body.assign(bytes_, bodyBegin_, bodyEnd_ - bodyBegin_);
  return body;
}

void TextPage::SetBodyHTML(std::string_view html) {
  if (!open_) return;
  bytes_.replace(bodyBegin_, bodyEnd_ - bodyBegin_, html);
  // Only the body's end moves. Bytes after it shift but are not changed.
  bodyEnd_ = bodyBegin_ + html.size();
  cursor_ = bodyBegin_;
}

void TextPage::PasteAtCursor(std::string_view html) {
  if (!open_) return;
  bytes_.insert(cursor_, html);
  bodyEnd_ += html.size();
  // The cursor moves past the pasted text, so pastes made one after another appear in order.
  cursor_ += html.size();
}

// Falls back to CR LF when the file gives no line end to count.
LineEnd TextPage::PageLineEnd() const { return MostUsedLineEnd(bytes_).value_or(LineEnd::CrLf); }

CommandBarHandle TextPage::AddMenuPopup(std::string_view caption, bool temporary) {
  // A popup starts visible; a toolbar starts hidden until SetToolbarVisible is called.
  bars_.push_back({CommandBarEntry::Kind::MenuPopup, 0, std::string(caption), {}, temporary, true, {}});
  return bars_.size() - 1;
}

CommandBarHandle TextPage::AddToolbar(std::string_view name, bool temporary) {
  bars_.push_back({CommandBarEntry::Kind::Toolbar, 0, std::string(name), {}, temporary, false, {}});
  return bars_.size() - 1;
}

std::optional<CommandBarHandle> TextPage::FindToolbar(std::string_view name) const {
  for (std::size_t i = 0; i < bars_.size(); ++i)
    if (bars_[i].kind == CommandBarEntry::Kind::Toolbar && IEquals(bars_[i].name, name)) return i;
  return std::nullopt;
}

void TextPage::SetToolbarVisible(CommandBarHandle toolbar, bool visible) {
  // Handles outside the vector are ignored.
  if (toolbar < bars_.size()) bars_[toolbar].visible = visible;
}

CommandBarHandle TextPage::AddButton(CommandBarHandle bar, const ButtonLook& look, bool temporary) {
  bars_.push_back({CommandBarEntry::Kind::Button, bar, {}, look, temporary, true, {}});
  return bars_.size() - 1;
}

void TextPage::SetClickHandler(CommandBarHandle button, std::function<void()> handler) {
  if (button < bars_.size()) bars_[button].onClick = std::move(handler);
}

bool TextPage::Click(CommandBarHandle button) {
  if (button >= bars_.size() || !bars_[button].onClick) return false;
  // A copy: the handler may add controls, which moves the entries.
  const auto handler = bars_[button].onClick;
  handler();
  return true;
}

}  // namespace vendix
