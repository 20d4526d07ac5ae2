#pragma once
// The Site panel's table: one row a product form or item block, the columns `vendix-form scan`
// prints; name, part number and price editable, the edits kept until applied.
#include <QAbstractTableModel>
#include <vector>

#include "host/site_checks.h"

namespace vendix::editor {

class SiteTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { File, At, CgiDir, Client, Name, PartNo, Price, Qty, Options, Problems, ColumnCount };
  /// The role the panel sorts by: numbers for positions and counts, text else.
  static constexpr int SortRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;

  /// Replaces the rows; an edit not applied stays on its form while the form is unchanged.
  void setProducts(std::vector<SiteProduct> products);
  const SiteProduct& product(int row) const { return rows_.at(static_cast<std::size_t>(row)).read; }
  /// The products whose name, part number or price was edited, as edited.
  std::vector<SiteProduct> editedProducts() const;
  bool hasEdits() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Row {
    SiteProduct read;
    WizardFields edited;
  };
  std::vector<Row> rows_;
};

}  // namespace vendix::editor
