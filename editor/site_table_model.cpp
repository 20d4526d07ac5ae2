/*
 * Holds the Site panel's table rows, each a scanned product as read plus its fields as edited,
 * with Name, Part No and Price the only editable cells. A scan fills it in order: startRows
 * empties the table, appendRows adds each part's rows as they arrive, and finishRows sets every
 * row's problems once the whole site is checked. Edits not applied yet are carried across a new
 * scan in kept_, keyed by file, offset and fingerprint, and restored to the row whose key matches.
 * editedProducts hands the edited rows on to be applied.
 */
#include "editor/site_table_model.h"

#include <QDir>
#include <QFont>
#include <algorithm>
#include <limits>

#include "model/platform.h"

namespace vendix::editor {

namespace {

// Maps a column to the WizardFields member its cell edits. It is null for read-only columns, which
// is what flags and setData test.
std::string WizardFields::*EditableField(int column) {
  switch (column) {
    case SiteTableModel::Name: return &WizardFields::Item;
    case SiteTableModel::PartNo: return &WizardFields::PartNo;
    case SiteTableModel::Price: return &WizardFields::Price;
    default: return nullptr;
  }
}

QString QuantityShape(const WizardFields& fields) {
  if (fields.HideQty) return QStringLiteral("hidden");
  return fields.chkQtyDrop ? QStringLiteral("list") : QStringLiteral("text");
}

// Only the three editable fields count, so a value typed back to what was read leaves the row
// unedited.
bool Edited(const WizardFields& read, const WizardFields& edited) {
  return read.Item != edited.Item || read.PartNo != edited.PartNo || read.Price != edited.Price;
}

}  // namespace

void SiteTableModel::startRows(const QString& folder) {
  // Edits not applied yet survive a scan again (after a save) while their form stands as it was;
  // those of a scan cut short wait on.
  for (const Row& row : rows_)
    if (Edited(row.read.product.fields, row.edited))
      kept_.insert_or_assign(FormKey{row.read.file, row.read.product.offset, row.read.product.fingerprint}, row.edited);
  // The edits are collected into kept_ before this reset, since clearing rows_ would lose them.
  beginResetModel();
  folder_ = folder;
  rows_.clear();
  endResetModel();
}

void SiteTableModel::appendRows(std::vector<SiteProduct> products) {
  if (products.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(products.size()) - 1);
  for (SiteProduct& p : products) {
    // A row gets its edits back only when file, offset and fingerprint all match. A form that
    // changed shows the fields as read.
    const auto it = kept_.find({p.file, p.product.offset, p.product.fingerprint});
    WizardFields fields = it != kept_.end() ? it->second : p.product.fields;
    rows_.push_back({std::move(p), std::move(fields)});
  }
  endInsertRows();
}

void SiteTableModel::finishRows(std::vector<std::vector<std::string>> problems) {
  // kept_ is emptied only here, when a scan runs to its end. Edits whose form did not come back
  // with the same key are then gone.
  kept_.clear();
  // Problems come in row order. The min keeps a list longer or shorter than the rows from indexing
  // past either.
  const std::size_t n = std::min(problems.size(), rows_.size());
  for (std::size_t i = 0; i < n; ++i) rows_[i].read.problems = std::move(problems[i]);
  if (n > 0) emit dataChanged(index(0, Problems), index(static_cast<int>(n) - 1, Problems));
}

std::vector<SiteProduct> SiteTableModel::editedProducts() const {
  std::vector<SiteProduct> edited;
  for (const Row& row : rows_) {
    if (!Edited(row.read.product.fields, row.edited)) continue;
    SiteProduct p = row.read;
    p.product.fields.Item = row.edited.Item;
    p.product.fields.PartNo = row.edited.PartNo;
    p.product.fields.Price = row.edited.Price;
    edited.push_back(std::move(p));
  }
  return edited;
}

bool SiteTableModel::hasEdits() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return Edited(r.read.product.fields, r.edited); });
}

int SiteTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SiteTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SiteTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Row& row = rows_.at(static_cast<std::size_t>(index.row()));
  const SiteProduct& p = row.read;
  const int column = index.column();
  if (const auto field = EditableField(column)) {
    const std::string& now = row.edited.*field;
    // Prices sort as numbers; one that is none sorts first.
    if (role == SortRole && column == Price) return PlainNumber(now).value_or(std::numeric_limits<double>::lowest());
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole) return QString::fromStdString(now);
    // A cell is bold while it differs from what was read, for example a price edited from 10 to
    // 12.
    if (role == Qt::FontRole && now != p.product.fields.*field) {
      QFont bold;
      bold.setBold(true);  // edited, not applied yet
      return bold;
    }
    return {};
  }
  // The cell may show the path shortened.
  if (role == Qt::ToolTipRole && column == File) {
    const QString path = QDir::toNativeSeparators(QDir(folder_).filePath(QString::fromStdString(p.file)));
    return unpublished_.count(p.file) ? tr("%1\nChanged since the last publish").arg(path) : path;
  }
  if (role == Qt::ToolTipRole && column == Problems && !p.problems.empty()) {
    QStringList lines;
    for (const std::string& problem : p.problems) lines << QString::fromStdString(problem);
    return lines.join(u'\n');
  }
  if (role == SortRole) {
    switch (column) {
      case At: return static_cast<qulonglong>(p.product.line) * 1000000u + p.product.column;
      case Options: return static_cast<qulonglong>(p.product.options.size());
      case Problems: return static_cast<qulonglong>(p.problems.size());
      default: break;
    }
  } else if (role != Qt::DisplayRole) {
    return {};
  }
  switch (column) {
    case File:
      if (role == Qt::DisplayRole && unpublished_.count(p.file)) return tr("%1 (not published)").arg(QString::fromStdString(p.file));
      return QString::fromStdString(p.file);
    case At: return QString::fromStdString(PositionText(p.product));
    case CgiDir: return QString::fromStdString(p.product.action.cgiDir);
    case Client: return QString::fromStdString(p.product.action.clientCode);
    case Qty: return QuantityShape(p.product.fields);
    case Options: return QString::number(p.product.options.size());
    case Problems: return p.problems.empty() ? QString() : QString::number(p.problems.size());
    default: return {};
  }
}

QVariant SiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The titles follow the order of the column enum, and section is checked against ColumnCount
  // before indexing.
  static const char* const titles[] = {"File", "At", "CGI Dir", "Client", "Name", "Part No", "Price", "Qty", "Options", "Problems"};
  return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

Qt::ItemFlags SiteTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (EditableField(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

bool SiteTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const auto field = EditableField(index.column());
  if (!index.isValid() || role != Qt::EditRole || !field) return false;
  // The value is trimmed before it is stored, so " 12 " is kept as "12". edited() lets listeners
  // react to every edit.
  rows_.at(static_cast<std::size_t>(index.row())).edited.*field = value.toString().trimmed().toStdString();
  emit dataChanged(index, index);
  emit edited();
  return true;
}

void SiteTableModel::setUnpublished(std::set<std::string> pages) {
  // An equal set emits nothing. A changed set repaints only the File column, whose text and
  // tooltip show the mark.
  if (pages == unpublished_) return;
  unpublished_ = std::move(pages);
  if (!rows_.empty()) emit dataChanged(index(0, File), index(rowCount() - 1, File));
}

}  // namespace vendix::editor
