#include "catalogue/session_reader.h"

#include <algorithm>
#include <ostream>
#include <simdjson.h>

#include "generate/large_pages.h"
#include "catalogue/json_syntax_check.h"
#include "catalogue/session.h"

static_assert(vendix::catalogue::kSessionTextRoom >= simdjson::SIMDJSON_PADDING);

namespace vendix::catalogue {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

/// Thrown inside this file only: a message for the user about the session's content.
struct InputError {
  std::string message;
};

enum class Kind { String, Bool, Number, Null, Object, Array };

Kind KindOf(element value) {
  switch (value.type()) {
    case element_type::OBJECT: return Kind::Object;
    case element_type::ARRAY: return Kind::Array;
    case element_type::STRING: return Kind::String;
    case element_type::BOOL: return Kind::Bool;
    case element_type::NULL_VALUE: return Kind::Null;
    default: return Kind::Number;
  }
}

// By value: a range-for over `get_array().value_unsafe()` would hold a reference into a temporary.
simdjson::dom::array ArrayOf(element value) { return value.get_array().value_unsafe(); }
simdjson::dom::object ObjectOf(element value) { return value.get_object().value_unsafe(); }

std::string Where(std::size_t product) { return "product " + std::to_string(product) + ": "; }

// The message is only made when it is needed: this runs for every value of the file.
template <typename Message>
void Expect(element value, Kind wanted, Message&& message) {
  if (KindOf(value) != wanted) throw InputError{message()};
}

std::string WizardFields::*ProductField(std::string_view key) {
  for (const ProductFieldKey& field : kProductFieldKeys)
    if (key == field.key) return field.field;
  return nullptr;
}

// Walks the parsed document in file order, checking each value where it stands. The parser keeps
// both of two equal keys, as do the common JSON libraries in their own way by keeping the last;
// a session with one is refused, at any depth.
class SessionWalk {
 public:
  SessionWalk(SessionInput& session, std::ostream& err, const std::function<void(ProductInput&)>& onProduct,
              const OptionSetLookup& sets)
      : session_(session), err_(err), onProduct_(onProduct), sets_(sets) {}

  void Root(element root) {
    if (KindOf(root) != Kind::Object) throw InputError{"the session must be a JSON object"};
    ForEachField(root, [&](std::string_view key, element value) {
      if (key == "settings") {
        Expect(value, Kind::Object, [] { return std::string("\"settings\" must be an object"); });
        Settings(value);
      } else if (key == "products") {
        Expect(value, Kind::Array, [] { return std::string("\"products\" must be a list"); });
        for (element product : ArrayOf(value)) Product(product);
      } else if (key == "target") {
        Expect(value, Kind::String, [] { return std::string("\"target\" must be a string"); });
        session_.target = value.get_string().value_unsafe();
      } else if (key == "hideQty" || key == "qtyDrop") {
        Expect(value, Kind::Bool, [&] { return "\"" + std::string(key) + "\" must be true or false"; });
        (key == "hideQty" ? session_.hideQty : session_.qtyDrop) = value.get_bool().value_unsafe();
      } else {
        // The last three are what `read` adds.
        if (key != "formRead" && key != "multiItem" && key != "lastItem")
          err_ << "vendix-form: warning: unknown key \"" << key << "\" ignored\n";
        Skip(value);
      }
    });
  }

 private:
  // Calls `visit` for each key and value of `object` in order, once the key is known to be new.
  template <typename Visit>
  void ForEachField(element object, Visit&& visit) {
    const std::size_t firstKey = keys_.size();
    for (const simdjson::dom::key_value_pair field : ObjectOf(object)) {
      if (std::find(keys_.begin() + static_cast<std::ptrdiff_t>(firstKey), keys_.end(), field.key) != keys_.end())
        throw InputError{"the key \"" + std::string(field.key) + "\" is given twice in one object"};
      keys_.push_back(field.key);
      visit(field.key, field.value);
    }
    keys_.resize(firstKey);
  }

