#include "session_reader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "session.h"

namespace vendix::cli {

namespace {

using Json = nlohmann::json;

/// Thrown inside this file only: a message for the user about the session's content.
struct InputError {
  std::string message;
};

enum class Kind { String, Bool, Number, Null, Object, Array };

// Where a value lands. The parser's events arrive in document order, so a small stack of frames
// says which object or list the next value belongs to.
enum class Frame { Root, Settings, Products, Product, Options, Option, Skipped };

struct Level {
  Frame frame;
  std::size_t firstKey = 0;  // where this object's keys begin in the handler's key stack
  std::string key;           // the key whose value comes next
};

std::string Where(std::size_t product) { return "product " + std::to_string(product) + ": "; }

// Both common JSON libraries keep the last of two equal keys; here the events are seen one by
// one, so a session with one is refused as it is found.
class SessionHandler final : public nlohmann::json_sax<Json> {
 public:
  SessionHandler(SessionInput& session, std::ostream& err, const std::function<void(ProductInput&)>& onProduct)
      : session_(session), err_(err), onProduct_(onProduct) {}

  bool null() override { return Scalar(Kind::Null); }
  bool boolean(bool value) override { return Scalar(Kind::Bool, nullptr, value); }
  bool number_integer(number_integer_t) override { return Scalar(Kind::Number); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(Kind::Number); }
  bool number_float(number_float_t value, const string_t& text) override {
    if (!std::isfinite(value)) throw InputError{"invalid JSON: number overflow parsing '" + text + "'"};
    return Scalar(Kind::Number);
  }
  bool string(string_t& value) override { return Scalar(Kind::String, &value); }
  bool binary(binary_t&) override { return Scalar(Kind::Null); }

