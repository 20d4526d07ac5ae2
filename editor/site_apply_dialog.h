#pragma once
// Apply Changes' question: the edits as a diff of the pages and the rows refused, applied on OK.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class SiteApplyDialog;
}

namespace vendix::editor {

class SiteApplyDialog final : public QDialog {
  Q_OBJECT
 public:
  /// `refused`, one row a line, is shown only when there are any.
  SiteApplyDialog(const QString& diff, const QStringList& refused, QWidget* parent);
  ~SiteApplyDialog() override;

 private:
  std::unique_ptr<Ui::SiteApplyDialog> form_;
};

}  // namespace vendix::editor
