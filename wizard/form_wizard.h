#pragma once
// The wizard's main window: the product wizard's three steps and the cart-management tabs. It
// binds the controls to the launch's WizardModel and CurrentSettings; the core does the work.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "host/page_cart.h"
#include "host/page_insert.h"
#include "host/site_scan.h"
#include "model/platform.h"
#include "model/wizard_model.h"
#include "settings/current_settings.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class frmFormWizard;
}

namespace vendix::preview {
class PagePreview;
}

namespace vendix::wizard {

/// What one launch gives the window; everything outlives it.
struct WizardServices {
  SettingsStore& store;
  CurrentSettings& settings;
  UserInteraction& ui;
  const MoneyFormat& money;
  const NumberTest& numbers;
  /// An Insert button was clicked with the text of its box; `closeWizard` closes the window.
  std::function<InsertButtonResult(InsertButton button, const std::string& text)> insert;
};

class FormWizard final : public QDialog {
  Q_OBJECT

 public:
  /// Loads the window for `hostName` (the served host's name, shown in the captions).
  FormWizard(QString hostName, WizardServices services, QWidget* parent = nullptr);
  ~FormWizard() override;

  const QString& hostName() const { return hostName_; }
  /// "Vendix Form Wizard for " and the host name: the caption and the title of the help boxes.
  const QString& wizardTitle() const { return wizardTitle_; }
  WizardModel& model() { return model_; }

  /// The rest of loading, once the first-run flow has stored the cart values: reads the current
  /// client code and CGI directory and places the window (saved position or centred).
  void loadSettings();
  /// The model's product fields changed behind the window (the form reader, a dialog): the
  /// controls show them again.
  void showModelFields();

  /// The window became active: on its first show and whenever one of the wizard's own dialogs
  /// shown over it has closed (never on other focus changes). Runs the option editor's
  /// `setButtons`, starts a new record at the next arrival at step 3 and empties the code box.
  void becameActive();

  /// The addresses the page's own product forms post to: while the settings post elsewhere, the
  /// pre-flight line says so and offers the page's cart for this launch.
  void offerPageCarts(std::vector<FormAction> carts);
  /// The cart of the product form read from the page: Insert keeps that form's opening tag, so
  /// step 3 writes the HTML for it and the pre-flight line compares the page's carts with it.
  void replaceReadFormPostingTo(std::optional<FormAction> cart);

  /// Puts the option editor into step 2's "Product Options" frame (the window owns it then).
  void setOptionEditor(QWidget* editor);
  /// Lists `actions` in the Edit menu (the option editor's Undo and Redo).
  void addEditActions(const QList<QAction*>& actions);
  /// Puts `preview` beside the steps: while step 3 is open it shows the HTML box rendered, with
  /// `baseFolder` as base for images, and a submit shows what the cart would receive.
  void setCodePreview(preview::PagePreview* preview, const QString& baseFolder);

  /// Hooks the launch sets. A set dialog hook shows its dialog modally; when it returns, the
  /// window runs becameActive() itself.
  std::function<void()> setButtons;          ///< the option editor's SetButtons
  std::function<void()> showOptionsDialog;   ///< "&Options" in the "&Tools" menu
  std::function<void()> showDiscountDialog;  ///< "Add Quantity Discount"
  /// A new product was started (the model's option list is a new one): the editor shows it.
  std::function<void()> productStarted;

  /// Rebuild one cart-management piece from its tab's fields and the current settings.
  void MakeViewCartHTML();
  void MakeEmptyCartHTML();
  void MakeCartSummaryHTML();
  void MakeOrderStatusHTML();
  void MakeLogonHTML();

  /// Closing runs here whatever closes the window (close box, Close, "E&xit", an insertion):
  /// the position is saved, the records dropped and a new product started.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildMenus();
  void bindProductFields();
  void bindCartTabs();
  void enterStep(int index);
  void navigate(int button);
  void createNewProduct();
  void showFieldHelp(int index);
  void showAbout();
  void runDialogHook(const std::function<void()>& hook);
  void insertFrom(InsertButton button, const QPlainTextEdit& box);
  void setHtml(QPlainTextEdit& box, const std::string& html);
  void closingSteps();
  void showPageCart();
  void refreshSizeHints();
  void usePageCart();
  /// The settings the product HTML is made with: the read form's cart in place of the settings'.
  CurrentSettings productSettings() const;

  std::unique_ptr<Ui::frmFormWizard> ui_;
  QString hostName_;
  QString wizardTitle_;
  WizardServices services_;
  WizardModel model_;
  std::vector<FormAction> pageCarts_;
  std::optional<FormAction> readFormCart_;
  bool shownOnce_ = false;
  bool closed_ = false;
  bool updatingFields_ = false;
};

}  // namespace vendix::wizard
