#pragma once
// The rendered page beside its source, as the editor and the wizard see it: they hand it the
// page's bytes and hear back which form the user clicked and what a form would have posted.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "text/page_encoding.h"

namespace vendix::preview {

class PagePreview : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  /// Shows `bytes`, a page in `encoding`, with its relative addresses resolved against
  /// `baseFolder` (empty: none); the view follows after the preview's pause.
  virtual void showPage(const QByteArray& bytes, PageEncoding encoding, const QString& baseFolder) = 0;
  /// While the wizard is open the preview keeps the last page and says so; on close it follows
  /// the latest page shown.
  virtual void setWizardOpen(bool open) = 0;
  /// Scrolls to the n-th form of the page and outlines it; -1 removes the outline.
  virtual void revealForm(int index) = 0;
  /// Lets the pictures, styles and fonts a page names on the web load (off by default: a page
  /// then says how many it holds back). Nothing else of the web ever loads.
  virtual void setWebAssetsAllowed(bool allowed) { (void)allowed; }
  /// Draws the line where a new product goes: before or after the `ordinal`-th `element` (a tag
  /// name in lower case) of the page, or just inside it for a cell, list item or the body; the
  /// view scrolls to it. It replaces the line drawn before and stays over the page until cleared.
  virtual void showPlace(const QString& element, int ordinal, bool after) {
    (void)element, (void)ordinal, (void)after;
  }
  virtual void clearPlace() {}
  /// Asked as a form's context menu opens: whether the n-th form can move up (`up`) or down.
  /// Without a check both entries are offered.
  virtual void setFormMoveCheck(std::function<bool(int index, bool up)> check) { formMoveCheck_ = std::move(check); }

 signals:
  /// A click inside the n-th form.
  void formClicked(int index);
  /// A double-click in the n-th form, or "Edit Product..." of its context menu.
  void formActivated(int index);
  /// A form was submitted; nothing was sent. `body` is what the browser would post
  /// (application/x-www-form-urlencoded, in the page's encoding).
  void postIntercepted(const QUrl& action, const QByteArray& body);
  /// A link was followed; the preview stayed on the page.
  void linkIntercepted(const QUrl& url);
  /// "Open in Browser" of the preview's context menu.
  void openInBrowserRequested();
  /// A click outside every form, at the place showPlace() takes.
  void placeClicked(const QString& element, int ordinal, bool after);
  /// "Add Product Here" of the context menu outside every form.
  void addProductRequested(const QString& element, int ordinal, bool after);
  /// "Remove Product", "Move Product Up" and "Move Product Down" of a form's context menu.
  void removeFormRequested(int index);
  void moveFormRequested(int index, bool up);

 protected:
  std::function<bool(int index, bool up)> formMoveCheck_;
};

}  // namespace vendix::preview
