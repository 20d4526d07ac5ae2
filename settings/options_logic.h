#pragma once
// What the options dialog does with the store, on a plain copy of its fields, so that the Qt
// dialog only mirrors OptionsDialogFields and shows the messages.
#include <string>
#include <string_view>
#include <vector>

#include "settings/current_settings.h"
#include "settings/settings_store.h"

namespace vendix {

/// An editable combo box: its text and its drop-down list.
struct ComboBoxState {
  std::string text;
  std::vector<std::string> list;

  bool operator==(const ComboBoxState&) const = default;
};

/// The options dialog's fields.
struct OptionsDialogFields {
  ComboBoxState clientCode;      // cmbClientCode
  ComboBoxState cgiDirectory;    // cmbCgiDirectory
  int multiItemIndex = 0;        // cmbMultiItemFormat: 0 one item per form, 1 multiple items per form
  bool multiItemEnabled = true;  // false while a template is used
  bool includeFormat = true;     // chkIncludeFormatTag
  bool useTemplate = false;      // chkUseTemplate
  std::string templateFile;      // txtTemplateFile
  bool retainItem = false;       // chkRetainItem
  bool displayToolbar = false;   // chkDisplayToolbar
  bool showPriceChanges = false;  // chkShowPriceChanges
  bool hostedCart = false;       // chkVendix; never stored

  bool operator==(const OptionsDialogFields&) const = default;
};

inline constexpr std::string_view kMissingClientCodeMessage = "Please Enter a Client Name.";
inline constexpr std::string_view kMissingCgiDirectoryMessage = "Please Enter a Cgi Directory";

/// The settings as stored, with the template rule: a template forces one item per form.
CurrentSettings ReadCurrentSettings(SettingsStore& store);

/// Adds "/cgi-bin/" and "/scripts/" to the CGI directory history.
StoreStatus WriteStandardCgiDirs(SettingsStore& store);

/// Refills both history lists: the CGI directories always, the client codes only while a client
/// code is stored; each combo box's text becomes its stored value.
StoreStatus UpdateDropdowns(SettingsStore& store, OptionsDialogFields& fields);

/// Fills a newly created dialog from the store and sets `current` from it. With no client code
/// stored the field shows "test" (`current.ClientCode` stays empty); the hosted-cart box starts
/// cleared.
StoreStatus LoadSettings(SettingsStore& store, OptionsDialogFields& fields, CurrentSettings& current);

/// Ticking or clearing "Use Template File": ticking selects one item per form and locks it.
void SetUseTemplate(OptionsDialogFields& fields, bool ticked);
/// Ticking or clearing the hosted-cart box: either puts the hosted CGI directory in the field.
void SetHostedCart(OptionsDialogFields& fields, bool ticked);

/// A CGI directory as Apply stores it: blanks trimmed, then "/" appended when missing.
std::string NormalizeCgiDirectory(std::string_view text);
/// A client code as Apply stores it: blanks trimmed.
std::string NormalizeClientCode(std::string_view text);

struct ApplyOutcome {
  enum class Result { Saved, MissingClientCode, MissingCgiDirectory, StoreFailed };

  Result result = Result::Saved;
  /// The check's message (shown with the warning icon) or the store's error.
  std::string message;

  bool saved() const { return result == Result::Saved; }
};

/// Apply and OK: checks both cart fields, then saves every field as one write (history entries,
/// then ClientCode, LastCGIDir, MultiItemChoice, IncludeFormat, TemplateFile, UseTemplate,
/// RetainItem, DisplayToolbar, ShowPriceChanges), refills the lists and copies the fields into `current`. Nothing
/// changes when a check fails or the store refuses. OK hides the dialog only when saved().
ApplyOutcome Apply(SettingsStore& store, OptionsDialogFields& fields, CurrentSettings& current);

/// The dialog stops being the active window: "Client" joins the client code history, the lists
/// are refilled and the cart fields and multi-item choice show the stored values again.
StoreStatus Deactivate(SettingsStore& store, OptionsDialogFields& fields);

}  // namespace vendix
