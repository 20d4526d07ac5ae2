/*
 * A three-step dialog that edits one product at a time, turns it into HTML form code and hands
 * that code to a host through services_.insert. Line edits write into model_.fields through the
 * kTextFields table, while showModelFields and setHtml write into the controls with
 * updatingFields_ set, so those writes are not echoed back into the model. Each change of
 * SSItemTab runs enterStep, which has ProcessStep do that step's work; the cart tabs rebuild their
 * own snippets from the launch settings. The launch's hooks must be assigned before the first
 * show, and done runs closingSteps once however the window closes.
 */
#include "wizard/form_wizard.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "generate/cart_snippets.h"
#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "host/form_rewrite.h"
#include "settings/launch_settings.h"
#include "ui_form_wizard.h"
#include "wizard/access_keys.h"
#include "wizard/accessible_names.h"
#include "wizard/about_form.h"
#include "wizard/captions.h"
#include "wizard/field_help.h"
#include "wizard/fixed_window.h"
#include "wizard/form_utilities.h"
#include "wizard/html_box.h"
#include "wizard/numeric_field.h"
#include "wizard/preflight_label.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

// The product detail boxes and the fields of the model they edit.
struct TextField {
  // Pointers to members, so one table entry names both the control inside Ui::frmFormWizard and
  // the string it edits in WizardFields.
  QLineEdit* Ui::frmFormWizard::*control;
  std::string WizardFields::*field;
};
// Read both ways: bindProductFields copies each control into its field and showModelFields copies
// each field into its control, so a new text field needs only one entry here.
constexpr TextField kTextFields[] = {
    {&Ui::frmFormWizard::Item, &WizardFields::Item},
    {&Ui::frmFormWizard::Price, &WizardFields::Price},
    {&Ui::frmFormWizard::Qty, &WizardFields::Qty},
    {&Ui::frmFormWizard::CurrencySymbol, &WizardFields::CurrencySymbol},
    {&Ui::frmFormWizard::PartNo, &WizardFields::PartNo},
    {&Ui::frmFormWizard::Weight, &WizardFields::Weight},
    {&Ui::frmFormWizard::URL, &WizardFields::URL},
    {&Ui::frmFormWizard::bwAddItemText, &WizardFields::bwAddItemText},
    {&Ui::frmFormWizard::bwImageInput, &WizardFields::bwImageInput},
    {&Ui::frmFormWizard::Shipping, &WizardFields::Shipping},
    {&Ui::frmFormWizard::bwTarget, &WizardFields::bwTarget},
    {&Ui::frmFormWizard::txtImage, &WizardFields::txtImage},
    {&Ui::frmFormWizard::SendTo, &WizardFields::SendTo},
    {&Ui::frmFormWizard::AccountingCategory, &WizardFields::AccountingCategory},
};

// Tab indexes of SSItemTab, in the form's tab order; enterStep and navigate compare the current
// index with them.
enum Step { kDetails = 0, kOptions = 1, kCode = 2 };
// Index of each navigation button as passed to navigate.
enum Navigate { kBack = 0, kNext = 1, kClose = 2 };

