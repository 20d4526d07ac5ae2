/*
 * Keeps a page preview beside the editor in a splitter, created from factory_ when the pane first
 * opens and wired to the cursor, the product commands and the wizard launcher. While open, each
 * text change restarts a 300 ms timer whose end sends the page's bytes to the preview, and each
 * cursor move restarts a 100 ms timer whose end reveals the form at the cursor. A form clicked in
 * the preview moves the editor's cursor just inside its start tag.
 */
#include "editor/preview_pane.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <chrono>

#include "editor/editor_window.h"
#include "editor/product_commands.h"
#include "host/form_index.h"
#include "preview/preview_loader.h"
#include "wizard/intercepted_post.h"

namespace vendix::editor {

namespace {

using namespace std::chrono_literals;

// The page as UTF-8 and the cursor's byte offset in it: the form scanner works on bytes.
struct TextAtCursor {
  std::string text;
  std::size_t cursor = 0;
};

TextAtCursor ReadTextAtCursor(const EditorWindow& window) {
  const QString text = window.pageText();
  const int position = window.textEdit()->textCursor().position();
  // The form scanner takes a byte offset, so the UTF-16 cursor position becomes the UTF-8 length
  // of the text before it. Example: in "é<form" position 1 gives byte 2.
  return {text.toStdString(), static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size())};
}

PageEncoding EncodingOf(const EditorWindow& window) {
  return window.document() ? window.document()->encoding().encoding : PageEncoding::Utf8;
}

}  // namespace

PreviewPane::PreviewPane(EditorWindow& window, QSplitter& splitter, Launch launchWizard)
    : window_(window), splitter_(splitter), launchWizard_(std::move(launchWizard)) {
  // The engine's preview from its module, loaded when the pane first shows.
  factory_ = [] { return preview::MakePanePreview(); };
  products_ = new ProductCommands(
      window,
      [this](const QString& element, int ordinal, bool after) {
        // ProductCommands marks or clears a place in the preview; before the preview exists there
        // is nothing to mark.
        if (!preview_) return;
        if (element.isEmpty()) preview_->clearPlace();
        else preview_->showPlace(element, ordinal, after);
      },
      this);
  typingPause_.setSingleShot(true);
  typingPause_.setInterval(300ms);
  connect(&typingPause_, &QTimer::timeout, this, &PreviewPane::follow);
  cursorPause_.setSingleShot(true);
  cursorPause_.setInterval(100ms);
  connect(&cursorPause_, &QTimer::timeout, this, &PreviewPane::revealAtCursor);
  QPlainTextEdit* edit = window.textEdit();
  connect(edit, &QPlainTextEdit::textChanged, this, [this] {
    // Restarting on every change means only a pause in typing reloads the preview; nothing is
    // started while the pane is closed.
    if (isOpen()) typingPause_.start();
  });
  connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (isOpen()) cursorPause_.start();
  });
}

bool PreviewPane::isOpen() const { return preview_ && !preview_->isHidden(); }

