#pragma once
// Pieces the option editor's lists share for editing in place and for their keys.
#include <QKeySequence>
#include <QModelIndex>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QTreeWidget;

namespace vendix::wizard {

/// A cell editor whose text is handed to `commit` once the editor has closed: the core checks it
/// and may show a message, which must not happen while the editor still holds the focus.
/// `mayEdit` decides whether a cell opens an editor at all.
class CellCommitDelegate final : public QStyledItemDelegate {
 public:
  using MayEdit = std::function<bool(const QModelIndex&)>;
  using Commit = std::function<void(int row, int column, const QString& text)>;

  CellCommitDelegate(QAbstractItemView& view, MayEdit mayEdit, Commit commit);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  MayEdit mayEdit_;
  Commit commit_;
};

/// Calls `action` for `keys` pressed in `widget` (and nothing else gets them); lives as the
/// widget's child.
void OnKeys(QWidget& widget, const QKeySequence& keys, std::function<void()> action);

/// Makes the rows the view gets from now on editable (double-click, F2) through `delegate`.
void EditInPlace(QTreeWidget& view, CellCommitDelegate* delegate);
void EditInPlace(QListWidget& view, CellCommitDelegate* delegate);

}  // namespace vendix::wizard
