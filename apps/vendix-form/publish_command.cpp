/*
 * Runs the `publish` command. ReadRequest turns the arguments into a Request, asking at the
 * terminal for a password when one is needed. RunPublish then runs the site check, lists the files
 * to send and loads the per-destination manifest. It opens and connects a transport only when it
 * will be used, optionally adopts the server's files, then either lists the plan or publishes it.
 * The manifest is the shared state: adoption changes it before the plan is made from it, and the
 * `save` hook writes it back to the state folder. Usage errors exit with 2, failures with 1.
 */
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <ostream>
#include <thread>

#include "arg_parser.h"
#include "commands.h"
#include "publish/destination.h"
#include "publish/manifest.h"
#include "publish/open_transport.h"
#include "publish/publish_check.h"
#include "publish/publish_files.h"
#include "publish/publish_plan.h"
#include "publish/publisher.h"
#include "site_messages.h"
#include "terminal_password.h"

namespace vendix::cli {

namespace {

namespace fs = std::filesystem;
using namespace vendix::publish;

// Printed after every usage error and, alone, for --help.
constexpr const char* kUsage =
    "Usage: vendix-form publish SITE --to URL [--dry-run] [--delete] [--max-deletes N] [--adopt]\n"
    "                           [--force] [--identity FILE] [--known-hosts FILE]\n"
    "                           [--accept-new-host-key] [--password-file FILE]\n"
    "Puts what changed in the site folder SITE on the server at URL: sftp://user@host[:port]/folder,\n"
    "ftps://user@host[:port]/folder (FTP with TLS), ftp://... (plain FTP: the password crosses the\n"
    "network unencrypted) or file:///folder (a folder on this machine, such as a mounted share).\n"
    "Sent are the pages (.htm .html .shtml .php .asp) and the files they refer to inside SITE\n"
    "(pictures, style sheets and what they refer to, scripts, fonts); never hidden files, backups\n"
    "(~, .bak) or temporary files. A file counts as changed when its content differs from what the\n"
    "last publish to URL sent (SHA-256 and size, never times), as recorded under\n"
    "$XDG_STATE_HOME/Vendix/publish. Each file goes to a temporary name beside its place; once all\n"
    "are there they are renamed into place, pictures and styles first, new pages next, changed pages\n"
    "last, so no page shows before its pictures. A run that stopped goes on where it stopped.\n"
    "The site check of 'scan' runs first: its problems stop the publish unless --force.\n"
    "  --dry-run              print each file that would be sent, one a line, and 'delete PATH'\n"
    "                         lines, and send nothing\n"
    "  --delete               delete the files an earlier publish put there that SITE no longer\n"
    "                         has (at most 100, or N with --max-deletes N); nothing else is deleted\n"
    "  --adopt                take the server's files of the same size as already published\n"
    "  --force                publish in spite of the site check's problems\n"
    "  --identity FILE        the SSH private key to sign in with (else the agent's keys)\n"
    "  --known-hosts FILE     the host keys to trust (else ~/.ssh/known_hosts)\n"
    "  --accept-new-host-key  trust a host key never seen before (a changed one is always refused)\n"
    "  --password-file FILE   the password, on the file's first line (else asked at the terminal)\n"
    "Prints each file published (and 'delete PATH'), as --dry-run listed them; progress goes to a\n"
    "terminal's stderr.\n"
    "Exit status: 0 everything published, 1 something failed (each named), 2 bad input.\n";

// Prefix for every message this command writes to `err`.
constexpr const char* kName = "vendix-form publish: ";

// The parsed, checked arguments; built only by ReadRequest.
struct Request {
  fs::path site;
  Destination destination;
  PublishOptions options;
  Credentials credentials;
  // With dryRun nothing is sent: the plan is only printed, and an adoption is not saved.
  bool dryRun = false;
  // With adopt, server files are taken into the manifest before the plan is made.
  bool adopt = false;
  // With force, the site check's problems no longer stop the publish.
  bool force = false;
};

// The request, or the exit status of a usage error already written to `err`.
std::variant<Request, int> ReadRequest(const Args& args, std::ostream& out, std::ostream& err) {
  ArgParser parser;
  parser.Value("--to").Value("--max-deletes").Value("--identity").Value("--known-hosts").Value("--password-file");
  parser.Flag("--dry-run").Flag("--delete").Flag("--adopt").Flag("--force").Flag("--accept-new-host-key");
  parser.Flag("--help").Flag("-h");
  // Writes the reason and the usage text, and returns kExitUsage, which becomes the variant's int
  // alternative.
  auto usage = [&](const std::string& why) {
    err << kName << why << '\n' << kUsage;
    return kExitUsage;
  };
  if (!parser.Parse(args)) return usage(parser.error());
  if (parser.Has("--help") || parser.Has("-h")) {
    out << kUsage;
    return kExitOk;
  }
  if (parser.positionals().size() != 1) return usage("give exactly one SITE folder");
  Request request;
  request.site = parser.positionals().front();
  std::error_code ec;
  // The error_code form makes a missing or unreadable path answer false instead of throwing.
  if (!fs::is_directory(request.site, ec)) return usage("'" + request.site.string() + "' is no folder");
  const std::optional<std::string> to = parser.Get("--to");
  if (!to) return usage("--to URL says where to publish");
  auto destination = ParseDestination(*to);
  // ParseDestination gives either an error text or a Destination. The error text becomes the usage
  // message.
  if (auto* why = std::get_if<std::string>(&destination)) return usage(*why);
  request.destination = std::get<Destination>(std::move(destination));
  if (const auto max = parser.Get("--max-deletes")) {
    // The number is parsed straight into `maxDeletes`. It is refused if empty, unparsable or
    // followed by other characters; for example, "10x" leaves `end` at the 'x'.
    const auto [end, error] = std::from_chars(max->data(), max->data() + max->size(), request.options.maxDeletes);
    if (max->empty() || error != std::errc() || end != max->data() + max->size())
      return usage("--max-deletes takes a whole number, not '" + *max + "'");
  }
  request.options.deleteRemoved = parser.Has("--delete");
  request.dryRun = parser.Has("--dry-run");
  request.adopt = parser.Has("--adopt");
  request.force = parser.Has("--force");
  request.credentials.acceptNewHostKey = parser.Has("--accept-new-host-key");
  // Both options take an existing regular file. The file name goes into `identity` or
  // `knownHosts`, whichever the option names.
  for (const char* option : {"--identity", "--known-hosts"}) {
    const auto file = parser.Get(option);
    if (!file) continue;
    if (!fs::is_regular_file(*file, ec)) return usage(std::string(option) + ": '" + *file + "' is no file");
    (std::string_view(option) == "--identity" ? request.credentials.identity : request.credentials.knownHosts) = *file;
  }
  if (const auto file = parser.Get("--password-file")) {
    // Binary mode keeps a CRLF file's '\r', which is then removed below. Only the first line is
    // used. An empty file fails getline and is refused. An empty first line gives an empty
    // password that is still set, so no terminal prompt follows.
    std::ifstream in(*file, std::ios::binary);
    std::string password;
    if (!in || !std::getline(in, password)) return usage("--password-file: '" + *file + "' cannot be read");
    if (!password.empty() && password.back() == '\r') password.pop_back();
    request.credentials.password = std::move(password);
  }
  // A login that needs a password and got no file asks at the terminal (nothing is asked of a
  // script). SFTP signs in with the key file or the agent's keys when there are any.
  const Destination& where = request.destination;
  // An FTP or FTPS login needs a password unless the user is empty or "anonymous".
  const bool ftpLogin = (where.scheme == "ftp" || where.scheme == "ftps") && !where.user.empty() && where.user != "anonymous";
  // SFTP needs a password only with no --identity and no SSH agent socket in the environment.
  const bool sftpWithoutKeys =
      where.scheme == "sftp" && !request.credentials.identity && std::getenv("SSH_AUTH_SOCK") == nullptr;
  // A dry run never asks, since it may not connect at all. If nothing is typed, `password` stays
  // unset.
  if (!request.credentials.password && !request.dryRun && (ftpLogin || sftpWithoutKeys)) {
    // The prompt names the account, for example "user@host", or just the host when there is no
    // user.
    const std::string who = (where.user.empty() ? std::string() : where.user + "@") + where.host;
    if (auto typed = AskPasswordOnTerminal("Password for " + who + ": ")) request.credentials.password = std::move(*typed);
  }
  return request;
}

// Prints the same lines a real run prints for what it published and deleted.
void ListPlan(const PublishPlan& plan, std::ostream& out) {
  for (const PlannedUpload& upload : plan.uploads) out << upload.path << '\n';
  for (const std::string& path : plan.deletions) out << "delete " << path << '\n';
}

}  // namespace

int RunPublish(const Args& args, std::ostream& out, std::ostream& err, const Environment& env) {
  // Holds either a Request or an exit status; the status is returned at once because its messages
  // are already written.
  auto read = ReadRequest(args, out, err);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const Request& request = std::get<Request>(read);

  // The check and the list of files meet the same links out of the site: each is named once.
  std::set<std::string> warned;
  // `insert` reports true only for a path not yet in `warned`, so a file skipped by both the check
  // and the file list is reported once.
  auto warn = [&](const SkippedFile& skipped) {
    if (warned.insert(skipped.path).second) err << SkippedMessage("publish", skipped);
  };
  // Every problem is printed, but the problems stop the run only without --force. That case exits
  // with 1, not with the usage status.
  const SiteCheck check = CheckSiteBeforePublish(request.site, env.numbers);
  for (const SkippedFile& skipped : check.skipped) warn(skipped);
  for (const std::string& problem : check.problems) err << kName << problem << '\n';
  if (!check.problems.empty() && !request.force) {
    err << kName << "the site check found " << check.problems.size()
        << " problem(s) that would break the cart: nothing was sent (--force publishes anyway)\n";
    return kExitFailure;
  }

  // A listing error is treated as bad input and exits with 2.
  const PublishFiles files = ListPublishFiles(request.site);
  for (const SkippedFile& skipped : files.skipped) warn(skipped);
  if (!files.error.empty()) {
    err << kName << files.error << '\n';
    return kExitUsage;
  }

  // The destination's key names the manifest file and prefixes connection errors.
  const std::string key = request.destination.Key();
  // Either environment variable may be unset, in which case getenv gives null; PublishStateFolder
  // gets both as they are.
  const fs::path manifestFile = ManifestFile(PublishStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), key);
  std::vector<std::string> warnings;
  std::string error;
  // Warnings are printed even when the manifest loads. A missing manifest ends the run with
  // `error`.
  std::optional<Manifest> manifest = LoadManifest(manifestFile, key, warnings, error);
  for (const std::string& warning : warnings) err << kName << "warning: " << warning << '\n';
  if (!manifest) {
    err << kName << error << '\n';
    return kExitFailure;
  }
  PublishHooks hooks;
  // The callback captures `manifestFile` by reference. It is also called directly after an
  // adoption.
  hooks.save = [&](const Manifest& m, std::string& why) { return SaveManifest(manifestFile, m, why); };
  // Publish decides when to pause; this hook blocks the calling thread for that long.
  hooks.pause = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
  // Progress is shown only when `err` is the real stderr and that is a terminal. The "\r\x1b[K" at
  // the start of each update returns to the line start and clears it, so each file overwrites the
  // last.
  if (&err == &std::cerr && ::isatty(STDERR_FILENO)) {
    hooks.sending = [&](const std::string& path, std::size_t number, std::size_t count, std::uint64_t bytes) {
      err << "\r\x1b[K[" << number << "/" << count << "] " << path << " (" << bytes << " bytes)" << std::flush;
    };
  }

