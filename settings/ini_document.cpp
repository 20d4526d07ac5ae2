/*
 * Parses settings text into lines that each keep their raw bytes, a kind and, for key lines, the
 * decoded key and value, while each section indexes its key lines by upper-cased key. Lookups go
 * through those indexes. Set edits one line in place, or inserts a line and shifts every stored
 * index. Remove and Rename change the text and then parse the whole document again from its
 * serialized bytes. Serialize joins each line's raw text with that line's own ending, so unchanged
 * lines come back byte for byte. The escape helpers fix what the writer emits and what the parser
 * accepts.
 */
#include "settings/ini_document.h"

#include "model/ascii_text.h"

namespace vendix::ini {

namespace {

// Upper-case digits for the \xHH form that Escape writes.
constexpr char kHex[] = "0123456789ABCDEF";

/// Length of the valid UTF-8 sequence that starts at text[i]; 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  // Per lead byte, these bounds on the second byte shut out overlong forms, surrogates and code
  // points above U+10FFFF. E0 80 80, for example, fails because E0 needs a second byte of at least
  // A0. Lead bytes C0, C1 and F5 to FF fall through to the final else and return 0.
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c == 0xE0) n = 3, low = 0xA0;
  else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
  else if (c == 0xED) n = 3, high = 0x9F;  // no surrogates
  else if (c == 0xF0) n = 4, low = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) n = 4;
  else if (c == 0xF4) n = 4, high = 0x8F;  // nothing above U+10FFFF
  else return 0;
  // A sequence cut off by the end of the text counts as invalid. The subtraction cannot wrap,
  // since i < size.
  if (text.size() - i < n) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return n;
}

/// Offset of the first byte that is not valid UTF-8; npos when there is none.
std::size_t FirstInvalidUtf8(std::string_view text) {
  // ASCII bytes are skipped here one by one; any other byte moves i past its whole sequence or
  // stops the scan.
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) return i;
    i += n;
  }
  return npos;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool HasControlExceptTab(std::string_view text) {
  for (const char c : text)
    if (IsControl(static_cast<unsigned char>(c)) && c != '\t') return true;
  return false;
}

