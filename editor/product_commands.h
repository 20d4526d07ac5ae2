#pragma once
// Product forms placed, removed and moved without touching their source: where a new product
// goes (a click between blocks in the preview, else after the page's last product form), and
// removing or moving the product form at a place as one undo step. All of it works on the text
// box, shown or hidden.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "editor/addin_interface.h"
#include "host/block_place.h"
#include "host/form_moves.h"

class QAction;

namespace vendix::editor {

class EditorHost;
class EditorWindow;

class ProductCommands final : public QObject {
  Q_OBJECT
 public:
  /// Draws the place where a new product goes in the preview, or clears it (empty element).
  using ShowPlace = std::function<void(const QString& element, int ordinal, bool after)>;

  ProductCommands(EditorWindow& window, ShowPlace showPlace, QObject* parent);

  /// A click in the preview outside the forms: the cursor goes where a new product would be
  /// inserted, the preview draws that place and the status bar names it. False when the page no
  /// longer has that element.
  bool choosePlace(const RenderedElement& element, PlaceSide side);
  /// Add Product: the cursor goes to the place chosen in the preview while it stays there, else
  /// to the default place, which the preview then draws. False without a page.
  bool placeNewProduct();
  /// The form at the cursor (form index order); nullopt outside every form.
  std::optional<int> formAtCursor() const;
  /// Removes the n-th form as one undo step; the status bar says how to bring it back.
  void remove(int formIndex);
  /// Moves the n-th form past its neighbour as one undo step.
  void move(int formIndex, MoveDirection direction);
  bool canMove(int formIndex, MoveDirection direction) const;
  /// Keeps `action` enabled only while `applies` holds, checked shortly after the cursor moves or
  /// the text changes.
  void enableWhen(QAction* action, std::function<bool()> applies);

 private:
  bool editable() const;
  void placeCursor(const std::string& page, const BlockPlace& place);
  void apply(const std::string& page, const PageEdit& edit);
  void forgetPlace();
  void updateEnabled();

  EditorWindow& window_;
  ShowPlace showPlace_;
  std::optional<int> chosen_;  // the cursor's position at the place drawn in the preview
  bool placing_ = false;       // the cursor is being moved to a place
  struct Enabled {
    QPointer<QAction> action;
    std::function<bool()> applies;
  };
  std::vector<Enabled> enabled_;
  QTimer enablePause_;
};

/// Hands the add-ins the product commands through their context.
void FillProductCommands(AddInContext& context, ProductCommands& products, EditorHost& host);

}  // namespace vendix::editor