  // A value nothing is read from: only its objects' keys are checked.
  void Skip(element value) {
    if (value.is_object()) ForEachField(value, [&](std::string_view, element inner) { Skip(inner); });
    else if (value.is_array())
      for (element inner : ArrayOf(value)) Skip(inner);
  }

  void Settings(element settings) {
    ForEachField(settings, [&](std::string_view key, element value) {
      std::optional<std::string>* text = key == "clientCode"     ? &session_.clientCode
                                         : key == "cgiDir"       ? &session_.cgiDir
                                         : key == "templateFile" ? &session_.templateFile
                                                                 : nullptr;
      std::optional<bool>* flag = key == "multiItem"       ? &session_.multiItem
                                  : key == "includeFormat" ? &session_.includeFormat
                                  : key == "useTemplate"   ? &session_.useTemplate
                                  : key == "showPriceChanges" ? &session_.showPriceChanges
                                                           : nullptr;
      if (text) {
        Expect(value, Kind::String, [&] { return "settings: \"" + std::string(key) + "\" must be a string"; });
        *text = std::string(value.get_string().value_unsafe());
      } else if (flag) {
        Expect(value, Kind::Bool, [&] { return "settings: \"" + std::string(key) + "\" must be true or false"; });
        *flag = value.get_bool().value_unsafe();
      } else {
        err_ << "vendix-form: warning: settings: unknown key \"" << key << "\" ignored\n";
        Skip(value);
      }
    });
  }

  // Strings are copied out of the parser's buffer, each allocated once at its own size.
  void Product(element value) {
    ++session_.productCount;
    product_ = ProductInput();
    Expect(value, Kind::Object, [&] { return Where(session_.productCount) + "must be an object"; });
    ForEachField(value, [&](std::string_view key, element field) {
      if (key == "options") {
        Expect(field, Kind::Array, [&] { return Where(session_.productCount) + "\"options\" must be a list"; });
        const simdjson::dom::array options = ArrayOf(field);
        product_.options.reserve(options.size());  // a catalogue keeps every product: no spare room
        for (element option : options) Option(option);
      } else if (const auto member = key == "discount" ? &ProductInput::discount : nullptr;
                 member || ProductField(key)) {
        Expect(field, Kind::String,
               [&] { return Where(session_.productCount) + "\"" + std::string(key) + "\" must be a string"; });
        std::string& target = member ? product_.*member : product_.fields.*ProductField(key);
        target = field.get_string().value_unsafe();
      } else {
        err_ << "vendix-form: warning: " << Where(session_.productCount) << "unknown key \"" << key
             << "\" ignored\n";
        Skip(field);
      }
    });
    onProduct_(product_);
  }

  std::string OptionWhere() const {
    return Where(session_.productCount) + "option " + std::to_string(product_.options.size()) + ": ";
  }

  void Option(element value) {
    OptionTypeClass& option = product_.options.emplace_back();
    Expect(value, Kind::Object,
           [&] { return OptionWhere() + "must be an object with \"name\", \"type\" and \"value\", or \"set\""; });
    std::optional<std::string_view> set;
    bool own = false;  // a name, type or value of its own
    ForEachField(value, [&](std::string_view key, element field) {
      std::string* text = key == "name"    ? &option.OptionName
                          : key == "type"  ? &option.OptionType
                          : key == "value" ? &option.OptionValue
                                           : nullptr;
      if (!text && key != "set") throw InputError{OptionWhere() + "unknown key \"" + std::string(key) + "\""};
      Expect(field, Kind::String, [&] { return OptionWhere() + "\"" + std::string(key) + "\" must be a string"; });
      if (text) *text = field.get_string().value_unsafe();
      else set = field.get_string().value_unsafe();
      own = own || text;
    });
    if (!set) return;
    if (own) throw InputError{OptionWhere() + "an option with \"set\" has no \"name\", \"type\" or \"value\""};
    std::optional<OptionTypeClass> saved = sets_ ? sets_(*set) : std::nullopt;
    if (!saved) throw InputError{OptionWhere() + "unknown option set \"" + std::string(*set) + "\""};
    option = std::move(*saved);
  }