void PreviewPane::setOpen(bool open) {
  if (open && !preview_) {
    // Made once; closing the pane only hides it.
    preview_ = factory_();
    preview_->setObjectName(QStringLiteral("pagePreview"));
    splitter_.addWidget(preview_);  // the splitter owns it
    splitter_.setSizes({1, 1});
    connect(preview_, &preview::PagePreview::formClicked, this, &PreviewPane::moveCursorToForm);
    // Queued: the wizard's and the box's modal loops run outside the engine's callback.
    connect(
        preview_, &preview::PagePreview::formActivated, this,
        [this](int index) {
          moveCursorToForm(index);
          // launchWizard_ may be empty; the form is still selected.
          if (launchWizard_) launchWizard_();
        },
        Qt::QueuedConnection);
    connect(
        preview_, &preview::PagePreview::postIntercepted, this,
        [this](const QUrl& action, const QByteArray& body) {
          wizard::ShowInterceptedPost(window_.ui(), action, body, EncodingOf(window_));
        },
        Qt::QueuedConnection);
    connect(preview_, &preview::PagePreview::linkIntercepted, this, [this](const QUrl& url) {
      window_.report(tr("The preview stays on the page: %1 was not opened.").arg(url.toDisplayString()));
    });
    connect(preview_, &preview::PagePreview::openInBrowserRequested, &window_, &EditorWindow::preview);
    const auto side = [](bool after) { return after ? PlaceSide::After : PlaceSide::Before; };
    connect(preview_, &preview::PagePreview::placeClicked, this,
            [this, side](const QString& element, int ordinal, bool after) {
              products_->choosePlace({element.toStdString(), ordinal}, side(after));
            });
    connect(
        preview_, &preview::PagePreview::addProductRequested, this,
        [this, side](const QString& element, int ordinal, bool after) {
          // The wizard opens only when a place was actually chosen.
          if (products_->choosePlace({element.toStdString(), ordinal}, side(after)) && launchWizard_) launchWizard_();
        },
        Qt::QueuedConnection);
    connect(preview_, &preview::PagePreview::removeFormRequested, products_, &ProductCommands::remove);
    connect(preview_, &preview::PagePreview::moveFormRequested, this, [this](int index, bool up) {
      products_->move(index, up ? MoveDirection::Up : MoveDirection::Down);
    });
    preview_->setFormMoveCheck([this](int index, bool up) {
      return products_->canMove(index, up ? MoveDirection::Up : MoveDirection::Down);
    });
    preview_->setWebAssetsAllowed(webAssetsAllowed_);
  }
  if (!preview_) return;
  preview_->setVisible(open);
  if (!open) return;
  // Forgets the form last revealed, so any form at the cursor is revealed again; follow and
  // revealAtCursor run at once since changes made while closed were not followed.
  revealed_ = -1;
  follow();
  revealAtCursor();
}

void PreviewPane::setBelow(bool below) { splitter_.setOrientation(below ? Qt::Vertical : Qt::Horizontal); }

void PreviewPane::setWizardOpen(bool open) {
  if (preview_) preview_->setWizardOpen(open);
}

void PreviewPane::setWebAssetsAllowed(bool allowed) {
  webAssetsAllowed_ = allowed;
  if (preview_) preview_->setWebAssetsAllowed(allowed);
}

void PreviewPane::follow() {
  typingPause_.stop();
  if (!isOpen()) return;
  const QString path = window_.filePath();
  preview_->showPage(QByteArray::fromStdString(window_.pageBytes()), EncodingOf(window_),
                     path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
}

void PreviewPane::revealAtCursor() {
  cursorPause_.stop();
  if (!isOpen()) return;
  const TextAtCursor at = ReadTextAtCursor(window_);
  const auto index = html::FormIndexAt(at.text, at.cursor);
  const int form = index ? static_cast<int>(*index) : -1;
  // Sent only when the cursor enters another form, not on every move within one.
  if (form == revealed_) return;
  revealed_ = form;
  preview_->revealForm(form);
}

void PreviewPane::moveCursorToForm(int index) {
  const std::string text = window_.pageText().toStdString();
  const auto forms = html::FormSpans(text);
  // An index the current text no longer has is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= forms.size()) return;
  const auto position = [&](std::size_t offset) {
    // Turns a byte offset back into a UTF-16 position by decoding the bytes before it.
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(offset)).size());
  };
  const html::FormSpan& form = forms[static_cast<std::size_t>(index)];
  // The view shows the form's first line from its left edge, or from the form's "<" when the line
  // is too long for that; a long start tag does not carry it sideways.
  QPlainTextEdit* edit = window_.textEdit();
  QScrollBar* sideways = edit->horizontalScrollBar();
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(position(form.begin));
  // With the view scrolled fully left, ensureCursorVisible scrolls sideways only if the form's '<'
  // would be off screen; that scroll position is kept.
  sideways->setValue(0);
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
  const int left = sideways->value();
  // Just inside the form's start tag, where the wizard reads the form the cursor is in.
  cursor.setPosition(position(form.tagEnd));
  edit->setTextCursor(cursor);
  // Moving the cursor to the tag's end may have scrolled right along a long tag; the earlier
  // position is restored.
  sideways->setValue(left);
  // Revealed now rather than after the cursor timer, which this call stops.
  revealAtCursor();
}

}  // namespace vendix::editor
