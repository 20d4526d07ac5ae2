/*
 * Runs the config subcommand over a SettingsStore opened on env.settingsFile. With no arguments it
 * lists the main section, with a key it prints one value, and with a key and a value it writes
 * that value. ClientCode and LastCGIDir are normalized and added to their history lists in the
 * same WriteSettings call as the value, while other keys pass IsValidSetting first. Store warnings
 * go to err as they arise.
 */
#include <ostream>
#include <sstream>

#include "commands.h"
#include "model/ascii_text.h"
#include "settings/history_list.h"
#include "settings/options_logic.h"
#include "settings/posix_store_io.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace vendix::cli {

namespace {

constexpr const char* kConfigUsage =
    "Usage: vendix-form config [KEY [VALUE]]\n"
    "Lists, prints or sets the wizard's settings (the [HTMLFormWizard] section of the settings file).\n"
    "\n"
    "  config             list the stored settings as KEY=VALUE lines, in the file's order;\n"
    "                     \\\\ \\n \\r \\t \\xHH stand for a backslash, control bytes and bytes\n"
    "                     that are not UTF-8, \\x20 for a blank at either end\n"
    "  config KEY         print KEY's value as it is (its default when it is not stored)\n"
    "  config KEY VALUE   store VALUE; ClientCode is trimmed of blanks and LastCGIDir is trimmed\n"
    "                     and ends with \"/\", and both join their history lists as Apply does\n"
    "\n"
    "Keys (ignoring case): ClientCode, LastCGIDir, MultiItemChoice (0 one item per form, 1\n"
    "multiple items per form), IncludeFormat, UseTemplate, RetainItem, DisplayToolbar,\n"
    "ShowPriceChanges (each 0 or 1), TemplateFile, FirstLoad (\"True\" runs the first-run setup again), Left and Top (the\n"
    "wizard window's position in twips). \"--\" ends the options, for values that start with \"-\".\n"
    "Exit status: 0 success, 1 failure, 2 bad input or usage.\n";

// Always returns the usage status, so every refusal here counts as bad input.
int Refuse(std::ostream& err, const std::string& why) {
  err << "vendix-form config: " << why << "\n";
  return kExitUsage;
}

// A BadInput status becomes the usage status, and any other failure becomes failure.
int Report(std::ostream& err, const StoreStatus& status) {
  if (status.ok()) return kExitOk;
  err << "vendix-form config: " << status.message << "\n";
  return status.code == StoreStatus::Code::BadInput ? kExitUsage : kExitFailure;
}

// A known key prints its stored value or its default through ReadMainText. Otherwise the first
// entry matching case-insensitively is printed.
int PrintValue(SettingsStore& store, const std::string& name, std::ostream& out, std::ostream& err) {
  if (const SettingKey* key = FindMainKey(name)) {
    out << ReadMainText(store, *key) << "\n";
    return kExitOk;
  }
  // A key the wizard does not know may still be in the file.
  for (const SettingEntry& entry : store.ListSection(kSettingsApplication, kMainSection)) {
    if (IEquals(entry.key, name)) {
      out << entry.value << "\n";
      return kExitOk;
    }
  }
  return Refuse(err, "unknown key '" + name + "' (see 'vendix-form config --help')");
}

int WriteValue(SettingsStore& store, const SettingKey& key, const std::string& value, std::ostream& err) {
  const std::string name(key.name);
  const bool isClientCode = key.name == kClientCodeKey.name;
  if (isClientCode || key.name == kLastCgiDirKey.name) {
    // The check runs before normalizing, so a value of blanks only is refused rather than stored
    // empty.
    if (TrimBlanks(value).empty()) return Refuse(err, name + " cannot be empty");
    const std::string stored = isClientCode ? NormalizeClientCode(value) : NormalizeCgiDirectory(value);
    // As the options dialog's Apply: a spelling that differs only in case gets an entry of its own.
    HistoryWrites history(store);
    history.Add(isClientCode ? kClientCodesSection : kCgiDirsSection, stored);
    std::vector<SettingWrite> writes;
    history.AppendTo(writes);
    // The main value follows the history entries in one write.
    writes.push_back({kMainSection, key.name, stored});
    return Report(err, store.WriteSettings(kSettingsApplication, writes));
  }
  if (!IsValidSetting(key, value))
    return Refuse(err, name + (key.kind == SettingKind::Flag ? " must be 0 or 1" : " must be a number"));
  return Report(err, WriteMain(store, key, value));
}

}  // namespace

int RunConfig(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  Args positionals;
  bool onlyPositionals = false;
  for (const std::string& arg : args) {
    // --help wins wherever it stands before "--", even after a key.
    if (!onlyPositionals && (arg == "--help" || arg == "-h")) {
      out << kConfigUsage;
      return kExitOk;
    }
    if (!onlyPositionals && arg == "--") {
      onlyPositionals = true;
    } else if (!onlyPositionals && arg.rfind("--", 0) == 0) {
      err << "vendix-form config: unknown option " << arg << "\n" << kConfigUsage;
      return kExitUsage;
    } else {
      positionals.push_back(arg);
    }
  }
  if (positionals.size() > 2) {
    err << "vendix-form config: too many arguments\n" << kConfigUsage;
    return kExitUsage;
  }
  // Without a settings file there is nothing to read or write, so this is a failure, not a usage
  // error.
  if (env.settingsFile.empty()) {
    err << "vendix-form config: no settings file is known\n";
    return kExitFailure;
  }

  bool unreadable = false;
  PosixStoreServices io;
  SettingsStore store(env.settingsFile, std::string(kSettingsApplication), io.services(),
                      [&](const SettingsWarning& warning) {
                        // The |= keeps the flag set once any warning has been Unreadable.
                        unreadable |= warning.kind == SettingsWarning::Kind::Unreadable;
                        err << "vendix-form: warning: " << FormatWarning(warning) << "\n";
                      });
  if (positionals.size() == 2) {
    // A write needs a key the wizard knows. Unknown keys can only be printed.
    const SettingKey* key = FindMainKey(positionals[0]);
    if (!key) return Refuse(err, "unknown key '" + positionals[0] + "' (see 'vendix-form config --help')");
    return WriteValue(store, *key, positionals[1], err);
  }
  // Nothing is printed from a file that could not be read.
  std::ostringstream text;
  // PrintValue writes into the buffer, but its message for an unknown key still goes straight to
  // err.
  int status = kExitOk;
  if (positionals.empty()) {
    for (const SettingEntry& entry : store.ListSection(kSettingsApplication, kMainSection))
      text << ini::EscapeKey(entry.key) << "=" << ini::EscapeValue(entry.value) << "\n";
  } else {
    status = PrintValue(store, positionals[0], text, err);
  }
  // The warnings have already reached err, and the buffered listing is dropped.
  if (unreadable) return kExitFailure;
  out << text.str();
  return status;
}

}  // namespace vendix::cli
