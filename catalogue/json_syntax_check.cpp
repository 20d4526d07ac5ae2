/*
 * Finds where a JSON text first breaks the grammar and why, then CheckJsonSyntax turns that byte
 * offset into a line and column. Checker walks the text once with a small state machine and an
 * explicit stack of open brackets. The helpers String, Number, Escape and Scalar each advance
 * `at_` past what they accept, or return a fault at the offending byte. A number overflow writes
 * its message straight into the JsonSyntaxCheck and signals this with an npos offset. Integers too
 * wide for 64 bits are recorded but are not faults.
 */
#include "catalogue/json_syntax_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "text/utf8.h"

namespace vendix::catalogue {

namespace {

// A fault found at a byte offset; turned into a line and column once.
struct Fault {
  std::size_t at;
  std::string reason;
};

// Printable ASCII is shown quoted and anything else as a hex byte. For example, a tab shows as
// "byte 0x09", and an offset past the end as "the end of the text".
std::string Shown(std::string_view text, std::size_t at) {
  if (at >= text.size()) return "the end of the text";
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xF];
}

class Checker {
 public:
  explicit Checker(std::string_view text) : text_(text) {}

  std::optional<Fault> Run(JsonSyntaxCheck& check) {
    // Offsets still count the three mark bytes, so on the first line the reported column includes
    // them.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    check_ = &check;
    // An explicit stack: a refused text may nest far deeper than the call stack allows.
    enum class State { Value, FirstValue, Key, FirstKey, Colon, After };
    std::vector<char> open;
    State state = State::Value;
    for (;;) {
      SkipSpace();
      if (at_ == text_.size()) {
        // This is the only success: the text ends after a complete value with nothing left open.
        // An empty text ends in Value and faults.
        if (state == State::After && open.empty()) return std::nullopt;
        return Fault{at_, "unexpected end of the text"};
      }
      const char c = text_[at_];
      switch (state) {
        case State::FirstValue:
          if (c == ']') {
            ++at_;
            open.pop_back();
            state = State::After;
            break;
          }
          [[fallthrough]];
        case State::Value:
          if (c == '{' || c == '[') {
            open.push_back(c);
            ++at_;
            state = c == '{' ? State::FirstKey : State::FirstValue;
          } else if (auto fault = Scalar()) {
            return fault;
          } else {
            state = State::After;
          }
          break;
        case State::FirstKey:
          if (c == '}') {
            ++at_;
            open.pop_back();
            state = State::After;
            break;
          }
          [[fallthrough]];
        case State::Key:
          if (c != '"') return Fault{at_, "expected a key (a string), not " + Shown(text_, at_)};
          if (auto fault = String()) return fault;
          state = State::Colon;
          break;
        case State::Colon:
          if (c != ':') return Fault{at_, "expected ':', not " + Shown(text_, at_)};
          ++at_;
          state = State::Value;
          break;
        case State::After:
          // The top-level value is complete, so anything more, as in "1 2", is a fault.
          if (open.empty()) return Fault{at_, "unexpected " + Shown(text_, at_) + " after the JSON value"};
          if (c == ',') {
            ++at_;
            state = open.back() == '{' ? State::Key : State::Value;
          } else if (c == (open.back() == '{' ? '}' : ']')) {
            ++at_;
            open.pop_back();
          } else {
            return Fault{at_, std::string("expected ',' or '") + (open.back() == '{' ? '}' : ']') + "', not " +
                                  Shown(text_, at_)};
          }
          break;
      }
    }
  }

 private:
  // Only the four JSON whitespace bytes are skipped.
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  std::optional<Fault> Scalar() {
    const char c = text_[at_];
    if (c == '"') return String();
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    for (std::string_view literal : {"true", "false", "null"}) {
      if (c != literal.front()) continue;
      // `at_` stops at the first mismatching byte, so a fault for "nul1" points at the '1'.
      for (std::size_t i = 0; i < literal.size(); ++i, ++at_)
        if (at_ >= text_.size() || text_[at_] != literal[i])
          return Fault{at_, "invalid literal: expected '" + std::string(literal) + "'"};
      return std::nullopt;
    }
    return Fault{at_, "expected a value, not " + Shown(text_, at_)};
  }