// Passing the length converts the whole string, including any embedded zero bytes.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FormWizard::FormWizard(QString hostName, WizardServices services, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmFormWizard>()),
      hostName_(std::move(hostName)),
      services_(std::move(services)) {
  // Every ui_ control used below exists only after setupUi.
  ui_->setupUi(this);
  // Over a host it is the host's dialog; on its own it is the program's window.
  setWindowFlags(parent ? kFixedWindowFlags : kFixedOwnWindowFlags);
  buildMenus();

  // Captions that name the host: an "&" in its name is text. Insert answers one key whatever the
  // name, a letter no other caption of the window or its dialogs has; underlined where the name
  // has it (".html" does), and named in the hint and the tooltip.
  ui_->SSItemTab->setTabText(kCode, QStringLiteral("3:  &Insert into ") + EscapeAmpersands(hostName_));
  const QKeySequence insertKey(Qt::ALT | Qt::Key_M);
  const QString insertKeyText = insertKey.toString(QKeySequence::NativeText);
  const QString insertCaption = CaptionWithKeyOn(QStringLiteral("Insert into "), hostName_, QLatin1Char('m'));
  // The six Insert buttons, one for each code box, share one caption, one key and one tooltip.
  for (QPushButton* insert : {ui_->cmdFP_0, ui_->cmdFP_1, ui_->cmdFP_2, ui_->cmdFP_3, ui_->cmdFP_4, ui_->cmdFP_5}) {
    insert->setText(insertCaption);
    insert->setShortcut(insertKey);  // also for a name without the letter
    insert->setToolTip(insertKeyText);
  }
  // Plain text, so any markup characters in the host's name show as typed.
  ui_->lblCopyHint->setTextFormat(Qt::PlainText);
  // The key and the host's name go in front of the hint text the form already holds.
  ui_->lblCopyHint->setText(QStringLiteral("%1 inserts the code into %2. ").arg(insertKeyText, hostName_) +
                            ui_->lblCopyHint->text());
  // The model is loaded before showModelFields below copies it into the controls.
  model_.Load();
  wizardTitle_ = QStringLiteral("Vendix Form Wizard for ") + hostName_;
  setWindowTitle(wizardTitle_);

  // No button of this window is pressed by Enter in a text box: several would be surprising.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  QFont bold = font();
  bold.setBold(true);
  // Help buttons are found by their object names, HelpButton_ followed by the number; a number
  // with no such button is skipped.
  for (int index = kFirstHelpButton; index <= kLastHelpButton; ++index) {
    auto* help = findChild<QToolButton*>(QStringLiteral("HelpButton_%1").arg(index));
    if (!help) continue;
    help->setFont(bold);
    help->setAccessibleName(QStringLiteral("Help: ") + Qs(FieldHelpLabel(index)));
    // The index is captured by value, so each button opens the help for its own field.
    connect(help, &QToolButton::clicked, this, [this, index] { showFieldHelp(index); });
  }
  // A text box holds a typical address without scrolling.
  for (QLineEdit* field : findChildren<QLineEdit*>())
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 22);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>()) {
    box->setFont(fixed);
    const QFontMetrics metrics(fixed);
    // Code boxes are at least 64 fixed-width columns wide and 10 lines high.
    box->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 64, metrics.lineSpacing() * 10);
  }

  // The handlers are connected before showModelFields fills the controls. That fill runs with
  // updatingFields_ set, so the text handlers leave the model as it was loaded.
  bindProductFields();
  bindCartTabs();
  showModelFields();

  // Every tab change, by the tab bar or by Back and Next, goes through enterStep.
  connect(ui_->SSItemTab, &QTabWidget::currentChanged, this, &FormWizard::enterStep);
  connect(ui_->cmdNavigate_0, &QPushButton::clicked, this, [this] { navigate(kBack); });
  connect(ui_->cmdNavigate_1, &QPushButton::clicked, this, [this] { navigate(kNext); });
  connect(ui_->cmdNavigate_2, &QPushButton::clicked, this, [this] { navigate(kClose); });
  connect(ui_->cmdNewItem, &QPushButton::clicked, this, &FormWizard::createNewProduct);
  connect(ui_->cmdUsePageCart, &QPushButton::clicked, this, &FormWizard::usePageCart);
  // Hidden until showPageCart finds another cart on the page.
  ui_->cmdUsePageCart->hide();
  connect(ui_->cmdQuantity, &QPushButton::clicked, this, [this] { runDialogHook(showDiscountDialog); });
  connect(ui_->cmdFP_0, &QPushButton::clicked, this, [this] { insertFrom(InsertButton::HTMLCode, *ui_->HTMLCode); });
  connect(ui_->cmdFP_1, &QPushButton::clicked, this,
          [this] { insertFrom(InsertButton::EmptyCart, *ui_->EmptyCartHTML); });
  connect(ui_->cmdFP_2, &QPushButton::clicked, this, [this] { insertFrom(InsertButton::ViewCart, *ui_->ViewCartHTML); });
  connect(ui_->cmdFP_3, &QPushButton::clicked, this, [this] { insertFrom(InsertButton::Logon, *ui_->txtLogonHTML); });
  connect(ui_->cmdFP_4, &QPushButton::clicked, this,
          [this] { insertFrom(InsertButton::OrderSummary, *ui_->txtOrderSummaryHTML); });
  connect(ui_->cmdFP_5, &QPushButton::clicked, this,
          [this] { insertFrom(InsertButton::OrderStatus, *ui_->txtOrderStatusHTML); });

  // Size hints are refreshed before the layout fixes the window's size, so that size fits every
  // page, not only the one shown.
  refreshSizeHints();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  for (QPlainTextEdit* box : {ui_->HTMLCode, ui_->ViewCartHTML, ui_->EmptyCartHTML, ui_->txtOrderSummaryHTML,
                              ui_->txtOrderStatusHTML, ui_->txtLogonHTML})
    box->setAccessibleName(QStringLiteral("HTML code"));
  // Runs last, once every control and caption above exists.
  NameControlsByTheirLabels(*this);
  ClickAccessKeysAtOnce(*this);
}

