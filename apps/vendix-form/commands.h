#pragma once
// One function per subcommand; each file `<name>_command.cpp` holds one.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli.h"

namespace vendix::cli {

// The commands are thin over the catalogue library: argument parsing and output.
using namespace vendix::catalogue;

using Args = std::vector<std::string>;

int RunGenerate(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunSnippet(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunConfig(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunRead(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunInsert(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunScan(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunExport(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunApply(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);
int RunPublish(const Args& args, std::ostream& out, std::ostream& err, const Environment& env);

}  // namespace vendix::cli
