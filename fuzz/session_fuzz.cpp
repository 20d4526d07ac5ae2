// Any session file is generated or refused with a message, never a crash, and the same file
// always gives the same output: no state is carried from one run to the next.
#include <cstdint>
#include <sstream>
#include <string>

#include "catalogue/session.h"
#include "fuzz_check.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Generate(const std::string& session) {
  std::istringstream in(session);
  std::ostringstream out, err;
  const vendix::UsMoneyFormat money;
  const vendix::PlainNumberTest numbers;
  const vendix::catalogue::Environment env{money, numbers, "/nonexistent/vendix-fuzz/Vendix.ini", in};
  // What `vendix-form generate -` runs: the session from standard input, no flags.
  const vendix::catalogue::GenerateResult result = vendix::catalogue::GenerateSessionFile("-", {}, err, env);
  out << result.html;
  return {result.status, out.str(), err.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > vendix::fuzz::kMaxInput) return 0;
  const std::string session(reinterpret_cast<const char*>(data), size);
  const Outcome first = Generate(session);
  const Outcome second = Generate(session);
  VENDIX_FUZZ_CHECK(first.status == second.status && first.out == second.out && first.err == second.err,
                    "the same session file gives the same output");
  VENDIX_FUZZ_CHECK(first.status == 0 || !first.err.empty(), "a refused session says why");
  return 0;
}