FormWizard::~FormWizard() = default;

void FormWizard::buildMenus() {
  // The menu bar goes into the dialog's layout, above its contents.
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("menuBar"));
  layout()->setMenuBar(bar);
  auto addMenu = [bar](const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
  };
  auto addAction = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
  // Exit closes through done with Rejected, so the closing steps run as they do for Close.
  connect(addAction(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, [this] {
    hide();
    done(QDialog::Rejected);
  });
  // No access key: E, d, i and t all belong to buttons and tabs; Ctrl+Z and Ctrl+Shift+Z are the keys.
  addMenu("mnuEdit", QStringLiteral("Edit"))->menuAction()->setVisible(false);
  QMenu* tools = addMenu("mnuTools", QStringLiteral("&Tools"));
  connect(addAction(tools, "mnuOptions", QStringLiteral("&Options")), &QAction::triggered, this,
          [this] { runDialogHook(showOptionsDialog); });
  QMenu* help = addMenu("mnuHelpMenu", QStringLiteral("&Help"));
  QAction* onlineHelp = addAction(help, "mnuHelp", QStringLiteral("&Help"));
  onlineHelp->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 works anywhere in this window while it is active, not only while the menu is open.
  onlineHelp->setShortcutContext(Qt::WindowShortcut);
  connect(onlineHelp, &QAction::triggered, this, [this] { ShowOnlineHelp(services_.ui, this); });
  connect(addAction(help, "mnuAbout", QStringLiteral("&About")), &QAction::triggered, this, &FormWizard::showAbout);
}

void FormWizard::bindProductFields() {
  // Each binding is captured by value; its member pointers pick both the control and the field.
  for (const TextField& binding : kTextFields) {
    QLineEdit* control = (*ui_).*binding.control;
    connect(control, &QLineEdit::textChanged, this, [this, binding](const QString& text) {
      // Skipped while code fills the controls, so showing the model does not write it back into
      // itself.
      if (!updatingFields_) model_.fields.*binding.field = text.toStdString();
    });
  }
  // The check boxes have no guard: when showModelFields sets them, the value written back is the
  // one it just read from the model.
  connect(ui_->HideQty, &QCheckBox::toggled, this, [this](bool on) { model_.fields.HideQty = on; });
  connect(ui_->chkQtyDrop, &QCheckBox::toggled, this, [this](bool on) { model_.fields.chkQtyDrop = on; });
  connect(ui_->HTMLCode, &QPlainTextEdit::textChanged, this, [this] {
    // setHtml sets updatingFields_, so generated code shown in this box is not copied into the
    // model by this handler.
    if (!updatingFields_) model_.fields.HTMLCode = BoxText(*ui_->HTMLCode);
  });

  // The numeric fields are checked as the user leaves them.
  CheckNumericOnLeave(*ui_->Price, QStringLiteral("Price"), services_.numbers, services_.ui);
  CheckNumericOnLeave(*ui_->Shipping, QStringLiteral("Shipping"), services_.numbers, services_.ui);
  CheckNumericOnLeave(*ui_->Weight, QStringLiteral("Weight"), services_.numbers, services_.ui);
  // The hook is parented to Qty, so it is deleted with the field and needs no delete here.
  new FocusLeaveHook(*ui_->Qty, [this] { CheckQuantityField(*ui_->Qty, services_.numbers, services_.ui); });
}

