#include "host/unified_diff.h"

#include <algorithm>
#include <vector>

namespace vendix {

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return lines;
}

enum class Op { Keep, Remove, Add };

// Past this many differing lines the search would need too much memory (it grows as its square).
constexpr long kMaxDifferences = 2000;

// The shortest edit script between a and b (Myers), as one operation per line. The pages this
// compares differ in a few forms, so the number of differences d stays small: O((n + m) d).
std::vector<Op> EditScript(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
  const long offset = n + m + 1;
  std::vector<long> v(2 * offset + 1, 0);
  // trace[d] holds v[-d..d] as it stood before step d.
  std::vector<std::vector<long>> trace;
  long dFound = -1;
  for (long d = 0; d <= n + m && dFound < 0; ++d) {
    if (d > kMaxDifferences) {
      // Texts that differ everywhere: every line of a goes, every line of b comes.
      std::vector<Op> ops(static_cast<std::size_t>(n), Op::Remove);
      ops.insert(ops.end(), static_cast<std::size_t>(m), Op::Add);
      return ops;
    }
    trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
    for (long k = -d; k <= d; k += 2) {
      long x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1] : v[offset + k - 1] + 1;
      long y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      v[offset + k] = x;
      if (x >= n && y >= m) {
        dFound = d;
        break;
      }
    }
  }
  std::vector<Op> ops;
  long x = n, y = m;
  for (long d = dFound; d > 0; --d) {
    const std::vector<long>& prev = trace[d];
    const long k = x - y;
    const bool down = k == -d || (k != d && prev[k - 1 + d] < prev[k + 1 + d]);
    const long prevK = down ? k + 1 : k - 1;
    const long prevX = prev[prevK + d];
    const long prevY = prevX - prevK;
    while (x > prevX && y > prevY) {
      ops.push_back(Op::Keep);
      --x, --y;
    }
    ops.push_back(down ? Op::Add : Op::Remove);
    x = prevX;
    y = prevY;
  }
  while (x > 0 && y > 0) {
    ops.push_back(Op::Keep);
    --x, --y;
  }
  std::reverse(ops.begin(), ops.end());
  return ops;
}

void AppendLine(std::string& out, char sign, std::string_view line) {
  out += sign;
  out += line;
  if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

std::string Range(std::size_t start, std::size_t count) {
  // An empty range names the line before it, as diff does.
  return std::to_string(count == 0 ? start : start + 1) + (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view beforeName,
                        std::string_view afterName, std::size_t context) {
  if (before == after) return {};
  const std::vector<std::string_view> a = Lines(before), b = Lines(after);
  // Common lines at both ends are kept without searching.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::vector<Op> ops(head, Op::Keep);
  const std::vector<Op> middle = EditScript({a.begin() + head, a.end() - tail}, {b.begin() + head, b.end() - tail});
  ops.insert(ops.end(), middle.begin(), middle.end());
  ops.insert(ops.end(), tail, Op::Keep);

  std::string out = "--- " + std::string(beforeName) + "\n+++ " + std::string(afterName) + "\n";
  // Line numbers in a and b before each operation.
  std::vector<std::size_t> ai(ops.size() + 1), bi(ops.size() + 1);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    ai[i + 1] = ai[i] + (ops[i] != Op::Add);
    bi[i + 1] = bi[i] + (ops[i] != Op::Remove);
  }
  std::size_t i = 0;
  while (i < ops.size()) {
    while (i < ops.size() && ops[i] == Op::Keep) ++i;
    if (i == ops.size()) break;
    // A hunk: from `context` lines before this change to `context` after the last change that
    // lies within 2 * context lines of the one before it.
    const std::size_t begin = i > context ? i - context : 0;
    std::size_t end = i;
    for (;;) {
      while (end < ops.size() && ops[end] != Op::Keep) ++end;
      std::size_t next = end;
      while (next < ops.size() && ops[next] == Op::Keep) ++next;
      if (next == ops.size() || next - end > 2 * context) break;
      end = next;
    }
    end = std::min(ops.size(), end + context);
    out += "@@ -" + Range(ai[begin], ai[end] - ai[begin]) + " +" + Range(bi[begin], bi[end] - bi[begin]) + " @@\n";
    for (std::size_t j = begin; j < end; ++j) {
      if (ops[j] == Op::Keep) AppendLine(out, ' ', a[ai[j]]);
      else if (ops[j] == Op::Remove) AppendLine(out, '-', a[ai[j]]);
      else AppendLine(out, '+', b[bi[j]]);
    }
    i = end;
  }
  return out;
}

}  // namespace vendix
