/*
 * Turns a session file, or standard input when the name is "-", into product form HTML.
 * ReadSession parses the JSON strictly into a SessionInput; content errors are thrown as
 * InputError and become usage errors in GenerateSessionFile. The products are then made in a
 * WizardModel one after the other as in the wizard, and all of them are checked at once. Settings
 * are merged, with the store giving way to the file and the file to the overrides. Either a
 * multi-item or a single-item form is generated, with a template check or a required-field warning
 * at the end.
 */
#include "session.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "generate/form_options.h"
#include "generate/product_forms.h"
#include "generate/text_helpers.h"
#include "model/ascii_text.h"
#include "model/field_rules.h"
#include "model/option_value.h"
#include "model/product_checks.h"
#include "model/wizard_model.h"
#include "stored_settings.h"

namespace vendix::cli {

namespace {

using Json = nlohmann::ordered_json;

/// Thrown inside this file only: a message for the user about the session's content.
struct InputError {
  // The text printed after the source name, for example "invalid JSON: ...".
  std::string message;
};

// A product as the wizard's fields hold it; their initial contents are the defaults.
struct ProductInput {
  // Only the fields named in kProductFieldKeys are taken from the file; the rest keep their
  // defaults.
  WizardFields fields;
  // The discount text, passed on unparsed to the item's Discount.
  std::string discount;
  OptionList options;
};

struct SessionInput {
  // Unset optionals mean the file did not give the setting, so the stored value stays.
  std::optional<std::string> clientCode, cgiDir, templateFile;
  std::optional<bool> multiItem, includeFormat, useTemplate;
  std::string target;
  bool hideQty = false;
  bool qtyDrop = false;
  std::vector<ProductInput> products;
};

// Both common JSON libraries keep the last of two equal keys; a session with one is refused.
Json ParseStrict(const std::string& text) {
  // One list of keys per open object, innermost last. The same key in two products never clashes,
  // because each object has its own list.
  std::vector<std::vector<std::string>> keysByDepth;
  std::string duplicate;
  auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        keysByDepth.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        keysByDepth.pop_back();
        break;
      case Json::parse_event_t::key: {
        auto& keys = keysByDepth.back();
        const std::string key = parsed.get<std::string>();
        // Only the first duplicate is kept for the message, but parsing goes on to its end.
        if (std::find(keys.begin(), keys.end(), key) != keys.end() && duplicate.empty()) duplicate = key;
        keys.push_back(key);
        break;
      }
      default:
        break;
    }
    (void)depth;
    // Returning true keeps every value in the parsed result.
    return true;
  };
  Json json;
  try {
    json = Json::parse(text, callback);
  } catch (const Json::exception& e) {  // syntax errors, and numbers out of range
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
    if (const auto tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
    throw InputError{"invalid JSON: " + what};
  }
  // The duplicate is reported only after a parse without syntax errors.
  if (!duplicate.empty()) throw InputError{"the key \"" + duplicate + "\" is given twice in one object"};
  return json;
}

// Products are numbered from 1; for example, Where(2) gives "product 2: ".
std::string Where(std::size_t product) { return "product " + std::to_string(product) + ": "; }

std::string GetString(const Json& object, const char* key, const std::string& where) {
  // Callers pass the key they are iterating over, so `at` always finds it.
  const Json& value = object.at(key);
  if (!value.is_string()) throw InputError{where + "\"" + key + "\" must be a string"};
  return value.get<std::string>();
}

bool GetBool(const Json& object, const char* key, const std::string& where) {
  const Json& value = object.at(key);
  if (!value.is_boolean()) throw InputError{where + "\"" + key + "\" must be true or false"};
  return value.get<bool>();
}

// Each option takes only name, type and value. A missing one keeps the OptionTypeClass default,
// and any other key is an error, unlike the warning for unknown product keys.
void ReadOptions(const Json& list, ProductInput& product, const std::string& where) {
  if (!list.is_array()) throw InputError{where + "\"options\" must be a list"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string at = where + "option " + std::to_string(i + 1) + ": ";
    if (!entry.is_object()) throw InputError{at + "must be an object with \"name\", \"type\" and \"value\""};
    OptionTypeClass option;
    for (const auto& [key, value] : entry.items()) {
      if (key == "name") option.OptionName = GetString(entry, "name", at);
      else if (key == "type") option.OptionType = GetString(entry, "type", at);
      else if (key == "value") option.OptionValue = GetString(entry, "value", at);
      else throw InputError{at + "unknown key \"" + key + "\""};
    }
    product.options.push_back(std::move(option));
  }
}

// Accepts "options", "discount" and any key of kProductFieldKeys. Any other key draws a warning
// and is ignored.
ProductInput ReadProduct(const Json& object, std::size_t number, std::ostream& err) {
  const std::string where = Where(number);
  if (!object.is_object()) throw InputError{where + "must be an object"};
  ProductInput product;
  for (const auto& [key, value] : object.items()) {
    if (key == "options") {
      ReadOptions(value, product, where);
      continue;
    }
    if (key == "discount") {
      product.discount = GetString(object, "discount", where);
      continue;
    }
    const auto field = std::find_if(std::begin(kProductFieldKeys), std::end(kProductFieldKeys),
                                    [&name = key](const ProductFieldKey& f) { return name == f.key; });
    if (field == std::end(kProductFieldKeys)) {
      err << "vendix-form: warning: " << where << "unknown key \"" << key << "\" ignored\n";
      continue;
    }
    // Assigns through the member pointer that kProductFieldKeys gives for this key.
    product.fields.*(field->field) = GetString(object, field->key, where);
  }
  return product;
}

SessionInput ReadSession(const std::string& text, std::ostream& err) {
  const Json json = ParseStrict(text);
  if (!json.is_object()) throw InputError{"the session must be a JSON object"};
  SessionInput session;
  for (const auto& [key, value] : json.items()) {
    if (key == "settings") {
      if (!value.is_object()) throw InputError{"\"settings\" must be an object"};
      const std::string where = "settings: ";
      for (const auto& [skey, svalue] : value.items()) {
        if (skey == "clientCode") session.clientCode = GetString(value, "clientCode", where);
        else if (skey == "cgiDir") session.cgiDir = GetString(value, "cgiDir", where);
        else if (skey == "templateFile") session.templateFile = GetString(value, "templateFile", where);
        else if (skey == "multiItem") session.multiItem = GetBool(value, "multiItem", where);
        else if (skey == "includeFormat") session.includeFormat = GetBool(value, "includeFormat", where);
        else if (skey == "useTemplate") session.useTemplate = GetBool(value, "useTemplate", where);
        else err << "vendix-form: warning: settings: unknown key \"" << skey << "\" ignored\n";
      }
    } else if (key == "target") {
      // Top-level values take an empty prefix in their messages.
      session.target = GetString(json, "target", "");
    } else if (key == "hideQty") {
      session.hideQty = GetBool(json, "hideQty", "");
    } else if (key == "qtyDrop") {
      session.qtyDrop = GetBool(json, "qtyDrop", "");
    } else if (key == "products") {
      if (!value.is_array()) throw InputError{"\"products\" must be a list"};
      // Products keep the file's order and are numbered from 1 in messages.
      for (std::size_t i = 0; i < value.size(); ++i) session.products.push_back(ReadProduct(value[i], i + 1, err));
    } else if (key != "formRead" && key != "multiItem" && key != "lastItem") {  // what `read` adds
      err << "vendix-form: warning: unknown key \"" << key << "\" ignored\n";
    }
  }
  return session;
}

// Standard input and named pipes are read to their end; devices and folders are refused.
FileBytes ReadInput(const std::string& file, std::istream& in) {
  // Any name other than "-" is read as a file.
  if (file != "-") return ReadFileBytes(file, true);
  FileBytes result;
  // Standard input is read to its end into one string.
  result.bytes = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace

GenerateResult GenerateSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                                   const Environment& env) {
  GenerateResult result;
  // For "-", the session comes from the Environment's input stream, not from std::cin directly.
  const FileBytes input = ReadInput(file, env.in);
  const std::optional<std::string>& text = input.bytes;
  if (!text) {
    err << "vendix-form: cannot read the session file '" << file << "': " << input.error << "\n";
    result.status = kExitUsage;
    return result;
  }
  // Messages name standard input as "stdin".
  const std::string source = file == "-" ? std::string("stdin") : file;
  SessionInput session;
  try {
    session = ReadSession(*text, err);
  } catch (const InputError& e) {
    err << "vendix-form: " << source << ": " << e.message << '\n';
    result.status = kExitUsage;
    return result;
  }

  WizardModel model;
  model.Load();
  // Presence and the option count come from the overrides, so a default SessionOverrides leaves
  // them at their defaults.
  model.presence = overrides.presence;
  model.intMaxOptions = overrides.maxOptions;
  // Either the overrides or the file can turn on a hidden quantity or a drop-down; neither can
  // turn them off.
  model.fields.HideQty = overrides.hideQty || session.hideQty;
  model.fields.chkQtyDrop = overrides.qtyDrop || session.qtyDrop;
  // As if the products were made one after the other in the wizard; generated once at the end.
  for (std::size_t i = 0; i < session.products.size(); ++i) {
    const ProductInput& product = session.products[i];
    // Every product after the first starts a new item, as the wizard's new-item step does.
    if (i > 0) model.NewItem();
    // The launch-wide fields stay; the product's own come from the file.
    for (const ProductFieldKey& key : kProductFieldKeys) model.fields.*(key.field) = product.fields.*(key.field);
    *model.colOptions = product.options;
    // Makes the item from the current fields and options; the Discount assignment that follows
    // goes to the item made here.
    model.MakeItemObject(true);
    // The discount text is passed on as given, like the dialog's rows.
    model.CurrentItem->Discount = product.discount;
    // One discounted product is enough to mark the whole launch as having discounts.
    if (!product.discount.empty()) model.presence.blnHasDiscount = true;
  }
  // The frame target is launch-wide, typed before going to the code step: a new product empties
  // the field, so it is set once the products are in.
  model.fields.bwTarget = overrides.target.value_or(session.target);

  // Every product is checked as the wizard's editors would; all problems are reported at once.
  const std::vector<ProductProblem> problems = CheckProducts(model.colItems, env.numbers);
  for (const ProductProblem& problem : problems) err << "vendix-form: " << source << ": " << FormatProblem(problem) << '\n';
  if (!problems.empty()) {
    result.status = kExitUsage;
    return result;
  }

  // Flags override the file, the file overrides the store.
  CurrentSettings settings = LoadStoredSettings(env, err);
  // The file's values come first; the overrides after them replace them.
  if (session.clientCode) settings.ClientCode = *session.clientCode;
  if (session.cgiDir) settings.LastCGIDir = *session.cgiDir;
  // The stored settings keep flags as 1 or 0.
  if (session.multiItem) settings.MultiItemChoice = *session.multiItem ? 1 : 0;
  if (session.includeFormat) settings.IncludeFormat = *session.includeFormat ? 1 : 0;
  if (session.useTemplate) settings.UseTemplate = *session.useTemplate ? 1 : 0;
  if (session.templateFile) {
    std::filesystem::path path = *session.templateFile;
    // A relative template path is taken from the session file's folder. For example, "t.html" in
    // "shop/s.json" gives "shop/t.html". A session from stdin keeps the path as given.
    if (!path.empty() && path.is_relative() && file != "-") path = std::filesystem::path(file).parent_path() / path;
    settings.TemplateFile = path.string();
  }
  if (overrides.clientCode) settings.ClientCode = *overrides.clientCode;
  if (overrides.cgiDir) settings.LastCGIDir = *overrides.cgiDir;
  if (overrides.includeFormat) settings.IncludeFormat = *overrides.includeFormat ? 1 : 0;
  if (overrides.multiItem) settings.MultiItemChoice = *overrides.multiItem ? 1 : 0;
  // A template given as an override also turns templates on.
  if (overrides.templateFile) {
    settings.UseTemplate = 1;
    settings.TemplateFile = *overrides.templateFile;
  }
  // With a template in use every product gets a form of its own.
  if (settings.UseTemplate == 1) settings.MultiItemChoice = 0;

  // A session with no products gives empty HTML and status 0, after its checks and settings.
  if (session.products.empty()) return result;
  // The warning is given only when no source, stored, file or override, supplies a client code.
  if (settings.ClientCode.empty() && !session.clientCode && !overrides.clientCode) WarnNoClientCode(err);

  // Combines the merged settings with the launch-wide fields, such as the frame target and the
  // quantity shape.
  const FormOptions options = MakeFormOptions(settings, model.fields);
  // Picks the form maker by the merged multi-item choice.
  result.html = options.multiItem ? MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, env.money)
                                  : MakeSingleItemForm(model.colItems, options, env.money);

