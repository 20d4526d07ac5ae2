/*
 * Drives the `config` subcommand and checks both what it prints and what it leaves in the settings
 * file. Reading a key prints its stored value or its default without creating the file. Setting a
 * key validates it, and values of ClientCode and LastCGIDir are also recorded in history sections.
 * A bare `config` lists the stored keys with escapes, and bad input exits 2 with nothing written.
 * HistoryOf reads a history section directly through SettingsStore over PosixStoreServices,
 * without going through the command.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cli_test_support.h"
#include "settings/posix_store_io.h"
#include "settings/settings_store.h"

namespace vendix::cli {
namespace {

using testing::CliFixture;
using testing::CliResult;
using Strings = std::vector<std::string>;

// Values come back in the order ListSection yields them, which the tests compare against the order
// the values were set in.
Strings HistoryOf(const CliFixture& cli, std::string_view section) {
  PosixStoreServices io;
  SettingsStore store(cli.settingsFile(), "Vendix", io.services());
  Strings values;
  for (const SettingEntry& entry : store.ListSection("Vendix", section)) values.push_back(entry.value);
  return values;
}

TEST(ConfigCommand, PrintsDefaultsSetsValuesAndListsThemEscaped) {
  CliFixture cli;
  // With no file, a bare listing is empty, but a named key prints its default: empty for
  // ClientCode, "/cgi-bin/" for LastCGIDir and "1" for IncludeFormat. Key names match whatever
  // their case.
  EXPECT_EQ(cli.Run({"config"}).out, "");
  EXPECT_EQ(cli.Run({"config", "ClientCode"}).out, "\n");
  EXPECT_EQ(cli.Run({"config", "lastcgidir"}).out, "/cgi-bin/\n");
  EXPECT_EQ(cli.Run({"config", "IncludeFormat"}).out, "1\n");
  // Reading defaults must not create the settings file.
  EXPECT_FALSE(std::filesystem::exists(cli.settingsFile()));

  // These cover trimming ("  shop  "), two successive CGI dirs, a value with a tab, newline and
  // trailing blank, a negative number, a 0/1 flag, and `--` so that "--True" is taken as a value,
  // not an option.
  for (const Strings& args : {Strings{"config", "clientcode", "  shop  "}, Strings{"config", "LastCGIDir", " /x "},
                              Strings{"config", "LastCGIDir", "/x/"}, Strings{"config", "TemplateFile", "a\tb\nc "},
                              Strings{"config", "Left", "-50"}, Strings{"config", "MultiItemChoice", "1"},
                              Strings{"config", "--", "FirstLoad", "--True"}}) {
    const CliResult result = cli.Run(args);
    EXPECT_EQ(result.status, 0) << args[1] << ": " << result.err;
    // A successful set prints nothing on either stream.
    EXPECT_EQ(result.out + result.err, "");
  }
  // The key is looked up regardless of case, and ClientCode was stored without its surrounding
  // blanks.
  EXPECT_EQ(cli.Run({"config", "CLIENTCODE"}).out, "shop\n");
  // TemplateFile, unlike ClientCode, is read back exactly as given, tab, newline and trailing
  // blank included.
  EXPECT_EQ(cli.Run({"config", "TemplateFile"}).out, "a\tb\nc \n");
  // The listing uses each key's canonical spelling in the order the keys were first set, and
  // escapes tab, newline and a trailing blank (\t, \n, \x20) so every entry stays on one line.
  EXPECT_EQ(cli.Run({"config"}).out,
            "ClientCode=shop\nLastCGIDir=/x/\nTemplateFile=a\\tb\\nc\\x20\nLeft=-50\nMultiItemChoice=1\nFirstLoad=--True\n");
  // Only ClientCode and LastCGIDir feed history sections; after " /x " and then "/x/", the CGI dir
  // history holds just "/x/".
  EXPECT_EQ(HistoryOf(cli, "HTMLFormWizard\\ClientCodes"), Strings{"shop"});
  EXPECT_EQ(HistoryOf(cli, "HTMLFormWizard\\CGIDirs"), Strings{"/x/"});
}

// An exact repeat is not added to the history again, but spellings that differ only in case are
// each kept. For example, Demo, demo, Demo, DEMO, demo leaves Demo, demo, DEMO, and the main key
// ends as the last one set.
TEST(ConfigCommand, HistoryKeepsEverySpellingAsTheOptionsDialogDoes) {
  struct Case {
    const char* key;
    std::string_view section;
    Strings values;  // set one after the other
    Strings history;
    std::string current;  // the main key's value afterwards
  };
  const Case cases[] = {
      {"ClientCode", "HTMLFormWizard\\ClientCodes", {"Demo", "demo", "Demo", "DEMO", "demo"}, {"Demo", "demo", "DEMO"}, "demo"},
      {"LastCGIDir", "HTMLFormWizard\\CGIDirs", {"/Shop/", "/shop", "/shop/"}, {"/Shop/", "/shop/"}, "/shop/"},
  };
  // A fresh fixture for each case keeps the two histories from mixing.
  for (const Case& c : cases) {
    CliFixture cli;
    for (const std::string& value : c.values) {
      const CliResult result = cli.Run({"config", c.key, value});
      EXPECT_EQ(result.status, 0) << value << ": " << result.err;
    }
    EXPECT_EQ(HistoryOf(cli, c.section), c.history) << c.key;
    EXPECT_EQ(cli.Run({"config", c.key}).out, c.current + "\n");
  }
  // A case-only spelling gets a key of its own instead of overwriting the stored entry.
  CliFixture cli;
  // These two spellings fold to the same key, so the second one cannot reuse the first one's key
  // name.
  cli.Run({"config", "ClientCode", "Demo"});
  cli.Run({"config", "ClientCode", "demo"});
  PosixStoreServices io;
  SettingsStore store(cli.settingsFile(), "Vendix", io.services());
  Strings keys;
  for (const SettingEntry& entry : store.ListSection("Vendix", "HTMLFormWizard\\ClientCodes")) keys.push_back(entry.key);
  // The second case-only spelling is stored under the key with " #2" appended, so the first entry
  // keeps its own key.
  EXPECT_EQ(keys, (Strings{"Demo", "demo #2"}));
}

TEST(ConfigCommand, RefusesBadInputAndWritesNothing) {
  struct Case {
    Strings args;
    std::string error;
  };
  // The cases cover out-of-range 0/1 values, a non-number, values that are empty or all blanks,
  // unknown keys when reading and when writing, too many arguments, and an unknown option.
  const Case cases[] = {
      {{"config", "MultiItemChoice", "2"}, "MultiItemChoice must be 0 or 1"},
      {{"config", "UseTemplate", "yes"}, "UseTemplate must be 0 or 1"},
      {{"config", "Top", "abc"}, "Top must be a number"},
      {{"config", "ClientCode", "   "}, "ClientCode cannot be empty"},
      {{"config", "LastCGIDir", ""}, "LastCGIDir cannot be empty"},
      {{"config", "Nope"}, "unknown key 'Nope'"},
      {{"config", "Nope", "1"}, "unknown key 'Nope'"},
      {{"config", "a", "b", "c"}, "too many arguments"},
      {{"config", "--bogus"}, "unknown option --bogus"},
  };
  CliFixture cli;
  for (const Case& c : cases) {
    const CliResult result = cli.Run(c.args);
    // Exit status 2 marks a usage or validation refusal; the message goes to stderr and stdout
    // stays empty.
    EXPECT_EQ(result.status, 2) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // None of the refused sets may have created the settings file.
  EXPECT_FALSE(std::filesystem::exists(cli.settingsFile()));
  const CliResult help = cli.Run({"config", "--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with a start position of 0 matches only at the beginning, so this is a starts-with
  // check.
  EXPECT_EQ(help.out.rfind("Usage: vendix-form config", 0), 0u);
}

// A line that is not key=value is reported once, with the file name and line number, and skipped.
// The entries around it are still read, including a key the program does not define.
TEST(ConfigCommand, DamagedFileIsReportedOnStderrAndStillRead) {
  CliFixture cli;
  std::filesystem::create_directories(cli.settingsFile().parent_path());
  std::ofstream(cli.settingsFile(), std::ios::binary) << "[HTMLFormWizard]\nnot a setting\nClientCode=shop\nCustom=by hand\n";
  const CliResult list = cli.Run({"config"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "ClientCode=shop\nCustom=by hand\n");
  EXPECT_EQ(list.err.rfind("vendix-form: warning: " + cli.settingsFile().string() + ":2: ", 0), 0u) << list.err;
  // Exactly one newline on stderr means only the damaged line was warned about.
  EXPECT_EQ(std::count(list.err.begin(), list.err.end(), '\n'), 1);
  EXPECT_EQ(cli.Run({"config", "custom"}).out, "by hand\n");

  // A write rereads the damaged file, so the warning appears again, but the new value is still
  // stored and readable.
  const CliResult write = cli.Run({"config", "RetainItem", "1"});
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_NE(write.err.find("warning"), std::string::npos);
  EXPECT_EQ(cli.Run({"config", "RetainItem"}).out, "1\n");
}

// A plain file named "config" stands where the settings folder must go. Reading then fails with
// exit 1 and a warning, and writing fails with exit 1 because the folder cannot be created; 1 here
// is distinct from the usage refusals' 2.
TEST(ConfigCommand, UnusableSettingsFolderIsAFailure) {
  CliFixture cli;
  cli.Write("config", "a file where the folder should be");
  const CliResult read = cli.Run({"config", "ClientCode"});
  EXPECT_EQ(read.status, 1);
  EXPECT_NE(read.err.find("warning"), std::string::npos);
  const CliResult write = cli.Run({"config", "ClientCode", "shop"});
  EXPECT_EQ(write.status, 1);
  EXPECT_NE(write.err.find("cannot create the folder"), std::string::npos) << write.err;
}

}  // namespace
}  // namespace vendix::cli