void FormWizard::bindCartTabs() {
  // Each listed input reruns one snippet builder, which rewrites the whole code box of that
  // snippet.
  const auto rebuildOnEdit = [this](std::initializer_list<QLineEdit*> fields, void (FormWizard::*build)()) {
    for (QLineEdit* field : fields) connect(field, &QLineEdit::textChanged, this, build);
  };
  const auto rebuildOnClick = [this](std::initializer_list<QAbstractButton*> buttons, void (FormWizard::*build)()) {
    for (QAbstractButton* button : buttons) connect(button, &QAbstractButton::clicked, this, build);
  };
  rebuildOnEdit({ui_->bwViewItemText, ui_->bwViewItemImage, ui_->ViewCartTarget}, &FormWizard::MakeViewCartHTML);
  rebuildOnClick({ui_->bwMethodView_0, ui_->bwMethodView_1}, &FormWizard::MakeViewCartHTML);
  rebuildOnEdit({ui_->bwEmptyItemText, ui_->bwEmptyItemImage, ui_->EmptyCartTarget}, &FormWizard::MakeEmptyCartHTML);
  rebuildOnClick({ui_->bwMethodEmpty_0, ui_->bwMethodEmpty_1}, &FormWizard::MakeEmptyCartHTML);
  rebuildOnEdit({ui_->txtWidth, ui_->txtHeight}, &FormWizard::MakeCartSummaryHTML);
  rebuildOnClick({ui_->chkBorder}, &FormWizard::MakeCartSummaryHTML);
  rebuildOnEdit({ui_->txtOrderStatus, ui_->txtOrderStatusImage}, &FormWizard::MakeOrderStatusHTML);
  rebuildOnClick({ui_->bwMethodOrder_2, ui_->bwMethodOrder_3}, &FormWizard::MakeOrderStatusHTML);
  rebuildOnEdit({ui_->txtLogonText, ui_->txtLogonImage, ui_->txtLogonTarget}, &FormWizard::MakeLogonHTML);
  rebuildOnClick({ui_->bwMethod3_3, ui_->bwMethod3_2}, &FormWizard::MakeLogonHTML);
  // Link builds Get only when the _0 button (for order status the _2 button) is checked, so with
  // these buttons checked both snippets start as Post.
  ui_->bwMethodView_1->setChecked(true);
  ui_->bwMethodOrder_3->setChecked(true);

  // Entering a tab selects its "Post Method"; the outer cart tab rebuilds only the view-cart piece.
  connect(ui_->SSOptionTab, &QTabWidget::currentChanged, this, [this](int index) {
    // setChecked does not emit clicked, so each branch calls its builder itself. Index 0 of the
    // option tabs rebuilds nothing here.
    if (index == 1) {
      MakeViewCartHTML();
    } else if (index == 2) {
      // bwMethodOrder_3 and, below, bwMethod3_2 are not the buttons Link tests for Get, so
      // entering either tab selects Post.
      ui_->bwMethodOrder_3->setChecked(true);
      MakeOrderStatusHTML();
    } else if (index == 3) {
      ui_->bwMethod3_2->setChecked(true);
      MakeLogonHTML();
    }
  });
  connect(ui_->SSCartTab, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0) {
      // Entering the view-cart or empty-cart tab selects Post again; the summary has no method to
      // select.
      ui_->bwMethodView_1->setChecked(true);
      MakeViewCartHTML();
    } else if (index == 1) {
      ui_->bwMethodEmpty_1->setChecked(true);
      MakeEmptyCartHTML();
    } else if (index == 2) {
      MakeCartSummaryHTML();
    }
  });
}

namespace {

// The cart address comes from the launch settings, so usePageCart's change reaches every snippet;
// a read form's own cart is used only for the product code.
CartAddress Address(const CurrentSettings& settings) { return {settings.LastCGIDir, settings.ClientCode}; }

// The method is Get when the given radio button is checked and Post otherwise; a null target, as
// order status passes, leaves fields.target unset.
LinkSnippetFields Link(const QLineEdit& text, const QLineEdit& image, const QLineEdit* target,
                       const QRadioButton& get) {
  LinkSnippetFields fields;
  fields.text = text.text().toStdString();
  fields.image = image.text().toStdString();
  if (target) fields.target = target->text().toStdString();
  fields.method = get.isChecked() ? SnippetMethod::Get : SnippetMethod::Post;
  return fields;
}

}  // namespace

