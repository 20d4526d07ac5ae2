#pragma once
// Writing a whole buffer to a file descriptor, through short writes and interruptions.
#include <string_view>

namespace vendix {

/// False, with errno set, when a write failed.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace vendix