std::string_view TrimSpaceTab(std::string_view text) {
  const auto b = text.find_first_not_of(" \t");
  if (b == npos) return {};
  // When b was found, find_last_not_of also finds a byte at or after b, so the length is at least
  // 1.
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

std::string Escape(std::string_view text, bool isKey) {
  std::string out;
  // Small headroom for a few escapes that grow the text.
  out.reserve(text.size() + 8);
  auto hex = [&out](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The parser trims spaces and tabs around keys and values, so a blank at either end is hexed
    // to survive: " a" is written as "\x20a". Tabs are covered by \t.
    const bool atEdge = i == 0 || i + 1 == text.size();
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (IsControl(c) || (c == ' ' && atEdge)) hex(c);
    else if (isKey && (c == '=' || (i == 0 && (c == ';' || c == '#' || c == '[')))) hex(c);
    else if (c >= 0x80) {
      const std::size_t n = Utf8Length(text, i);
      if (n == 0) {
        hex(c);
      } else {
        out.append(text.substr(i, n));
        // Skips the continuation bytes just copied; the loop's ++i steps past the last one.
        i += n - 1;
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string EscapeKey(std::string_view key) { return Escape(key, true); }
std::string EscapeValue(std::string_view value) { return Escape(value, false); }

// Reverses Escape. A trailing lone backslash or an unknown escape letter fails. The output may
// hold any byte, including invalid UTF-8.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 == text.size()) return false;
    switch (text[++i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // i is at the 'x', so two hex digits need i+1 and i+2 inside the text; "a\x7" at the end
        // fails.
        if (text.size() - i < 3) return false;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// Names are written unescaped, and the parser trims spaces and tabs inside the brackets, so a ']',
// a tab or a blank at either end would not read back as the same name.
bool IsValidSectionName(std::string_view name) {
  return !name.empty() && name.find(']') == npos && !HasControlExceptTab(name) && name.find('\t') == npos &&
         name.front() != ' ' && name.back() != ' ' && FirstInvalidUtf8(name) == npos;
}

// Measures the escaped key, the '=' and the escaped value, which together form the line that Set
// writes, and checks it against the limit the parser enforces. The section is checked first.
std::string CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsValidSectionName(section)) return "invalid section name \"" + EscapeValue(section) + "\"";
  // A longer line would read back as damage.
  if (EscapeKey(key).size() + 1 + EscapeValue(value).size() > kMaxLineBytes)
    return "value of " + EscapeKey(key.substr(0, 64)) + " is too long (its line would exceed " +
           std::to_string(kMaxLineBytes) + " bytes)";
  return {};
}

Document Document::Parse(std::string_view bytes) {
  Document doc;
  // Stays npos until the first valid header, so any earlier key line is damaged.
  std::size_t current = npos;  // index of the section the next keys belong to
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    Line line;
    std::string_view raw;
    const std::size_t newline = bytes.find('\n', pos);
    // A final line without a newline gets Eol::None, so Serialize adds no ending to it.
    if (newline == npos) {
      raw = bytes.substr(pos);
      line.eol = Eol::None;
      pos = bytes.size();
    } else {
      raw = bytes.substr(pos, newline - pos);
      pos = newline + 1;
      // Only a CR right before the LF marks CrLf. A CR anywhere else stays in the raw text and
      // damages a key line as a control character.
      if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
        line.eol = Eol::CrLf;
      }
    }
    const std::size_t index = doc.lines_.size();
    auto damaged = [&](std::string reason) {
      line.kind = Kind::Damaged;
      doc.problems_.push_back({index + 1, std::move(reason)});
    };

    const std::string_view trimmed = TrimSpaceTab(raw);
    // Length and UTF-8 are checked first, so even blank and comment lines can be damaged.
    if (raw.size() > kMaxLineBytes) {
      damaged("line of " + std::to_string(raw.size()) + " bytes, more than " + std::to_string(kMaxLineBytes));
    } else if (const std::size_t bad = FirstInvalidUtf8(raw); bad != npos) {
      damaged("byte " + std::to_string(bad + 1) + " is not valid UTF-8");
    } else if (trimmed.empty()) {
      line.kind = Kind::Blank;
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
      line.kind = Kind::Comment;
    } else if (trimmed.front() == '[') {
      // "[x]" yields "x", while "[" alone, "[x" and "[ ]" yield an empty name, which the check
      // below rejects.
      const std::string_view name =
          trimmed.back() == ']' ? TrimSpaceTab(trimmed.substr(1, trimmed.size() - 2)) : std::string_view();
      if (trimmed.size() >= 2 && IsValidSectionName(name)) {
        line.kind = Kind::Section;
        // A repeated header reopens the earlier section: later keys join it, and lastHeader moves
        // here, so Set places a first key after the latest header.
        if (Section* section = doc.FindSection(name)) {
          current = std::size_t(section - doc.sections_.data());
          section->lastHeader = index;
        } else {
          doc.AddSection(name, index);
          current = doc.sections_.size() - 1;
        }
      } else {
        damaged("not a valid section header");
      }
    } else if (const std::size_t eq = raw.find('='); eq == npos) {
      damaged("not a section, a key or a comment");
    } else if (HasControlExceptTab(raw)) {
      damaged("control character in a key line");
    } else if (!Unescape(TrimSpaceTab(raw.substr(0, eq)), line.key) ||
               !Unescape(TrimSpaceTab(raw.substr(eq + 1)), line.value)) {
      damaged("malformed escape (\\\\ \\n \\r \\t \\xHH are known)");
    } else if (current == npos) {
      damaged("key before the first section");
    } else {
      line.kind = Kind::Key;
      line.separator = eq;
      Section& section = doc.sections_[current];
      // A repeated key stays in the file but the first one counts.
      if (section.byKey.emplace(AsciiUpperCopy(line.key), section.keyLines.size()).second)
        section.keyLines.push_back(index);
    }
    // Only Key lines keep decoded text; this also drops a half-decoded key or value left by a
    // failed Unescape.
    if (line.kind != Kind::Key) {
      line.key.clear();
      line.value.clear();
    }
    line.text = raw;
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::string Document::Serialize() const {
  std::size_t size = 0;
  // Two bytes per line covers the longest ending, CR LF.
  for (const Line& line : lines_) size += line.text.size() + 2;
  std::string out;
  out.reserve(size);
  for (const Line& line : lines_) {
    out += line.text;
    if (line.eol == Eol::Lf) out += '\n';
    else if (line.eol == Eol::CrLf) out += "\r\n";
  }
  return out;
}

const std::string* Document::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  const auto it = s->byKey.find(AsciiUpperCopy(key));
  return it == s->byKey.end() ? nullptr : &lines_[s->keyLines[it->second]].value;
}

std::vector<SettingEntry> Document::List(std::string_view section) const {
  std::vector<SettingEntry> entries;
  if (const Section* s = FindSection(section)) {
    entries.reserve(s->keyLines.size());
    // Parse and Set both keep keyLines in file order, and Set appends after the section's last
    // key, so file order is also the order of creation.
    for (const std::size_t index : s->keyLines) entries.push_back({lines_[index].key, lines_[index].value});
  }
  return entries;
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSection(section);
  if (!s) {
    // For a new section, a last line without an ending gets the file's ending so the header starts
    // a new line, and a blank line is put before the header unless one is already there.
    const Eol eol = LineEndBefore(lines_.size());
    if (!lines_.empty()) {
      Line& last = lines_.back();
      if (last.eol == Eol::None) last.eol = eol;
      if (last.kind != Kind::Blank) lines_.push_back({"", eol, Kind::Blank, 0, {}, {}});
    }
    lines_.push_back({"[" + std::string(section) + "]", eol, Kind::Section, 0, {}, {}});
    s = &AddSection(section, lines_.size() - 1);
  }
  std::string upper = AsciiUpperCopy(key);
  // Only the text after '=' is rewritten, keeping the key's spelling and whatever precedes the
  // '=': "Key = old" becomes "Key =new".
  if (const auto it = s->byKey.find(upper); it != s->byKey.end()) {
    Line& line = lines_[s->keyLines[it->second]];
    if (line.value == value) return false;
    line.value = value;
    line.text.resize(line.separator + 1);
    line.text += EscapeValue(value);
    return true;
  }
  // lastHeader + 1 never exceeds the line count, so at - 1 is a valid index.
  const std::size_t at = s->keyLines.empty() ? s->lastHeader + 1 : s->keyLines.back() + 1;
  const Eol eol = LineEndBefore(at);
  // If the line before was the file's last one without an ending, it gets one, or the new key
  // would join it on reading.
  if (lines_[at - 1].eol == Eol::None) lines_[at - 1].eol = eol;
  Line line;
  line.text = EscapeKey(key);
  line.separator = line.text.size();
  line.text += '=';
  line.text += EscapeValue(value);
  line.eol = eol;
  line.kind = Kind::Key;
  line.key = key;
  line.value = value;
  InsertLine(at, std::move(line));
  // InsertLine has already shifted the later indexes; the new key's keyLines position is the old
  // size.
  s->byKey.emplace(std::move(upper), s->keyLines.size());
  s->keyLines.push_back(at);
  return true;
}

std::size_t Document::KeyLine(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return npos;
  const auto it = s->byKey.find(AsciiUpperCopy(key));
  return it == s->byKey.end() ? npos : s->keyLines[it->second];
}

// Rebuilding from bytes refreshes every index and problem after lines are taken out or rewritten,
// at the cost of a full parse.
void Document::Reparse() { *this = Parse(Serialize()); }

bool Document::Remove(std::string_view section, std::string_view key) {
  bool removed = false;
  // A repeated key would count once the first is gone.
  for (std::size_t at = KeyLine(section, key); at != npos; at = KeyLine(section, key)) {
    const Eol eol = lines_[at].eol;
    lines_.erase(lines_.begin() + std::ptrdiff_t(at));
    // The last line without an end keeps a file that ended without one that way.
    if (at == lines_.size() && at > 0 && eol == Eol::None) lines_[at - 1].eol = Eol::None;
    Reparse();
    removed = true;
  }
  return removed;
}

bool Document::Rename(std::string_view section, std::string_view from, std::string_view to) {
  const std::size_t at = KeyLine(section, from);
  if (at == npos) return false;
  Line& line = lines_[at];
  // separator is the position of the '=', so blanks before it are dropped: "Old = v" renamed to
  // New becomes "New= v".
  const std::string rest = line.text.substr(line.separator);  // "=" and the value as written
  line.text = EscapeKey(to) + rest;
  Reparse();
  return true;
}

Document::Eol Document::LineEndBefore(std::size_t at) const {
  // A CR LF file stays CR LF.
  for (std::size_t i = at; i-- > 0;)
    if (lines_[i].eol != Eol::None) return lines_[i].eol;
  return Eol::Lf;
}

Document::Section* Document::FindSection(std::string_view name) {
  const auto it = sectionByName_.find(AsciiUpperCopy(name));
  return it == sectionByName_.end() ? nullptr : &sections_[it->second];
}

const Document::Section* Document::FindSection(std::string_view name) const {
  const auto it = sectionByName_.find(AsciiUpperCopy(name));
  return it == sectionByName_.end() ? nullptr : &sections_[it->second];
}

Document::Section& Document::AddSection(std::string_view name, std::size_t headerLine) {
  // emplace does not replace an existing name; both callers add a section only after FindSection
  // found none.
  sectionByName_.emplace(AsciiUpperCopy(name), sections_.size());
  Section& section = sections_.emplace_back();
  section.name = name;
  section.lastHeader = headerLine;
  return section;
}

// Shifts every stored line index at or after the insert point by one, so headers and key lines
// keep pointing at the same lines.
void Document::InsertLine(std::size_t at, Line line) {
  lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
  for (Section& section : sections_) {
    if (section.lastHeader >= at) ++section.lastHeader;
    for (std::size_t& index : section.keyLines)
      if (index >= at) ++index;
  }
}

}  // namespace vendix::ini
