/*
 * Stores and reads, as plain text, the record of what a destination holds, and picks the file that
 * record lives in. FormatManifest writes a header, a destination line, and one "kind digest size
 * path" line per entry, published entries first. ParseManifest reads that text back leniently,
 * skipping and naming each line it cannot read. LoadManifest and SaveManifest wrap these two with
 * file access, and ManifestFile derives a per-destination file name from the key, inside the
 * folder that PublishStateFolder gives.
 */
#include "publish/manifest.h"

#include <charconv>

#include "files/atomic_file.h"
#include "host/site_files.h"
#include "model/ascii_text.h"
#include "publish/sha256.h"

namespace vendix::publish {

namespace fs = std::filesystem;

namespace {

// Accepted only as the first line; anywhere else it counts as a line not understood.
constexpr std::string_view kHeader = "vendix publish manifest 1";

// A path on one line: a backslash and a line end escaped.
std::string Escaped(std::string_view path) {
  std::string text;
  for (char c : path) {
    if (c == '\\') text += "\\\\";
    else if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else text += c;
  }
  return text;
}

// Reverses Escaped; returns nullopt on a trailing lone backslash or on any escape other than \\,
// \n and \r.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      path += text[i];
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    if (text[i] == '\\') path += '\\';
    else if (text[i] == 'n') path += '\n';
    else if (text[i] == 'r') path += '\r';
    else return std::nullopt;
  }
  return path;
}

// Map order sorts the lines by path, so the same manifest always formats to the same text.
void AddEntries(std::string& text, std::string_view kind, const std::map<std::string, RemoteCopy>& entries) {
  for (const auto& [path, copy] : entries) {
    text += kind;
    text += ' ';
    text += copy.sha256;
    text += ' ';
    text += std::to_string(copy.size);
    text += ' ';
    text += Escaped(path);
    text += '\n';
  }
}

// Only 64 lowercase hex digits pass; uppercase is refused, so every stored digest has one
// spelling.
bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (HexDigit(c) < 0 || (c >= 'A' && c <= 'F')) return false;
  return true;
}

}  // namespace

std::string FormatManifest(const Manifest& manifest) {
  std::string text(kHeader);
  text += "\ndestination " + Escaped(manifest.destination) + "\n";
  AddEntries(text, "published", manifest.published);
  AddEntries(text, "pending", manifest.pending);
  return text;
}

Manifest ParseManifest(std::string_view text, std::vector<std::string>& warnings) {
  Manifest manifest;
  std::size_t number = 0;
  for (std::string_view line : Pieces(text, '\n')) {
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A blank line, or the header on the first line, is skipped without a warning.
    if (line.empty() || (number == 1 && line == kHeader)) continue;
    auto bad = [&] { warnings.push_back("line " + std::to_string(number) + ": not understood, skipped"); };
    if (line.starts_with("destination ")) {
      // "destination " is 12 characters; a later destination line replaces an earlier one.
      if (auto key = Unescaped(line.substr(12))) manifest.destination = *key;
      else bad();
      continue;
    }
    const std::size_t kindEnd = line.find(' ');
    const std::string_view kind = line.substr(0, kindEnd);
    if (kindEnd == npos || (kind != "published" && kind != "pending")) {
      bad();
      continue;
    }
    line.remove_prefix(kindEnd + 1);
    // After the kind, the digest takes 0..63, a space sits at 64, the size runs from 65 up to the
    // next space, and the path follows. E.g. "<64 hex> 12 index.html" gives sizeEnd 67 and path
    // "index.html".
    const std::string_view digest = line.substr(0, 64);
    const std::size_t sizeEnd = line.find(' ', 65);
    if (!IsDigest(digest) || line.size() < 66 || line[64] != ' ' || sizeEnd == npos) {
      bad();
      continue;
    }
    RemoteCopy copy{std::string(digest), 0};
    const auto [end, ec] = std::from_chars(line.data() + 65, line.data() + sizeEnd, copy.size);
    std::optional<std::string> path = Unescaped(line.substr(sizeEnd + 1));
    // The size must fill its whole field, and an empty path is refused; a path that appears again
    // keeps the last line's copy.
    if (ec != std::errc() || end != line.data() + sizeEnd || !path || path->empty()) {
      bad();
      continue;
    }
    (kind == "published" ? manifest.published : manifest.pending)[std::move(*path)] = std::move(copy);
  }
  return manifest;
}

fs::path PublishStateFolder(const char* xdgStateHome, const char* home) {
  fs::path state;
  // A relative $XDG_STATE_HOME is ignored; with no $HOME either, the result is the relative path
  // ".local/state/Vendix/publish".
  if (xdgStateHome && fs::path(xdgStateHome).is_absolute()) state = xdgStateHome;
  else state = fs::path(home ? home : "") / ".local" / "state";
  return state / "Vendix" / "publish";
}

fs::path ManifestFile(const fs::path& stateFolder, std::string_view key) {
  // Readable at a glance, and the digest keeps two keys that read alike apart.
  std::string name;
  for (char c : key.substr(key.find("://") == npos ? 0 : key.find("://") + 3)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '@';
    if (name.size() < 80) name += plain ? c : '_';
  }
  const std::string scheme(key.substr(0, key.find(':')));
  return stateFolder / (scheme + "-" + name + "-" + Sha256Hex(key).substr(0, 12) + ".manifest");
}

std::optional<Manifest> LoadManifest(const fs::path& file, std::string_view key, std::vector<std::string>& warnings,
                                     std::string& error) {
  std::error_code ec;
  // Uses symlink_status, so a dangling link counts as present and goes on to be read rather than
  // being treated as absent.
  if (!fs::exists(fs::symlink_status(file, ec))) {
    Manifest empty;
    empty.destination = key;
    return empty;
  }
  std::string why;
  const std::optional<std::string> bytes = ReadPageBytes(file, why);
  if (!bytes) {
    error = "the record of what was published cannot be read: " + why;
    return std::nullopt;
  }
  std::vector<std::string> lines;
  Manifest manifest = ParseManifest(*bytes, lines);
  // Each warning is prefixed with the file's path so it can be traced.
  for (const std::string& line : lines) warnings.push_back(file.string() + ":" + line);
  // A file whose destination line differs from key is refused rather than reused.
  if (manifest.destination != key) {
    error = "'" + file.string() + "' records another destination (" + manifest.destination + ")";
    return std::nullopt;
  }
  return manifest;
}

bool SaveManifest(const fs::path& file, const Manifest& manifest, std::string& error) {
  std::error_code ec;
  // Makes the whole chain of folders on the first save.
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "'" + file.parent_path().string() + "' cannot be made: " + ec.message();
    return false;
  }
  return SaveFileAtomically(file, FormatManifest(manifest), error);
}

}  // namespace vendix::publish