void FormWizard::MakeViewCartHTML() {
  setHtml(*ui_->ViewCartHTML,
          vendix::MakeViewCartHTML(Address(services_.settings), Link(*ui_->bwViewItemText, *ui_->bwViewItemImage,
                                                                      ui_->ViewCartTarget, *ui_->bwMethodView_0)));
}

void FormWizard::MakeEmptyCartHTML() {
  setHtml(*ui_->EmptyCartHTML,
          vendix::MakeEmptyCartHTML(Address(services_.settings), Link(*ui_->bwEmptyItemText, *ui_->bwEmptyItemImage,
                                                                       ui_->EmptyCartTarget, *ui_->bwMethodEmpty_0)));
}

// The summary takes no link text or method, only its size and border.
void FormWizard::MakeCartSummaryHTML() {
  CartSummaryFields fields;
  fields.width = ui_->txtWidth->text().toStdString();
  fields.height = ui_->txtHeight->text().toStdString();
  fields.border = ui_->chkBorder->isChecked();
  setHtml(*ui_->txtOrderSummaryHTML, vendix::MakeCartSummaryHTML(Address(services_.settings), fields));
}

void FormWizard::MakeOrderStatusHTML() {
  setHtml(*ui_->txtOrderStatusHTML,
          vendix::MakeOrderStatusHTML(Address(services_.settings), Link(*ui_->txtOrderStatus, *ui_->txtOrderStatusImage,
                                                                         nullptr, *ui_->bwMethodOrder_2)));
}

void FormWizard::MakeLogonHTML() {
  setHtml(*ui_->txtLogonHTML,
          vendix::MakeLogonHTML(Address(services_.settings),
                                Link(*ui_->txtLogonText, *ui_->txtLogonImage, ui_->txtLogonTarget, *ui_->bwMethod3_3)));
}

// The previous flag is restored rather than cleared, so a call made while showModelFields holds
// the flag leaves it set.
void FormWizard::setHtml(QPlainTextEdit& box, const std::string& html) {
  const bool wasUpdating = updatingFields_;
  updatingFields_ = true;
  SetBoxText(box, html);
  updatingFields_ = wasUpdating;
}

// Cart values load first, then adjustSize, so placement measures the window at its final size; a
// failed load is reported and placement still runs.
void FormWizard::loadSettings() {
  ReportStoreFailure(LoadCartValues(services_.store, services_.settings), services_.ui);
  adjustSize();
  PlaceWindow(*this, ReadWindowPlacement(services_.store));
}

void FormWizard::showModelFields() {
  const bool wasUpdating = updatingFields_;
  updatingFields_ = true;
  for (const TextField& binding : kTextFields) {
    QLineEdit* control = (*ui_).*binding.control;
    const QString text = FromUtf8(model_.fields.*binding.field);
    // Only changed text is set, so a box that already shows the model's value keeps its cursor.
    if (control->text() != text) control->setText(text);
  }
  ui_->HideQty->setChecked(model_.fields.HideQty);
  ui_->chkQtyDrop->setChecked(model_.fields.chkQtyDrop);
  SetBoxText(*ui_->HTMLCode, model_.fields.HTMLCode);
  updatingFields_ = wasUpdating;
}

// Runs on the first show and after each dialog, since a dialog may have changed the settings or
// the cart: the buttons, the cart notice and the product code are refreshed.
void FormWizard::becameActive() {
  if (setButtons) setButtons();
  showPageCart();  // Options may have changed the cart
  model_.Activate();
  // model_.Activate runs first, and setHtml keeps the box's handler from copying the code back
  // into the model.
  setHtml(*ui_->HTMLCode, model_.fields.HTMLCode);
}

void FormWizard::offerPageCarts(std::vector<FormAction> carts) {
  pageCarts_ = std::move(carts);
  showPageCart();
}

void FormWizard::replaceReadFormPostingTo(std::optional<FormAction> cart) {
  readFormCart_ = std::move(cart);
  showPageCart();
}

// A read form keeps the cart it posts to: its client code and CGI directory replace the launch's,
// both for the product's code and for the search for another cart.
CurrentSettings FormWizard::productSettings() const {
  CurrentSettings settings = services_.settings;
  if (readFormCart_) {
    settings.ClientCode = readFormCart_->clientCode;
    settings.LastCGIDir = readFormCart_->cgiDir;
  }
  return settings;
}