  SessionInput& session_;
  std::ostream& err_;
  const std::function<void(ProductInput&)>& onProduct_;
  const OptionSetLookup& sets_;
  ProductInput product_;  // the one being read
  std::vector<std::string_view> keys_;  // of every object being walked, outermost first
};

// Why the parser refused `text`, with the line and column where the reading order first meets it.
std::string ParseFault(std::string_view text, simdjson::error_code error) {
  const JsonSyntaxCheck check = CheckJsonSyntax(text);
  if (!check.fault.empty()) return "invalid JSON: " + check.fault;
  if (error == simdjson::DEPTH_ERROR) return "invalid JSON: lists and objects nested too deeply";
  return std::string("invalid JSON: ") + simdjson::error_message(error);
}

// The parser reads whole blocks: the padding past the text must be there, and is zeroed so that
// no byte it reads is undefined.
void KeepRoom(std::string& text) {
  const std::size_t size = text.size();
  text.resize(size + simdjson::SIMDJSON_PADDING);
  text.resize(size);
}

// The parser's buffers hold about 14 bytes per byte of JSON, of which a large session touches
// megabytes: in large pages that takes a few traps instead of thousands (see large_pages.h).
simdjson::error_code AllocateInLargePages(simdjson::dom::parser& parser, std::size_t size) {
  if (const simdjson::error_code error = parser.allocate(size)) return error;
  // The document's tape and strings are otherwise allocated by the parse itself, past the hint.
  if (const simdjson::error_code error = parser.doc.allocate(size)) return error;
  PreferLargePages(reinterpret_cast<char*>(parser.doc.tape.get()), size * sizeof(std::uint64_t));
  PreferLargePages(reinterpret_cast<char*>(parser.doc.string_buf.get()), 5 * size / 3);
  PreferLargePages(reinterpret_cast<char*>(parser.implementation->structural_indexes.get()), size * sizeof(std::uint32_t));
  return simdjson::SUCCESS;
}

}  // namespace

SessionRead ReadSessionBuffer(std::string& text, std::ostream& err,
                              const std::function<void(ProductInput&)>& onProduct, const OptionSetLookup& sets) {
  SessionRead result;
  KeepRoom(text);
  std::string_view json = text;
  // A byte order mark is no part of the JSON; the parser would refuse it.
  if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);

  simdjson::dom::parser parser;
  simdjson::dom::element root;
  simdjson::error_code error = AllocateInLargePages(parser, json.size());
  if (!error) error = parser.parse(json.data(), json.size(), false).get(root);
  std::string masked;
  if (error == simdjson::NUMBER_ERROR) {
    // Integers past 64 bits are valid JSON the parser cannot hold; their values are never used,
    // so they are read as 0, padded with blanks to keep every position.
    const JsonSyntaxCheck check = CheckJsonSyntax(text);
    if (check.fault.empty() && !check.wideIntegers.empty()) {
      masked = text;
      for (const auto& [at, length] : check.wideIntegers) {
        masked.replace(at, length, length, ' ');
        masked[at] = '0';
      }
      KeepRoom(masked);
      json = std::string_view(masked).substr(text.size() - json.size());
      error = parser.parse(json.data(), json.size(), false).get(root);
    }
  }
  if (error) {
    result.error = ParseFault(text, error);
    return result;
  }

  SessionInput session;
  try {
    SessionWalk(session, err, onProduct, sets).Root(root);
  } catch (const InputError& e) {
    result.error = e.message;
    return result;
  }
  result.session = std::move(session);
  return result;
}

SessionRead ReadSessionText(std::string_view text, std::ostream& err,
                            const std::function<void(ProductInput&)>& onProduct, const OptionSetLookup& sets) {
  std::string copy;
  copy.reserve(text.size() + kSessionTextRoom);
  copy = text;
  return ReadSessionBuffer(copy, err, onProduct, sets);
}

}  // namespace vendix::catalogue
