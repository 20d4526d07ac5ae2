#include "editor/editor_host.h"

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

#include "editor/editor_window.h"
#include "editor/text_edit_ops.h"
#include "host/page_body.h"
#include "text/changed_range.h"
#include "text/line_ends.h"
#include "text/utf8.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

// Button styles of the command-bar interface.
constexpr int kStyleAutomatic = 0;
constexpr int kStyleIcon = 1;
constexpr int kStyleCaption = 2;

int Utf16Units(std::string_view utf8) { return static_cast<int>(Utf16Length(utf8)); }

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A caption without an access key gets the first of its letters that no other menu of the bar
// uses, so that Alt opens every menu.
QString WithAccessKey(const QString& caption, const QMenuBar& bar) {
  if (caption.contains(QLatin1Char('&'))) return caption;
  QString used;
  for (const QAction* action : bar.actions()) {
    const QString text = action->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < text.size()) used += text[amp + 1].toLower();
  }
  for (qsizetype i = 0; i < caption.size(); ++i)
    if (caption[i].isLetterOrNumber() && !used.contains(caption[i].toLower()))
      return caption.left(i) + QLatin1Char('&') + caption.mid(i);
  return caption;
}

}  // namespace

QIcon FaceIcon(int faceId) {
  if (faceId != kVendixWizardFace) return {};
  QSvgRenderer renderer(QStringLiteral(":/vendix-editor/icons/vendix-wizard.svg"));
  if (!renderer.isValid()) return {};
  QIcon icon;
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
  if (!window_.hasPage()) return pending;
  const QString text = window_.pageText();
  const std::string page = text.toStdString();
  const PageBody body = FindPageBody(page);
  pending.body = page.substr(body.begin, body.end - body.begin);
  // The widget's cursor and selection as offsets in the body, kept inside it.
  const QTextCursor cursor = window_.textEdit()->textCursor();
  const auto toBody = [&](int position) {
    const auto offset = static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size());
    return std::clamp(offset, body.begin, body.end) - body.begin;
  };
  pending.cursor = toBody(cursor.selectionStart());
  pending.selectionEnd = toBody(cursor.selectionEnd());
  return pending;
}

void EditorHost::Apply(const Pending& pending, bool cursorAfterChange) {
  QPlainTextEdit& edit = *window_.textEdit();
  const std::string page = window_.pageText().toStdString();
  const PageBody body = FindPageBody(page);
  const std::string_view old = std::string_view(page).substr(body.begin, body.end - body.begin);
  const std::string_view now = pending.body;

  // Only the range that differs is replaced, so the rest of the page keeps its undo history.
  const auto [prefix, suffix, changed] = FindChangedRange(old, now, IsUtf8Continuation);
  const int bodyStart = Utf16Units(std::string_view(page).substr(0, body.begin));
  QTextCursor cursor(edit.document());
  if (changed) {
    // Before the edit block: an undo puts the cursor back where the block began.
    cursor.setPosition(bodyStart + Utf16Units(old.substr(0, prefix)));
    cursor.beginEditBlock();
    cursor.setPosition(bodyStart + Utf16Units(old.substr(0, old.size() - suffix)), QTextCursor::KeepAnchor);
    cursor.insertText(ToQ(now.substr(prefix, now.size() - prefix - suffix)));
    cursor.endEditBlock();
  }
  if (cursorAfterChange) {
    if (!changed) return;
  } else {
    cursor.setPosition(bodyStart + Utf16Units(now.substr(0, std::min(pending.cursor, now.size()))));
  }
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
}

std::string EditorHost::BodyHTML() const {
  if (command_) return command_->pending.body;
  return Begin().body;
}

void EditorHost::Change(const std::function<void(Pending&)>& change) {
  if (!window_.hasPage()) return;
  if (!command_) {
    Pending pending = Begin();
    change(pending);
    Apply(pending, false);
    return;
  }
  try {
    change(command_->pending);
  } catch (...) {
    command_->broken = true;
    throw;
  }
}

void EditorHost::SetBodyHTML(std::string_view html) {
  Change([html](Pending& pending) {
    pending.body = WithLineEnds(html, vendix::LineEnd::Lf);
    pending.cursor = pending.selectionEnd = 0;
  });
}

void EditorHost::PasteAtCursor(std::string_view html) {
  Change([html](Pending& pending) {
    const std::string text = WithLineEnds(html, vendix::LineEnd::Lf);
    const std::size_t from = std::min(pending.cursor, pending.body.size());
    const std::size_t to = std::clamp(pending.selectionEnd, from, pending.body.size());
    pending.body.replace(from, to - from, text);
    pending.cursor = pending.selectionEnd = from + text.size();
  });
}

void EditorHost::RunAsOneEdit(const std::function<void()>& work) {
  if (command_) {  // already inside one
    work();
    return;
  }
  Command command;
  command.pending = Begin();
  command.startBody = command.pending.body;
  command.selectionBegin = command.pending.cursor;
  command.selectionEnd = command.pending.selectionEnd;
  // What the add-in pastes at the cursor (the reading's marker) leaves the selection alone: a
  // launch that ends without an insertion must leave the page as it was.
  command.pending.selectionEnd = command.pending.cursor;
  command_ = std::move(command);
  struct Reset {
    std::optional<Command>& command;
    ~Reset() { command.reset(); }
  } reset{command_};
  work();
  // Only a command that ran to its end changes the page: after a failure the marker of the
  // reading, or a body emptied for its rebuild, would be in what is kept aside.
  if (!command_->broken && window_.hasPage()) Apply(command_->pending, true);
}

