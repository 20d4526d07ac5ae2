/*
 * Lets add-ins read and change the body of the open page and add menus, toolbars and buttons to
 * the editor window. Reads go through Begin, which cuts the page between its body tags and turns
 * the widget's cursor into byte offsets in that body. Writes go through Apply, which replaces only
 * the bytes that differ. While a command runs, RunAsOneEdit keeps a Pending copy, so each
 * SetBodyHTML and PasteAtCursor inside it changes only that copy, and the widget changes once when
 * the command ends. Bars and buttons share one vector, and a handle is an index into it.
 */
#include "apps/vendix-editor/editor_host.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <exception>

#include "apps/vendix-editor/editor_window.h"
#include "apps/vendix-editor/text_edit_ops.h"
#include "host/html_scan.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

// Button styles of the command-bar interface.
constexpr int kStyleAutomatic = 0;
constexpr int kStyleIcon = 1;
constexpr int kStyleCaption = 2;

// The body of a page: after the first `<body ...>` tag up to the last `</body`, as for a page file.
struct BodyRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

BodyRange FindBody(std::string_view page) {
  // With no body tag, or no end to it, the whole page is the body; a `</body` found before the
  // body's start is ignored, so the body runs to the page's end.
  BodyRange body{0, page.size()};
  if (const auto tag = html::FindTag(page, "<body"); tag != npos) {
    if (const auto end = html::TagEnd(page, tag); end != npos) {
      body.begin = end;
      if (const auto close = html::RFindTag(page, "</body"); close != npos && close >= body.begin) body.end = close;
    }
  }
  return body;
}

// Text the wizard hands over ends its lines with CR LF; the editor holds "\n".
std::string WithEditorLineEnds(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] != '\r') {
      out += html[i];
    } else {
      out += '\n';
      // A CR LF pair and a lone CR each become one "\n", so "a\r\nb\rc" gives "a\nb\nc".
      if (i + 1 < html.size() && html[i + 1] == '\n') ++i;
    }
  }
  return out;
}

