#pragma once
// Messages the page engine would show in a box, written to the command's error stream.
#include <ostream>
#include <string>
#include <string_view>

#include "host/host.h"

namespace vendix::cli {

/// The host the page engine's messages name on the command line, as the wizard's add-in does.
inline constexpr std::string_view kHostName = "FrontPage";

class StreamMessages final : public UserMessages {
 public:
  StreamMessages(std::ostream& err, std::string prefix) : err_(err), prefix_(std::move(prefix)) {}
  void Show(std::string_view, std::string_view text) override { err_ << prefix_ << text << '\n'; }

 private:
  std::ostream& err_;
  std::string prefix_;
};

}  // namespace vendix::cli