void EditorHost::CommitPending() {
  if (!command_ || command_->broken || !window_.hasPage()) return;
  Command& command = *command_;
  std::string& body = command.pending.body;
  const std::string_view start = command.startBody;
  // Every insertion of a launch rebuilds the body from the one it began with; one that landed at
  // the start of the selection is followed by the whole selected text, which it replaces.
  if (command.selectionEnd > command.selectionBegin && body.size() > start.size() &&
      std::string_view(body).starts_with(start.substr(0, command.selectionBegin)) &&
      std::string_view(body).ends_with(start.substr(command.selectionBegin)))
    body.erase(body.size() - (start.size() - command.selectionBegin), command.selectionEnd - command.selectionBegin);
  Apply(command.pending, true);
  command.pending = Begin();
}

void EditorHost::RestartPending() {
  if (!command_) return;
  Command& command = *command_;
  command.pending = Begin();
  command.startBody = command.pending.body;
  command.selectionBegin = command.pending.cursor;
  command.selectionEnd = command.pending.selectionEnd;
  command.pending.selectionEnd = command.pending.cursor;
}

CommandBarHandle EditorHost::AddMenuPopup(std::string_view caption, bool /*temporary: no bar outlives the run*/) {
  QMenu* menu = window_.menuBar()->addMenu(WithAccessKey(ToQ(caption), *window_.menuBar()));
  menu->setObjectName(ToQ(caption));
  // An add-in's entries say what they do in their tooltips; a menu hides them unless told.
  menu->setToolTipsVisible(true);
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
  for (std::size_t i = 0; i < bars_.size(); ++i)
    if (bars_[i].kind == Bar::Kind::Toolbar && bars_[i].toolbar &&
        bars_[i].toolbar->windowTitle().compare(ToQ(name), Qt::CaseInsensitive) == 0)
      return i;
  return std::nullopt;
}

void EditorHost::SetToolbarVisible(CommandBarHandle toolbar, bool visible) {
  if (toolbar < bars_.size() && bars_[toolbar].toolbar) bars_[toolbar].toolbar->setVisible(visible);
}

CommandBarHandle EditorHost::AddButton(CommandBarHandle bar, const ButtonLook& look, bool /*temporary*/) {
  if (bar >= bars_.size() || bars_[bar].kind == Bar::Kind::Button) return bars_.size();  // no such bar
  const Bar& parent = bars_[bar];
  auto* action = new QAction(ToQ(look.caption), parent.menu ? static_cast<QObject*>(parent.menu.data())
                                                           : static_cast<QObject*>(parent.toolbar.data()));
  // The name and the tooltip go without the caption's access key.
  const QString plain = ToQ(look.caption).remove(QLatin1Char('&'));
  action->setObjectName(plain);
  action->setToolTip(look.tooltip.empty() ? plain : ToQ(look.tooltip));
  action->setStatusTip(action->toolTip());
  const QIcon icon = FaceIcon(look.faceId);
  if (look.style != kStyleCaption) action->setIcon(icon);
  action->setIconVisibleInMenu(look.style != kStyleCaption);
  if (!look.shortcut.empty()) {
    action->setShortcut(QKeySequence(ToQ(look.shortcut), QKeySequence::PortableText));
    // The key works wherever the focus is in the window, also while the popup is closed.
    window_.addAction(action);
  }
  const CommandBarHandle handle = bars_.size();
  QObject::connect(action, &QAction::triggered, &window_, [this, handle] { Click(handle); });
  if (parent.menu) {
    parent.menu->addAction(action);
  } else if (parent.toolbar) {
    parent.toolbar->addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(parent.toolbar->widgetForAction(action))) {
      const bool hasIcon = !action->icon().isNull();
      button->setToolButtonStyle(look.style == kStyleIcon && hasIcon ? Qt::ToolButtonIconOnly
                                 : look.style == kStyleCaption || !hasIcon ? Qt::ToolButtonTextOnly
                                                                           : Qt::ToolButtonTextBesideIcon);
      if (look.width > 0) button->setMinimumWidth(look.width);
      button->setObjectName(plain);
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
  if (button >= bars_.size() || !bars_[button].onClick || command_) return;
  // A copy: the handler may add controls, which moves the entries.
  const auto handler = bars_[button].onClick;
  window_.setCommandRunning(true);  // the preview holds the last text while the wizard works
  try {
    RunAsOneEdit(handler);
  } catch (const std::exception& error) {
    // An add-in's failure ends its command, never the editor. The wizard's own windows catch
    // inside their slots, so what arrives here failed outside any event loop of theirs.
    window_.ui().showMessage(EditorName(), QObject::tr("The add-in command failed:\n%1").arg(ToQ(error.what())),
                             wizard::MessageIcon::Error);
  }
  window_.setCommandRunning(false);
}

}  // namespace vendix::editor
