// Any session file is generated or refused with a message, never a crash.
#include <cstdint>
#include <sstream>
#include <string>

#include "apps/vendix-form/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  const vendix::UsMoneyFormat money;
  const vendix::PlainNumberTest numbers;
  const vendix::cli::Environment env{money, numbers, "/nonexistent/vendix-fuzz/Vendix.ini", in};
  vendix::cli::Run({"generate", "-"}, out, err, env);
  return 0;
}