void FormWizard::showPageCart() {
  const CurrentSettings& settings = services_.settings;
  const CurrentSettings product = productSettings();
  // The product's cart is the one compared, so for a read form a page's cart is weighed against
  // the form's own.
  const std::optional<FormAction> other = OtherCart(pageCarts_, product.ClientCode, product.LastCGIDir);
  QString notice;
  if (other) {
    notice = FromUtf8(OtherCartNotice(*other, product.ClientCode, product.LastCGIDir));
  } else if (readFormCart_ &&
             (readFormCart_->clientCode != settings.ClientCode || readFormCart_->cgiDir != settings.LastCGIDir)) {
    // With no other page cart, a read form whose cart differs from the settings' gets the
    // kept-cart notice; otherwise the notice is empty.
    notice = FromUtf8(KeptCartNotice(*readFormCart_, settings.ClientCode, settings.LastCGIDir));
  }
  ui_->lblPreflight->SetNotice(notice);
  // The settings' cart does not reach a read form, which keeps its own.
  ui_->cmdUsePageCart->setVisible(other.has_value() && !readFormCart_);
}

void FormWizard::usePageCart() {
  CurrentSettings& settings = services_.settings;
  const std::optional<FormAction> other = OtherCart(pageCarts_, settings.ClientCode, settings.LastCGIDir);
  // The button shows only without a read form, so productSettings equals these settings here and
  // this finds the same cart showPageCart found.
  if (!other) return;
  // For this launch only: the stored settings change through Options.
  settings.ClientCode = other->clientCode;
  settings.LastCGIDir = other->cgiDir;
  showPageCart();
  // The current step is processed again with the new cart, and all five cart snippets are rebuilt,
  // since each takes its address from these settings.
  enterStep(ui_->SSItemTab->currentIndex());
  MakeViewCartHTML();
  MakeEmptyCartHTML();
  MakeCartSummaryHTML();
  MakeOrderStatusHTML();
  MakeLogonHTML();
}

void FormWizard::setOptionEditor(QWidget* editor) {
  // A null editor changes nothing.
  if (!editor) return;
  ui_->optionEditorArea->layout()->addWidget(editor);
  // The window takes its one size for every step now, not when step 2 first shows; placed
  // already, it is placed again for that size.
  refreshSizeHints();
  adjustSize();
  // A window that is not shown yet is placed again at its new size; a shown one stays where it is.
  if (!isVisible()) PlaceWindow(*this, ReadWindowPlacement(services_.store));
}

void FormWizard::addEditActions(const QList<QAction*>& actions) {
  // mnuEdit is created hidden by buildMenus and shown here once it has any action.
  auto* edit = findChild<QMenu*>(QStringLiteral("mnuEdit"));
  edit->addActions(actions);
  edit->menuAction()->setVisible(!edit->isEmpty());
}

void FormWizard::refreshSizeHints() {
  // The sizes of controls on pages not shown yet reach the cached size hints only this way.
  for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
  for (QLayout* child : findChildren<QLayout*>()) child->invalidate();
}

void FormWizard::enterStep(int index) {
  // ProcessStep gets options built from the product's cart, which for a read form is that form's
  // own cart.
  ProcessStep(model_, index, MakeFormOptions(productSettings(), model_.fields), services_.money);
  if (index == kCode) {
    setHtml(*ui_->HTMLCode, model_.fields.HTMLCode);
    ui_->lblPreflight->Update(model_, services_.settings, services_.numbers);
  }
  ui_->cmdNavigate_0->setEnabled(index != kDetails);
  ui_->cmdNavigate_1->setEnabled(index != kCode);
  // New Item is enabled on the code step in multi-item mode; nothing in this method disables it
  // again.
  if (index == kCode && services_.settings.MultiItemChoice == 1) ui_->cmdNewItem->setEnabled(true);
}

void FormWizard::navigate(int button) {
  const int current = ui_->SSItemTab->currentIndex();
  // Back on the first step and Next on the last do nothing. setCurrentIndex also runs enterStep,
  // which sets the same button states.
  if (button == kBack && current > kDetails) {
    ui_->SSItemTab->setCurrentIndex(current - 1);
    ui_->cmdNavigate_1->setEnabled(true);
    if (current - 1 == kDetails) ui_->cmdNavigate_0->setEnabled(false);
  } else if (button == kNext && current < kCode) {
    ui_->SSItemTab->setCurrentIndex(current + 1);
    ui_->cmdNavigate_0->setEnabled(true);
    if (current + 1 == kCode) ui_->cmdNavigate_1->setEnabled(false);
  } else if (button == kClose) {
    done(QDialog::Rejected);
  }
}

