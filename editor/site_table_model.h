#pragma once
// The Site panel's table: one row a product form or item block, the columns `vendix-form scan`
// prints; name, part number and price editable, the edits kept until applied.
#include <QAbstractTableModel>
#include <QString>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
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

  /// A scan's rows of `folder` start to come: the rows shown go. An edit not applied comes back on
  /// its form while the form is unchanged.
  void startRows(const QString& folder);
  /// The next rows of the scan, in page order.
  void appendRows(std::vector<SiteProduct> products);
  /// The scan read every page: every row's problems, those found across pages included.
  void finishRows(std::vector<std::vector<std::string>> problems);
  const SiteProduct& product(int row) const { return rows_.at(static_cast<std::size_t>(row)).read; }
  /// The products whose name, part number or price was edited, as edited.
  std::vector<SiteProduct> editedProducts() const;
  bool hasEdits() const;
  /// Marks the rows of `pages`: changed since the last publish of the site.
  void setUnpublished(std::set<std::string> pages);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  /// A name, part number or price was typed in.
  void edited();

 private:
  struct Row {
    SiteProduct read;
    WizardFields edited;
  };
  using FormKey = std::tuple<std::string, std::size_t, std::string>;  // page, offset, fingerprint
  QString folder_;  // the rows' pages are named within it
  std::deque<Row> rows_;  // grows as a scan delivers, without moving the rows read
  std::map<FormKey, WizardFields> kept_;  // edits waiting for their forms while a scan runs
  std::set<std::string> unpublished_;  // pages changed since the last publish
};

}  // namespace vendix::editor
