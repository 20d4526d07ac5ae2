/*
 * Moves the options dialog's state between the settings store and a plain OptionsDialogFields
 * copy. LoadSettings, UpdateDropdowns and Deactivate refill the combo box lists from the history
 * sections and take texts from the main section. Apply checks the two cart fields and builds one
 * batch of history and main-section writes. Only after the store accepts that batch does Apply
 * refill the lists and copy the fields into CurrentSettings. Flags are stored as "1" or "0" and
 * read back through ReadMainFlag.
 */
#include "settings/options_logic.h"

#include "model/ascii_text.h"
#include "settings/history_list.h"
#include "settings/hosting_constants.h"
#include "settings/settings_keys.h"

namespace vendix {

namespace {

constexpr std::string_view kCgiBin = "/cgi-bin/";
constexpr std::string_view kScripts = "/scripts/";

std::string_view FlagText(bool on) { return on ? "1" : "0"; }

// Clearing first makes a refill replace the list rather than grow it; only values are kept, in the
// section's listing order.
void FillList(SettingsStore& store, std::string_view section, std::vector<std::string>& list) {
  list.clear();
  for (SettingEntry& entry : store.ListSection(kSettingsApplication, section)) list.push_back(std::move(entry.value));
}

/// The reading half of the refill; `clientCodeStored` is the emptiness test made when it began.
void FillDropdowns(SettingsStore& store, OptionsDialogFields& fields, bool clientCodeStored) {
  FillList(store, kCgiDirsSection, fields.cgiDirectory.list);
  fields.cgiDirectory.text = ReadMainText(store, kLastCgiDirKey);
  fields.clientCode.list.clear();
  // With no client code stored, the client list stays empty and its text is left as it was.
  if (!clientCodeStored) return;
  FillList(store, kClientCodesSection, fields.clientCode.list);
  fields.clientCode.text = ReadMainText(store, kClientCodeKey);
}

// Stored here means a non-empty ClientCode text as ReadMainText returns it.
bool ClientCodeStored(SettingsStore& store) { return !ReadMainText(store, kClientCodeKey).empty(); }

}  // namespace

CurrentSettings ReadCurrentSettings(SettingsStore& store) {
  CurrentSettings current;
  current.ClientCode = ReadMainText(store, kClientCodeKey);
  current.LastCGIDir = ReadMainText(store, kLastCgiDirKey);
  current.MultiItemChoice = ReadMainFlag(store, kMultiItemChoiceKey);
  current.IncludeFormat = ReadMainFlag(store, kIncludeFormatKey);
  current.UseTemplate = ReadMainFlag(store, kUseTemplateKey);
  current.RetainItem = ReadMainFlag(store, kRetainItemKey);
  current.DisplayToolbar = ReadMainFlag(store, kDisplayToolbarKey);
  current.ShowPriceChanges = ReadMainFlag(store, kShowPriceChangesKey);
  current.TemplateFile = ReadMainText(store, kTemplateFileKey);
  // Applied after reading, so a stored MultiItemChoice of 1 reads as 0 while UseTemplate is 1; any
  // other UseTemplate value leaves the choice alone.
  if (current.UseTemplate == 1) current.MultiItemChoice = 0;
  return current;
}

StoreStatus WriteStandardCgiDirs(SettingsStore& store) {
  HistoryWrites history(store);
  history.Add(kCgiDirsSection, kCgiBin);
  history.Add(kCgiDirsSection, kScripts);
  std::vector<SettingWrite> writes;
  history.AppendTo(writes);
  return store.WriteSettings(kSettingsApplication, writes);
}

StoreStatus UpdateDropdowns(SettingsStore& store, OptionsDialogFields& fields) {
  // The standard directories are written before the refill so that they are listed even on a fresh
  // store. The refill runs even when that write fails, and the failure is what gets returned.
  StoreStatus written = WriteStandardCgiDirs(store);
  FillDropdowns(store, fields, ClientCodeStored(store));
  return written;
}

StoreStatus LoadSettings(SettingsStore& store, OptionsDialogFields& fields, CurrentSettings& current) {
  // Resetting first starts hostedCart and every other field from its default.
  fields = OptionsDialogFields();
  StoreStatus written = UpdateDropdowns(store, fields);
  current = ReadCurrentSettings(store);
  fields.cgiDirectory.text = current.LastCGIDir;
  // Without a stored client code, FillDropdowns left the text empty, so the field shows "test"
  // while current.ClientCode stays empty.
  if (current.ClientCode.empty()) fields.clientCode.text = "test";
  fields.multiItemIndex = current.MultiItemChoice;
  // A template locks the multi-item choice, as SetUseTemplate does.
  fields.multiItemEnabled = current.UseTemplate != 1;
  fields.includeFormat = current.IncludeFormat == 1;
  fields.useTemplate = current.UseTemplate == 1;
  fields.templateFile = current.TemplateFile;
  fields.retainItem = current.RetainItem == 1;
  fields.displayToolbar = current.DisplayToolbar == 1;
  fields.showPriceChanges = current.ShowPriceChanges == 1;
  return written;
}

void SetUseTemplate(OptionsDialogFields& fields, bool ticked) {
  fields.useTemplate = ticked;
  // Only ticking resets the index to 0; clearing unlocks the choice but keeps the index.
  if (ticked) fields.multiItemIndex = 0;
  fields.multiItemEnabled = !ticked;
}

void SetHostedCart(OptionsDialogFields& fields, bool ticked) {
  fields.hostedCart = ticked;
  // The text is replaced whether the box is ticked or cleared; clearing does not bring back the
  // earlier directory.
  fields.cgiDirectory.text = kHostedCgiBaseUrl;
}

std::string NormalizeCgiDirectory(std::string_view text) {
  // Trimming first: appending the slash to untrimmed text would turn "/cgi-bin/ " into "/cgi-bin/ /".
  std::string directory(TrimBlanks(text));
  // An empty trimmed text becomes "/", " a/b" becomes "a/b/", and "x/" stays as it is.
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

std::string NormalizeClientCode(std::string_view text) { return std::string(TrimBlanks(text)); }

ApplyOutcome Apply(SettingsStore& store, OptionsDialogFields& fields, CurrentSettings& current) {
  // These checks see the raw text, so a field of blanks passes and is then stored trimmed: "" for
  // the client code and "/" for the directory.
  if (fields.clientCode.text.empty())
    return {ApplyOutcome::Result::MissingClientCode, std::string(kMissingClientCodeMessage)};
  if (fields.cgiDirectory.text.empty())
    return {ApplyOutcome::Result::MissingCgiDirectory, std::string(kMissingCgiDirectoryMessage)};

  const std::string directory = NormalizeCgiDirectory(fields.cgiDirectory.text);
  const std::string clientCode = NormalizeClientCode(fields.clientCode.text);
  // With the hosted cart ticked, LastCGIDir stores the hosted base URL, while the typed directory
  // still goes into the history.
  const std::string lastCgiDir = fields.hostedCart ? std::string(kHostedCgiBaseUrl) : directory;
  const std::string multiItem = std::to_string(fields.multiItemIndex);
  // The refill in the middle of Apply tests the client code stored before this Apply.
  const bool clientCodeStored = ClientCodeStored(store);
  HistoryWrites history(store);
  history.Add(kCgiDirsSection, directory);
  history.Add(kClientCodesSection, clientCode);
  history.Add(kCgiDirsSection, kCgiBin);
  history.Add(kCgiDirsSection, kScripts);
  std::vector<SettingWrite> writes;
  history.AppendTo(writes);
  writes.insert(writes.end(), {
      {kMainSection, kClientCodeKey.name, clientCode},
      {kMainSection, kLastCgiDirKey.name, lastCgiDir},
      {kMainSection, kMultiItemChoiceKey.name, multiItem},
      {kMainSection, kIncludeFormatKey.name, FlagText(fields.includeFormat)},
      {kMainSection, kTemplateFileKey.name, fields.templateFile},
      {kMainSection, kUseTemplateKey.name, FlagText(fields.useTemplate)},
      {kMainSection, kRetainItemKey.name, FlagText(fields.retainItem)},
      {kMainSection, kDisplayToolbarKey.name, FlagText(fields.displayToolbar)},
      {kMainSection, kShowPriceChangesKey.name, FlagText(fields.showPriceChanges)},
  });
  // History entries and main keys go to the store in one WriteSettings call; on refusal, Apply
  // returns before touching fields or current.
  if (StoreStatus saved = store.WriteSettings(kSettingsApplication, writes); !saved.ok())
    return {ApplyOutcome::Result::StoreFailed, saved.message};

  FillDropdowns(store, fields, clientCodeStored);
  // The texts show the normalized values, and the directory field shows the hosted URL when that
  // box is ticked.
  fields.clientCode.text = clientCode;
  fields.cgiDirectory.text = lastCgiDir;
  current.ClientCode = clientCode;
  current.LastCGIDir = lastCgiDir;
  current.MultiItemChoice = fields.multiItemIndex;
  current.IncludeFormat = fields.includeFormat ? 1 : 0;
  current.TemplateFile = fields.templateFile;
  current.UseTemplate = fields.useTemplate ? 1 : 0;
  current.RetainItem = fields.retainItem ? 1 : 0;
  current.DisplayToolbar = fields.displayToolbar ? 1 : 0;
  current.ShowPriceChanges = fields.showPriceChanges ? 1 : 0;
  // A default ApplyOutcome is Saved with an empty message.
  return {};
}

StoreStatus Deactivate(SettingsStore& store, OptionsDialogFields& fields) {
  HistoryWrites history(store);
  history.Add(kClientCodesSection, "Client");
  history.Add(kCgiDirsSection, kCgiBin);
  history.Add(kCgiDirsSection, kScripts);
  std::vector<SettingWrite> writes;
  history.AppendTo(writes);
  // The refill and the rereads below run even when this write fails; the write's status is
  // returned.
  StoreStatus written = store.WriteSettings(kSettingsApplication, writes);
  FillDropdowns(store, fields, ClientCodeStored(store));
  // Rereading overwrites any unapplied edits to these fields; with no client code stored, the
  // client text becomes the empty stored text.
  fields.cgiDirectory.text = ReadMainText(store, kLastCgiDirKey);
  fields.clientCode.text = ReadMainText(store, kClientCodeKey);
  fields.multiItemIndex = ReadMainFlag(store, kMultiItemChoiceKey);
  return written;
}

}  // namespace vendix