void FormWizard::createNewProduct() {
  // The model starts a new item, the controls show it, the productStarted hook is told, and the
  // window returns to step 1.
  model_.NewItem();
  showModelFields();
  if (productStarted) productStarted();
  ui_->SSItemTab->setCurrentIndex(kDetails);
}

void FormWizard::showFieldHelp(int index) {
  // An index with no help text shows nothing.
  if (const std::optional<std::string> text = FieldHelpText(index))
    services_.ui.showMessage(wizardTitle_, FromUtf8(*text), MessageIcon::Information);
}

void FormWizard::showAbout() {
  AboutForm about(wizardTitle_, this);
  services_.ui.execDialog(about);
  // As after any dialog hook, the window is refreshed once About closes.
  becameActive();
}

void FormWizard::runDialogHook(const std::function<void()>& hook) {
  // A missing hook does nothing; showEvent also disables the entries of missing hooks.
  if (!hook) return;
  hook();
  becameActive();
}

void FormWizard::insertFrom(InsertButton button, const QPlainTextEdit& box) {
  // Without an insert service the Insert buttons do nothing.
  if (!services_.insert) return;
  // What the owner should look at before the form goes onto the page; Insert goes on.
  if (button == InsertButton::HTMLCode) ui_->lblPreflight->Update(model_, services_.settings, services_.numbers);
  const std::string text = BoxText(box);
  const InsertButtonResult result = services_.insert(button, text);
  // closeWizard closes with Accepted through done, so the closing steps still run.
  if (result.closeWizard) {
    done(QDialog::Accepted);
  } else if (button == InsertButton::HTMLCode && !result.inserted && HoldsRequiredFieldMessage(text)) {
    // The message says "Click Back to enter all information": take the owner there.
    ui_->SSItemTab->setCurrentIndex(kDetails);
    // Focus goes to the first empty field of Item, Qty and Price, in that order; if all three hold
    // text, only the tab changes.
    for (QLineEdit* required : {ui_->Item, ui_->Qty, ui_->Price}) {
      if (required->text().isEmpty()) {
        required->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
}

void FormWizard::closingSteps() {
  // The position is saved in twips before the model closes; a failed save is reported and closing
  // goes on.
  const QPointF position = WindowPositionTwips(*this);
  ReportStoreFailure(
      SaveWindowPlacement(services_.store, static_cast<float>(position.x()), static_cast<float>(position.y())),
      services_.ui);
  // After Close, the controls show the model's state and productStarted is told, as after NewItem.
  model_.Close();
  showModelFields();
  if (productStarted) productStarted();
}

void FormWizard::done(int result) {
  // closed_ limits closingSteps to one run when done is reached more than once; the title bar's
  // close box and reject also arrive here.
  if (!closed_) {
    closed_ = true;
    closingSteps();
  }
  QDialog::done(result);
}

void FormWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Everything below runs on the first show only.
  if (shownOnce_) return;
  shownOnce_ = true;
  // Entries whose dialog the launch does not provide are not offered.
  findChild<QAction*>(QStringLiteral("mnuOptions"))->setEnabled(static_cast<bool>(showOptionsDialog));
  ui_->cmdQuantity->setEnabled(static_cast<bool>(showDiscountDialog));
  becameActive();
  // Typing starts in the product's name, not in the tab bar, where it would go nowhere.
  if (ui_->SSItemTab->currentIndex() == 0) ui_->Item->setFocus(Qt::OtherFocusReason);
}

void FormWizard::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Some window managers offer to minimise a modal window whatever its hints say; hidden, it
  // would leave the window under it blocked with nothing on screen to say why.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && parentWidget())
    QTimer::singleShot(0, this, [this] {
      setWindowState(windowState() & ~Qt::WindowMinimized);
      activateWindow();
    });
}

void FormWizard::keyPressEvent(QKeyEvent* event) {
  // Escape would close the window and drop the products made so far; only Close does that.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vendix::wizard