  // With a template in use, an unreadable file gives status 1 and keeps the HTML. A file in an
  // unread encoding gives status 2 and clears the HTML. Either way the required-field check below
  // is skipped.
  if (options.useTemplate) {
    const std::optional<std::string> bytes =
        FileExists(settings.TemplateFile) ? ReadWholeFile(settings.TemplateFile) : std::nullopt;
    std::string unsupported;
    if (!bytes) {
      err << "vendix-form: the template file '" << settings.TemplateFile << "' cannot be read\n";
      result.status = kExitFailure;
    } else if (!DecodeTemplateText(*bytes, &unsupported)) {
      // No guessing at an encoding this program does not read: nothing is written.
      err << "vendix-form: the template file '" << settings.TemplateFile << "' is encoded in " << unsupported
          << ", which is not UTF-8 or Windows-1252\n";
      result.status = kExitUsage;
      result.html.clear();
    }
    return result;
  }
  // Blank required fields give only a warning and `requiredFieldsBlank`; the status stays 0.
  for (std::size_t i = 0; i < model.colItems.size(); ++i) {
    if (options.multiItem && i > 0) break;  // the multi-item form checks its first product only
    if (!RequiredFieldMessage(*model.colItems[i]).empty()) {
      result.requiredFieldsBlank = true;
      err << "vendix-form: warning: " << Where(i + 1) << "required fields left blank\n";
    }
  }
  return result;
}

}  // namespace vendix::cli
