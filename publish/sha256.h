#pragma once
// Content digests: a file is told changed by its bytes, never by its time.
#include <string>
#include <string_view>

namespace vendix::publish {

/// The SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace vendix::publish
