#pragma once
// Where the wizard keeps each setting, and the one table of keys with their defaults.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/store_status.h"

namespace vendix {

class SettingsStore;

inline constexpr std::string_view kSettingsApplication = "Vendix";
inline constexpr std::string_view kMainSection = "HTMLFormWizard";
inline constexpr std::string_view kClientCodesSection = "HTMLFormWizard\\ClientCodes";
inline constexpr std::string_view kCgiDirsSection = "HTMLFormWizard\\CGIDirs";

/// What a key's text holds; numbers that do not parse, or lie outside the range, read as the default.
enum class SettingKind {
  Text,
  Flag,    // "0" or "1": a check state, or the list index of the multi-item choice
  Single,  // decimal text of a single-precision number (twips)
};

struct SettingKey {
  std::string_view name;
  std::string_view defaultValue;
  SettingKind kind;
};

inline constexpr SettingKey kClientCodeKey{"ClientCode", "", SettingKind::Text};
inline constexpr SettingKey kLastCgiDirKey{"LastCGIDir", "/cgi-bin/", SettingKind::Text};
inline constexpr SettingKey kMultiItemChoiceKey{"MultiItemChoice", "0", SettingKind::Flag};
inline constexpr SettingKey kIncludeFormatKey{"IncludeFormat", "1", SettingKind::Flag};
inline constexpr SettingKey kUseTemplateKey{"UseTemplate", "0", SettingKind::Flag};
inline constexpr SettingKey kTemplateFileKey{"TemplateFile", "", SettingKind::Text};
inline constexpr SettingKey kRetainItemKey{"RetainItem", "0", SettingKind::Flag};
inline constexpr SettingKey kDisplayToolbarKey{"DisplayToolbar", "0", SettingKind::Flag};
inline constexpr SettingKey kShowPriceChangesKey{"ShowPriceChanges", "0", SettingKind::Flag};
inline constexpr SettingKey kFirstLoadKey{"FirstLoad", "True", SettingKind::Text};
inline constexpr SettingKey kLeftKey{"Left", "0", SettingKind::Single};
inline constexpr SettingKey kTopKey{"Top", "20", SettingKind::Single};

/// Every key of the main section.
inline constexpr std::array kMainKeys{kClientCodeKey,  kLastCgiDirKey,  kMultiItemChoiceKey, kIncludeFormatKey,
                                      kUseTemplateKey, kTemplateFileKey, kRetainItemKey,     kDisplayToolbarKey,
                                      kShowPriceChangesKey, kFirstLoadKey, kLeftKey,        kTopKey};

/// The main-section key named `name` ignoring ASCII case; null when there is none.
const SettingKey* FindMainKey(std::string_view name);

/// "0" or "1" with blanks around; nullopt for anything else.
std::optional<int> ParseFlag(std::string_view text);
/// A finite decimal number with blanks around; nullopt for anything else.
std::optional<float> ParseSingle(std::string_view text);
/// The shortest decimal text that reads back as `value`, without an exponent.
std::string FormatSingle(float value);
/// Whether `text` is something `key` can hold.
bool IsValidSetting(const SettingKey& key, std::string_view text);

/// The main-section value of `key`, its default when absent.
std::string ReadMainText(SettingsStore& store, const SettingKey& key);
/// A Flag key as a number; its default when it holds anything else.
int ReadMainFlag(SettingsStore& store, const SettingKey& key);
/// A Single key as a number; its default when it holds anything else.
float ReadMainSingle(SettingsStore& store, const SettingKey& key);
StoreStatus WriteMain(SettingsStore& store, const SettingKey& key, std::string_view value);

}  // namespace vendix
