#pragma once
// Case-insensitive text helpers that fold ASCII letters only: an upper-cased copy keeps every
// position of the original and no byte outside A-Z / a-z is ever touched.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendix {

inline constexpr std::size_t npos = std::string_view::npos;

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
/// The value of a hexadecimal digit (either case), or -1.
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string AsciiUpperCopy(std::string_view text);
bool IEquals(std::string_view a, std::string_view b);
bool IStartsWith(std::string_view text, std::string_view prefix);
/// First occurrence of `needle` at or after `from`, ignoring ASCII case; npos when absent.
std::size_t IFind(std::string_view text, std::string_view needle, std::size_t from = 0);
bool IContains(std::string_view text, std::string_view needle);
/// Last occurrence of `needle` that lies wholly within text[0, end), ignoring ASCII case; npos when absent.
std::size_t IRFind(std::string_view text, std::string_view needle, std::size_t end = npos);

/// Leading and trailing blanks (spaces only, as the wizard's trim does) removed.
std::string_view TrimBlanks(std::string_view text);

/// The pieces of `text` between every `sep`, for a range-for: empty pieces are kept, an empty
/// text gives one empty piece. Nothing is allocated; option lists are walked for every product.
class Pieces {
 public:
  Pieces(std::string_view text, char sep) : text_(text), sep_(sep) {}

  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(std::string_view text, char sep) : rest_(text), sep_(sep), done_(false) { Cut(); }
    std::string_view operator*() const { return piece_; }
    iterator& operator++() {
      if (last_) {
        done_ = true;
      } else {
        rest_.remove_prefix(piece_.size() + 1);
        Cut();
      }
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const {
      return done_ == other.done_ && (done_ || rest_.data() == other.rest_.data());
    }

   private:
    void Cut() {
      const std::size_t at = rest_.find(sep_);
      last_ = at == std::string_view::npos;
      piece_ = rest_.substr(0, at);
    }
    std::string_view rest_;
    std::string_view piece_;
    char sep_ = 0;
    bool last_ = true;
    bool done_ = true;
  };

  iterator begin() const { return iterator(text_, sep_); }
  iterator end() const { return iterator(); }

 private:
  std::string_view text_;
  char sep_;
};

/// The same pieces as a list.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char sep);

}  // namespace vendix
