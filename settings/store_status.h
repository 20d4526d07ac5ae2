#pragma once
#include <string>
#include <utility>

namespace vendix {

/// The outcome of a settings operation that can fail: ok, refused input, or a failure of the
/// file system; `message` says why for the last two.
struct [[nodiscard]] StoreStatus {
  enum class Code { Ok, BadInput, Failed };

  Code code = Code::Ok;
  std::string message;

  bool ok() const { return code == Code::Ok; }

  static StoreStatus Ok() { return {}; }
  static StoreStatus BadInput(std::string why) { return {Code::BadInput, std::move(why)}; }
  static StoreStatus Failed(std::string why) { return {Code::Failed, std::move(why)}; }
};

}  // namespace vendix