// Backs `at` up to the start of the UTF-8 character it falls in.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  // Continuation bytes have the form 10xxxxxx, so the loop stops on a lead or ASCII byte; an `at`
  // at or past the end is returned unchanged.
  return at;
}

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QIcon FaceIcon(int faceId) {
  // Only the wizard face has a picture; every other id gets a null icon, which AddButton treats as
  // having no icon.
  if (faceId != kVendixWizardFace) return {};
  QSvgRenderer renderer(QStringLiteral(":/vendix-editor/icons/vendix-wizard.svg"));
  if (!renderer.isValid()) return {};
  QIcon icon;
  // The SVG is drawn to fill each square pixmap, and QIcon picks among these sizes when it is
  // shown.
  for (const int size : {16, 22, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

EditorHost::EditorHost(EditorWindow& window) : window_(window) {}

bool EditorHost::HasActiveDocument() const { return window_.hasPage(); }

int EditorHost::ViewMode() const { return window_.viewMode(); }

void EditorHost::SetViewMode(int mode) { window_.setViewMode(mode); }

EditorHost::Pending EditorHost::Begin() const {
  Pending pending;
  // Without a page, the Pending is returned as it was constructed.
  if (!window_.hasPage()) return pending;
  const QString text = window_.pageText();
  // The page is taken as UTF-8, so the body and cursor offsets count bytes, not the widget's
  // UTF-16 positions.
  const std::string page = text.toStdString();
  const BodyRange body = FindBody(page);
  pending.body = page.substr(body.begin, body.end - body.begin);
  // The widget's cursor and selection as offsets in the body, kept inside it.
  const QTextCursor cursor = window_.textEdit()->textCursor();
  const auto toBody = [&](int position) {
    // Encoding the text before a widget position gives its byte offset; e.g. position 2 in "éa"
    // gives 3. Clamping then maps a cursor in the head to 0 and a cursor after the body to the
    // body's size.
    const auto offset = static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size());
    return std::clamp(offset, body.begin, body.end) - body.begin;
  };
  pending.cursor = toBody(cursor.selectionStart());
  pending.selectionEnd = toBody(cursor.selectionEnd());
  return pending;
}

void EditorHost::Apply(const Pending& pending, bool cursorAfterChange) {
  QPlainTextEdit& edit = *window_.textEdit();
  // The page is read again here rather than taken from Begin, so it is the widget's text as it
  // stands when the edit is applied.
  const std::string page = window_.pageText().toStdString();
  const BodyRange body = FindBody(page);
  const std::string_view old = std::string_view(page).substr(body.begin, body.end - body.begin);
  const std::string_view now = pending.body;

  // Only the range that differs is replaced, so the rest of the page keeps its undo history.
  const std::size_t shorter = std::min(old.size(), now.size());
  std::size_t prefix = 0;
  while (prefix < shorter && old[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
  // Both ends are moved to character boundaries so the replaced bytes are whole UTF-8 characters:
  // for old "é" (C3 A9) and new "è" (C3 A8) the prefix of 1 is backed up to 0, and the replacement
  // covers the whole character.
  prefix = CharacterStart(old, prefix);
  while (suffix > 0 && (static_cast<unsigned char>(old[old.size() - suffix]) & 0xC0) == 0x80) --suffix;

  // Byte offsets become widget positions by counting the UTF-16 length of the bytes before them,
  // starting from the body's start in the page.
  const int bodyStart = Utf16Length(std::string_view(page).substr(0, body.begin));
  // The bodies are equal only when the prefix covers the whole old body and the lengths match.
  const bool changed = !(prefix == old.size() && old.size() == now.size());
  QTextCursor cursor(edit.document());
  if (changed) {
    // The edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    cursor.setPosition(bodyStart + Utf16Length(old.substr(0, prefix)));
    cursor.setPosition(bodyStart + Utf16Length(old.substr(0, old.size() - suffix)), QTextCursor::KeepAnchor);
    cursor.insertText(ToQ(now.substr(prefix, now.size() - prefix - suffix)));
    cursor.endEditBlock();
  }
  // With cursorAfterChange, the cursor stays where insertText left it, at the end of the inserted
  // text; if nothing changed, the widget's own cursor and selection are left alone.
  if (cursorAfterChange) {
    if (!changed) return;
  } else {
    // Otherwise the cursor goes to pending.cursor in the new body, capped at the body's end.
    cursor.setPosition(bodyStart + Utf16Length(now.substr(0, std::min(pending.cursor, now.size()))));
  }
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
}

std::string EditorHost::BodyHTML() const {
  // Inside a command the pending copy is the body, so an add-in reads back what it wrote before
  // the widget has changed.
  if (pending_) return pending_->body;
  return Begin().body;
}

void EditorHost::SetBodyHTML(std::string_view html) {
  if (!window_.hasPage()) return;
  // Inside a command the new body goes to the pending copy; outside one it is applied at once,
  // with the cursor at the body's start.
  Pending pending = pending_ ? *pending_ : Begin();
  pending.body = WithEditorLineEnds(html);
  pending.cursor = pending.selectionEnd = 0;
  if (pending_)
    pending_ = std::move(pending);
  else
    Apply(pending, false);
}

void EditorHost::PasteAtCursor(std::string_view html) {
  if (!window_.hasPage()) return;
  Pending pending = pending_ ? *pending_ : Begin();
  const std::string text = WithEditorLineEnds(html);
  // The selection is clamped into the body with from <= to before replace; e.g. body "abc", cursor
  // 1, selectionEnd 2 and paste "XY" give "aXYc" with the cursor at 3.
  const std::size_t from = std::min(pending.cursor, pending.body.size());
  const std::size_t to = std::clamp(pending.selectionEnd, from, pending.body.size());
  pending.body.replace(from, to - from, text);
  pending.cursor = pending.selectionEnd = from + text.size();
  if (pending_)
    pending_ = std::move(pending);
  else
    Apply(pending, false);
}

void EditorHost::RunAsOneEdit(const std::function<void()>& work) {
  // A nested call writes into the outer Pending, which the outer call applies.
  if (pending_) {  // already inside one
    work();
    return;
  }
  pending_ = Begin();
  // A selection is not taken away by what the add-in pastes at the cursor: a launch that ends
  // without an insertion must leave the page as it was.
  pending_->selectionEnd = pending_->cursor;
  // Finish applies the pending body when work returns and also when it throws, so the page gets
  // what the command wrote so far; if the page has closed meanwhile, nothing is applied.
  struct Finish {
    EditorHost& host;
    ~Finish() {
      // The Pending is moved out before reset, which destroys the object it was read from;
      // clearing pending_ before Apply means Apply runs outside the command state.
      Pending pending = std::move(*host.pending_);
      host.pending_.reset();
      if (host.window_.hasPage()) host.Apply(pending, true);
    }
  } finish{*this};
  work();
}

// The new menu's handle is the index of its entry in bars_.
CommandBarHandle EditorHost::AddMenuPopup(std::string_view caption, bool /*temporary: no bar outlives the run*/) {
  QMenu* menu = window_.menuBar()->addMenu(ToQ(caption));
  menu->setObjectName(ToQ(caption));
  bars_.push_back({Bar::Kind::MenuPopup, menu, {}, {}, {}});
  return bars_.size() - 1;
}

CommandBarHandle EditorHost::AddToolbar(std::string_view name, bool /*temporary*/) {
  QToolBar* toolbar = window_.addToolBar(ToQ(name));
  toolbar->setObjectName(ToQ(name));
  toolbar->hide();  // a new bar shows once it is made visible
  bars_.push_back({Bar::Kind::Toolbar, {}, toolbar, {}, {}});
  return bars_.size() - 1;
}

std::optional<CommandBarHandle> EditorHost::FindToolbar(std::string_view name) const {
  // Titles are compared without regard to case, and the first matching toolbar wins.
  for (std::size_t i = 0; i < bars_.size(); ++i)
    if (bars_[i].kind == Bar::Kind::Toolbar && bars_[i].toolbar &&
        bars_[i].toolbar->windowTitle().compare(ToQ(name), Qt::CaseInsensitive) == 0)
      return i;
  return std::nullopt;
}

void EditorHost::SetToolbarVisible(CommandBarHandle toolbar, bool visible) {
  // A handle that is out of range or does not name a toolbar is ignored.
  if (toolbar < bars_.size() && bars_[toolbar].toolbar) bars_[toolbar].toolbar->setVisible(visible);
}

CommandBarHandle EditorHost::AddButton(CommandBarHandle bar, const ButtonLook& look, bool /*temporary*/) {
  if (bar >= bars_.size() || bars_[bar].kind == Bar::Kind::Button) return bars_.size();  // no such bar
  const Bar& parent = bars_[bar];
  // The action's Qt parent is the menu or toolbar, which owns it from then on.
  auto* action = new QAction(ToQ(look.caption), parent.menu ? static_cast<QObject*>(parent.menu.data())
                                                           : static_cast<QObject*>(parent.toolbar.data()));
  action->setObjectName(ToQ(look.caption));
  action->setToolTip(ToQ(look.tooltip.empty() ? look.caption : look.tooltip));
  action->setStatusTip(action->toolTip());
  const QIcon icon = FaceIcon(look.faceId);
  // The caption style gets no icon; the other styles keep FaceIcon's, which is null for faces
  // other than the wizard.
  if (look.style != kStyleCaption) action->setIcon(icon);
  action->setIconVisibleInMenu(look.style != kStyleCaption);
  // The handle is taken before push_back, so it is the index the button's own entry receives; the
  // click lambda captures that index rather than a pointer into bars_, which can reallocate.
  const CommandBarHandle handle = bars_.size();
  QObject::connect(action, &QAction::triggered, &window_, [this, handle] { Click(handle); });
  if (parent.menu) {
    parent.menu->addAction(action);
  } else if (parent.toolbar) {
    parent.toolbar->addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(parent.toolbar->widgetForAction(action))) {
      const bool hasIcon = !action->icon().isNull();
      // The icon style shows the icon alone when there is one; the caption style or a missing icon
      // shows text only; any other style shows text beside the icon.
      button->setToolButtonStyle(look.style == kStyleIcon && hasIcon ? Qt::ToolButtonIconOnly
                                 : look.style == kStyleCaption || !hasIcon ? Qt::ToolButtonTextOnly
                                                                           : Qt::ToolButtonTextBesideIcon);
      if (look.width > 0) button->setMinimumWidth(look.width);
      button->setObjectName(ToQ(look.caption));
    }
  }
  bars_.push_back({Bar::Kind::Button, {}, {}, action, {}});
  return handle;
}

void EditorHost::SetClickHandler(CommandBarHandle button, std::function<void()> handler) {
  if (button < bars_.size() && bars_[button].kind == Bar::Kind::Button) bars_[button].onClick = std::move(handler);
}

QAction* EditorHost::buttonAction(CommandBarHandle button) const {
  return button < bars_.size() ? bars_[button].action.data() : nullptr;
}

void EditorHost::Click(CommandBarHandle button) {
  // Clicks are ignored while a command runs, because pending_ stays set until RunAsOneEdit ends.
  if (button >= bars_.size() || !bars_[button].onClick || pending_) return;
  // A copy: the handler may add controls, which moves the entries.
  const auto handler = bars_[button].onClick;
  window_.setCommandRunning(true);  // the preview holds the last text while the wizard works
  try {
    RunAsOneEdit(handler);
  } catch (const std::exception& error) {
    // An add-in's failure ends its command, never the editor.
    window_.ui().showMessage(EditorName(), QObject::tr("The add-in command failed:\n%1").arg(ToQ(error.what())),
                             wizard::MessageIcon::Error);
  }
  // Reached after success and after a caught std::exception alike.
  window_.setCommandRunning(false);
}

}  // namespace vendix::editor