  bool start_object(std::size_t) override {
    const Frame frame = Open(Kind::Object);
    levels_.push_back({frame, keys_.size(), {}});
    return true;
  }
  bool key(string_t& key) override {
    Level& level = levels_.back();
    if (std::find(keys_.begin() + static_cast<std::ptrdiff_t>(level.firstKey), keys_.end(), key) != keys_.end())
      throw InputError{"the key \"" + key + "\" is given twice in one object"};
    keys_.push_back(key);
    level.key = key;
    Announce(level);
    return true;
  }
  bool end_object() override {
    keys_.resize(levels_.back().firstKey);
    const bool product = levels_.back().frame == Frame::Product;
    levels_.pop_back();
    if (product) {
      // A catalogue keeps every product: no room for options never added.
      product_.options.shrink_to_fit();
      onProduct_(product_);
    }
    return true;
  }
  bool start_array(std::size_t) override {
    const Frame frame = Open(Kind::Array);
    levels_.push_back({frame, keys_.size(), {}});
    return true;
  }
  bool end_array() override {
    levels_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without the tag.
    if (const auto tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
    throw InputError{"invalid JSON: " + what};
  }

 private:
  // Unknown keys are told as they are met; the option's own keys are all known.
  void Announce(const Level& level) {
    const std::string& key = level.key;
    switch (level.frame) {
      case Frame::Root:
        if (key != "settings" && key != "target" && key != "hideQty" && key != "qtyDrop" && key != "products" &&
            key != "formRead" && key != "multiItem" && key != "lastItem")  // the last three are what `read` adds
          err_ << "vendix-form: warning: unknown key \"" << key << "\" ignored\n";
        break;
      case Frame::Settings:
        if (key != "clientCode" && key != "cgiDir" && key != "templateFile" && key != "multiItem" &&
            key != "includeFormat" && key != "useTemplate")
          err_ << "vendix-form: warning: settings: unknown key \"" << key << "\" ignored\n";
        break;
      case Frame::Product:
        if (key != "options" && key != "discount" && !ProductField(key))
          err_ << "vendix-form: warning: " << Where(session_.productCount) << "unknown key \"" << key
               << "\" ignored\n";
        break;
      case Frame::Option:
        if (key != "name" && key != "type" && key != "value")
          throw InputError{OptionWhere() + "unknown key \"" + key + "\""};
        break;
      default:
        break;
    }
  }

  static std::string WizardFields::*ProductField(std::string_view key) {
    for (const ProductFieldKey& field : kProductFieldKeys)
      if (key == field.key) return field.field;
    return nullptr;
  }

  std::string OptionWhere() const {
    return Where(session_.productCount) + "option " + std::to_string(product_.options.size()) + ": ";
  }

  // The frame a new object or list opens, after checking that one may stand there.
  Frame Open(Kind kind) {
    if (levels_.empty()) {
      if (kind != Kind::Object) throw InputError{"the session must be a JSON object"};
      return Frame::Root;
    }
    const std::string& key = levels_.back().key;
    switch (levels_.back().frame) {
      case Frame::Root:
        if (key == "settings") {
          Expect(kind, Kind::Object, [] { return std::string("\"settings\" must be an object"); });
          return Frame::Settings;
        }
        if (key == "products") {
          Expect(kind, Kind::Array, [] { return std::string("\"products\" must be a list"); });
          return Frame::Products;
        }
        if (key == "target") Expect(kind, Kind::String, [] { return std::string("\"target\" must be a string"); });
        if (key == "hideQty" || key == "qtyDrop")
          Expect(kind, Kind::Bool, [&] { return "\"" + key + "\" must be true or false"; });
        return Frame::Skipped;
      case Frame::Settings:
        CheckSetting(kind);
        return Frame::Skipped;
      case Frame::Products:
        ++session_.productCount;
        product_ = ProductInput();
        Expect(kind, Kind::Object, [&] { return Where(session_.productCount) + "must be an object"; });
        return Frame::Product;
      case Frame::Product:
        if (key == "options") {
          Expect(kind, Kind::Array, [&] { return Where(session_.productCount) + "\"options\" must be a list"; });
          product_.options.reserve(8);  // most products have a few; no moves while the list grows
          return Frame::Options;
        }
        if (key == "discount" || ProductField(key))
          Expect(kind, Kind::String, [&] { return Where(session_.productCount) + "\"" + key + "\" must be a string"; });
        return Frame::Skipped;
      case Frame::Options:
        product_.options.emplace_back();
        Expect(kind, Kind::Object,
               [&] { return OptionWhere() + "must be an object with \"name\", \"type\" and \"value\""; });
        return Frame::Option;
      case Frame::Option:
        Expect(kind, Kind::String, [&] { return OptionWhere() + "\"" + key + "\" must be a string"; });
        return Frame::Skipped;
      case Frame::Skipped:
        return Frame::Skipped;
    }
    return Frame::Skipped;
  }

  // The message is only made when it is needed: this runs for every value of the file.
  template <typename Message>
  static void Expect(Kind kind, Kind wanted, Message&& message) {
    if (kind != wanted) throw InputError{message()};
  }

  void CheckSetting(Kind kind) {
    const std::string& key = levels_.back().key;
    if (key == "clientCode" || key == "cgiDir" || key == "templateFile")
      Expect(kind, Kind::String, [&] { return "settings: \"" + key + "\" must be a string"; });
    else if (key == "multiItem" || key == "includeFormat" || key == "useTemplate")
      Expect(kind, Kind::Bool, [&] { return "settings: \"" + key + "\" must be true or false"; });
  }

  // A string (`text`), true/false (`flag`), a number or null: checked, then kept where it
  // belongs. Strings are copied, not taken: the parser's buffer then keeps its room for the next
  // one, and each copy is allocated once at its own size.
  bool Scalar(Kind kind, const std::string* text = nullptr, bool flag = false) {
    Open(kind);  // throws where a value of this kind may not stand
    if (levels_.empty()) return true;
    Level& parent = levels_.back();
    const std::string& key = parent.key;
    switch (parent.frame) {
      case Frame::Root:
        if (key == "target") session_.target = *text;
        else if (key == "hideQty") session_.hideQty = flag;
        else if (key == "qtyDrop") session_.qtyDrop = flag;
        break;
      case Frame::Settings:
        if (key == "clientCode") session_.clientCode = *text;
        else if (key == "cgiDir") session_.cgiDir = *text;
        else if (key == "templateFile") session_.templateFile = *text;
        else if (key == "multiItem") session_.multiItem = flag;
        else if (key == "includeFormat") session_.includeFormat = flag;
        else if (key == "useTemplate") session_.useTemplate = flag;
        break;
      case Frame::Product: {
        ProductInput& product = product_;
        if (key == "discount") product.discount = *text;
        else if (const auto field = ProductField(key)) product.fields.*field = *text;
        break;
      }
      case Frame::Option: {
        OptionTypeClass& option = product_.options.back();
        if (key == "name") option.OptionName = *text;
        else if (key == "type") option.OptionType = *text;
        else if (key == "value") option.OptionValue = *text;
        break;
      }
      default:
        break;
    }
    return true;
  }

  SessionInput& session_;
  std::ostream& err_;
  const std::function<void(ProductInput&)>& onProduct_;
  ProductInput product_;  // the one being read
  std::vector<Level> levels_;
  std::vector<std::string> keys_;  // of every open object, outermost first
};

}  // namespace

SessionRead ReadSessionText(std::string_view text, std::ostream& err,
                            const std::function<void(ProductInput&)>& onProduct) {
  SessionRead result;
  SessionInput session;
  SessionHandler handler(session, err, onProduct);
  try {
    Json::sax_parse(text.begin(), text.end(), &handler);
  } catch (const InputError& e) {
    result.error = e.message;
    return result;
  }
  result.session = std::move(session);
  return result;
}

}  // namespace vendix::cli
