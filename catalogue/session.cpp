#include "catalogue/session.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

#include "generate/form_options.h"
#include "generate/large_pages.h"
#include "generate/product_forms.h"
#include "generate/text_helpers.h"
#include "model/ascii_text.h"
#include "model/field_rules.h"
#include "model/option_value.h"
#include "model/product_checks.h"
#include "model/wizard_model.h"
#include "catalogue/json_writer.h"
#include "catalogue/session_reader.h"
#include "catalogue/stored_settings.h"

namespace vendix::catalogue {

namespace {

std::string Where(std::size_t product) { return "product " + std::to_string(product) + ": "; }

// Standard input and named pipes are read to their end; devices and folders are refused. Either
// way the text keeps room for the JSON parser past its end. A session's text, its parse and its
// products take about ten times its size, which a large session gets from a heap grown at once in
// large pages: reserved before the read when the size is known, so the text comes out of it too.
FileBytes ReadInput(const std::string& file, std::istream& in) {
  constexpr std::size_t kUse = 10;
  if (file != "-") {
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec) ReserveHeapInLargePages(kUse * size);
    return ReadFileBytes(file, true, kSessionTextRoom);
  }
  FileBytes result;
  result.bytes = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ReserveHeapInLargePages(kUse * result.bytes->size());
  result.bytes->reserve(result.bytes->size() + kSessionTextRoom);
  return result;
}

}  // namespace

void WriteSessionProduct(JsonWriter& json, const WizardFields& fields, std::string_view discount,
                         const OptionList& options) {
  json.BeginObject();
  for (const ProductFieldKey& key : kProductFieldKeys) json.Key(key.key).String(fields.*(key.field));
  json.Key("discount").String(discount);
  json.Key("options").BeginArray();
  for (const OptionTypeClass& option : options) {
    json.BeginObject();
    json.Key("name").String(option.OptionName).Key("type").String(option.OptionType);
    json.Key("value").String(option.OptionValue);
    json.EndObject();
  }
  json.EndArray().EndObject();
}

LoadedSession LoadSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                              const Environment& env) {
  LoadedSession loaded;
  loaded.file = file;
  FileBytes input = ReadInput(file, env.in);
  if (!input.bytes) {
    err << "vendix-form: cannot read the session file '" << file << "': " << input.error << "\n";
    loaded.status = kExitUsage;
    return loaded;
  }
  const std::string source = file == "-" ? std::string("stdin") : file;

  WizardModel& model = loaded.model;
  model.Load();
  model.presence = overrides.presence;
  model.intMaxOptions = overrides.maxOptions;
  // As if the products were made one after the other in the wizard; generated once at the end.
  // Each product goes into the model as soon as it is read.
  auto addProduct = [&model](ProductInput& product) {
    if (!model.colItems.empty()) model.NewItem();
    // The launch-wide fields stay; the product's own come from the file.
    for (const ProductFieldKey& key : kProductFieldKeys)
      model.fields.*(key.field) = std::move(product.fields.*(key.field));
    *model.colOptions = std::move(product.options);
    model.MakeItemObject(true);
    // The discount text is passed on as given, like the dialog's rows.
    if (!product.discount.empty()) model.presence.blnHasDiscount = true;
    model.CurrentItem->Discount = std::move(product.discount);
  };
  SessionRead read = ReadSessionBuffer(*input.bytes, err, addProduct, StoredOptionSets(env, err));
  if (!read.session) {
    err << "vendix-form: " << source << ": " << read.error << '\n';
    loaded.status = kExitUsage;
    return loaded;
  }
  loaded.session = std::move(*read.session);
  const SessionInput& session = loaded.session;
  model.fields.HideQty = overrides.hideQty || session.hideQty;
  model.fields.chkQtyDrop = overrides.qtyDrop || session.qtyDrop;
  // The frame target is launch-wide, typed before going to the code step: a new product empties
  // the field, so it is set once the products are in.
  model.fields.bwTarget = overrides.target.value_or(session.target);

  // Every product is checked as the wizard's editors would; all problems are reported at once.
  const std::vector<ProductProblem> problems = CheckProducts(model.colItems, env.numbers);
  for (const ProductProblem& problem : problems) err << "vendix-form: " << source << ": " << FormatProblem(problem) << '\n';
  if (!problems.empty()) loaded.status = kExitUsage;
  return loaded;
}

GenerateResult GenerateLoadedSession(LoadedSession& loaded, const SessionOverrides& overrides, std::ostream& err,
                                     const Environment& env) {
  GenerateResult result;
  const std::string& file = loaded.file;
  const SessionInput& session = loaded.session;
  WizardModel& model = loaded.model;

  // Flags override the file, the file overrides the store.
  CurrentSettings settings = LoadStoredSettings(env, err);
  if (session.clientCode) settings.ClientCode = *session.clientCode;
  if (session.cgiDir) settings.LastCGIDir = *session.cgiDir;
  if (session.multiItem) settings.MultiItemChoice = *session.multiItem ? 1 : 0;
  if (session.includeFormat) settings.IncludeFormat = *session.includeFormat ? 1 : 0;
  if (session.useTemplate) settings.UseTemplate = *session.useTemplate ? 1 : 0;
  if (session.showPriceChanges) settings.ShowPriceChanges = *session.showPriceChanges ? 1 : 0;
  if (session.templateFile) {
    std::filesystem::path path = *session.templateFile;
    if (!path.empty() && path.is_relative() && file != "-") path = std::filesystem::path(file).parent_path() / path;
    settings.TemplateFile = path.string();
  }
  if (overrides.clientCode) settings.ClientCode = *overrides.clientCode;
  if (overrides.cgiDir) settings.LastCGIDir = *overrides.cgiDir;
  if (overrides.includeFormat) settings.IncludeFormat = *overrides.includeFormat ? 1 : 0;
  if (overrides.multiItem) settings.MultiItemChoice = *overrides.multiItem ? 1 : 0;
  if (overrides.templateFile) {
    settings.UseTemplate = 1;
    settings.TemplateFile = *overrides.templateFile;
  }
  // With a template in use every product gets a form of its own.
  if (settings.UseTemplate == 1) settings.MultiItemChoice = 0;

  if (model.colItems.empty()) return result;
  if (settings.ClientCode.empty() && !session.clientCode && !overrides.clientCode) WarnNoClientCode(err);

  const FormOptions options = MakeFormOptions(settings, model.fields);
  result.html = options.multiItem ? MakeMultiItemForm(model.colItems, model.presence, model.intMaxOptions, options, env.money)
                                  : MakeSingleItemForm(model.colItems, options, env.money);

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
  for (std::size_t i = 0; i < model.colItems.size(); ++i) {
    if (options.multiItem && i > 0) break;  // the multi-item form checks its first product only
    if (!RequiredFieldMessage(*model.colItems[i]).empty()) {
      result.requiredFieldsBlank = true;
      err << "vendix-form: warning: " << Where(i + 1) << "required fields left blank\n";
    }
  }
  return result;
}

GenerateResult GenerateSessionFile(const std::string& file, const SessionOverrides& overrides, std::ostream& err,
                                   const Environment& env) {
  LoadedSession loaded = LoadSessionFile(file, overrides, err, env);
  if (loaded.status != kExitOk) {
    GenerateResult result;
    result.status = loaded.status;
    return result;
  }
  return GenerateLoadedSession(loaded, overrides, err, env);
}

}  // namespace vendix::catalogue