  // A dry run reaches the server only to adopt what is there.
  std::unique_ptr<Transport> transport;
  // A dry run without --adopt never connects. Every later `*transport` is reached only when this
  // block has opened and connected it, either through --adopt or through a real run.
  if (!request.dryRun || request.adopt) {
    if (request.destination.scheme == "ftp")
      err << kName << "warning: plain FTP: the password crosses the network unencrypted (ftps:// or sftp:// keep it secret)\n";
    transport = OpenTransport(request.destination, request.credentials, error);
    if (!transport) {
      err << kName << error << '\n';
      return kExitFailure;
    }
    if (const TransportResult connected = transport->Connect(); !connected.ok()) {
      err << kName << key << ": " << Describe(connected) << '\n';
      return kExitFailure;
    }
  }
  // The adoption comes before MakePlan, so the adopted files are no longer counted as changed. A
  // dry run adopts into memory only and does not save.
  if (request.adopt) {
    std::size_t adopted = 0;
    const TransportResult listed = AdoptRemote(files.files, *transport, *manifest, adopted);
    if (!listed.ok()) {
      err << kName << "the server's files cannot be listed: " << Describe(listed) << '\n';
      return kExitFailure;
    }
    if (!request.dryRun && !hooks.save(*manifest, error)) {
      err << kName << "the record of what was published cannot be saved: " << error << '\n';
      return kExitFailure;
    }
    err << kName << adopted << " file(s) on the server taken as published\n";
  }

