/*
 * Fills the generated form with the diff, in a fixed-width font, and the refused rows, hiding both
 * refused widgets when there are none.
 */
#include "editor/site_apply_dialog.h"

#include <QFontDatabase>
#include <QPushButton>

#include "ui_site_apply_dialog.h"

namespace vendix::editor {

SiteApplyDialog::SiteApplyDialog(const QString& diff, const QStringList& refused, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::SiteApplyDialog>()) {
  form_->setupUi(this);
  // A diff lines up only in a fixed-width font.
  form_->siteDiff->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  form_->siteDiff->setPlainText(diff);
  form_->siteRefused->setPlainText(refused.join(u'\n'));
  form_->refusedLabel->setVisible(!refused.isEmpty());
  form_->siteRefused->setVisible(!refused.isEmpty());
  form_->buttons->button(QDialogButtonBox::Ok)->setText(tr("&Apply"));
}

// Defined here, where Ui::SiteApplyDialog is complete, so the unique_ptr can delete it.
SiteApplyDialog::~SiteApplyDialog() = default;

}  // namespace vendix::editor