  bool Digit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }

  std::optional<Fault> Digits() {
    if (!Digit()) return Fault{at_, "invalid number: expected a digit, not " + Shown(text_, at_)};
    while (Digit()) ++at_;
    return std::nullopt;
  }

  std::optional<Fault> Number() {
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    // A leading zero takes just that digit. In "012" the '1' is then met in After, which gives
    // "unexpected '1' after the JSON value".
    if (Digit() && text_[at_] == '0') ++at_;
    else if (auto fault = Digits()) return fault;
    bool integer = true;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      integer = false;
      if (auto fault = Digits()) return fault;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      integer = false;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (auto fault = Digits()) return fault;
    }
    const std::string number(text_.substr(start, at_ - start));
    // strtod gives infinity for something like "1e400", which is the overflow. Underflow gives
    // zero and is accepted.
    if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
      check_->fault = "number overflow parsing '" + number + "'";
      // The npos offset tells CheckJsonSyntax that the message is already in `check_`.
      return Fault{std::string::npos, {}};
    }
    // Only numbers with no fraction and no exponent are tested for width.
    if (integer && !FitsIn64Bits(number)) check_->wideIntegers.emplace_back(start, number.size());
    return std::nullopt;
  }

  // The grammar allows no leading zeros, so same-length digit strings compare correctly as text.
  // "-9223372036854775808" fits, while "-9223372036854775809" and "18446744073709551616" do not.
  static bool FitsIn64Bits(std::string_view number) {
    const bool negative = number.front() == '-';
    if (negative) number.remove_prefix(1);
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    return number.size() < limit.size() || (number.size() == limit.size() && number <= limit);
  }

  // 0x10000, above any four-digit value, marks a short or non-hex run.
  unsigned Hex4(std::size_t at) const {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
      if (i >= text_.size()) return 0x10000;
      const char c = text_[i];
      const int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return 0x10000;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
  }

  std::optional<Fault> String() {
    ++at_;  // the opening quote
    for (;;) {
      if (at_ >= text_.size()) return Fault{at_, "the string is not closed"};
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return std::nullopt;
      }
      // Raw bytes below 0x20 are refused; they are allowed only in escaped form.
      if (c < 0x20) return Fault{at_, "invalid string: control character " + Shown(text_, at_) + " must be escaped"};
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text_, at_);
        // A length of 0 from Utf8SequenceLength means the sequence at `at_` is ill-formed.
        if (length == 0) return Fault{at_, "invalid string: ill-formed UTF-8 " + Shown(text_, at_)};
        at_ += length;
      } else if (c == '\\') {
        if (auto fault = Escape()) return fault;
      } else {
        ++at_;
      }
    }
  }

  std::optional<Fault> Escape() {
    // `start` stays on the backslash, so escape faults point at it.
    const std::size_t start = at_++;
    if (at_ >= text_.size()) return Fault{at_, "the string is not closed"};
    const char c = text_[at_];
    if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) {
      ++at_;
      return std::nullopt;
    }
    if (c != 'u') return Fault{start, "invalid string: unknown escape '\\" + std::string(1, c) + "'"};
    const unsigned unit = Hex4(at_ + 1);
    if (unit > 0xFFFF) return Fault{start, "invalid string: '\\u' must be followed by 4 hex digits"};
    // Moves past the 'u' and its four hex digits.
    at_ += 5;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Fault{start, "invalid string: a low surrogate must follow a high one"};
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const bool paired = text_.substr(at_, 2) == "\\u" && Hex4(at_ + 2) >= 0xDC00 && Hex4(at_ + 2) <= 0xDFFF;
      if (!paired) return Fault{start, "invalid string: a high surrogate must be followed by a low one"};
      at_ += 6;
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  JsonSyntaxCheck* check_ = nullptr;
};

}  // namespace

JsonSyntaxCheck CheckJsonSyntax(std::string_view text) {
  JsonSyntaxCheck check;
  const std::optional<Fault> fault = Checker(text).Run(check);
  if (!fault || fault->at == std::string::npos) return check;  // valid, or the overflow told already
  const std::string_view before = text.substr(0, fault->at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = fault->at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  check.fault = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + fault->reason;
  return check;
}

}  // namespace vendix::catalogue