  // Compares the listed files with the manifest. When the plan has more deletions than maxDeletes
  // allows, nothing is sent and the run exits with 1.
  const PublishPlan plan = MakePlan(files.files, *manifest, request.options);
  if (plan.tooManyDeletions) {
    err << kName << "would delete " << plan.deletions.size() << " files, more than " << request.options.maxDeletes
        << " (--max-deletes N allows more): nothing was sent\n";
    return kExitFailure;
  }
  // A dry run prints the plan to `out` and a count to `err`, and exits with 0.
  if (request.dryRun) {
    ListPlan(plan, out);
    err << kName << "dry run: " << plan.uploads.size() << " file(s) to send, " << plan.deletions.size()
        << " to delete\n";
    return kExitOk;
  }

  // Publish updates the manifest and saves it through `hooks.save` as it goes.
  const PublishReport report = Publish(request.site, plan, *transport, *manifest, hooks);
  transport->Close();
  // Clears the progress line only when one was being drawn.
  if (hooks.sending) err << "\r\x1b[K";  // the progress line makes way for the result
  for (const std::string& path : report.published) out << path << '\n';
  for (const std::string& path : report.deleted) out << "delete " << path << '\n';
  for (const std::string& failure : report.failures) err << kName << failure << '\n';
  // A held report means nothing was renamed into place; the message explains that the next run
  // resumes.
  if (report.held)
    err << kName << "nothing was put in place, so that no page shows before its pictures; what was sent "
        << "waits under temporary names, and the next run sends only the rest\n";
  err << kName << report.published.size() << " file(s) published, " << report.deleted.size() << " deleted";
  // Files published but not sent in this run were already sent by a stopped run. For example, 5
  // published and 3 sent gives "(2 sent by an earlier run)". This note is left out when the report
  // is held.
  if (report.published.size() > report.sent.size() && !report.held)
    err << " (" << report.published.size() - report.sent.size() << " sent by an earlier run)";
  err << (report.ok() ? "\n" : ", " + std::to_string(report.failures.size()) + " failed\n");
  // Any failure turns the exit status to 1.
  return report.ok() ? kExitOk : kExitFailure;
}

}  // namespace vendix::cli
