// The page editor's Find and Replace All on large pages, each beside QString doing the same on
// the same text in the same iterations: Find Next on a 20 MB page (its one match near the end,
// with the page's copy fresh, or stale after a typed character), and Replace All of 10,000
// matches as one undo step (on a 1 MB page, and spread over a 20 MB one), in a text box with the
// editor's highlighter.
#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <chrono>

#include "apps/vendix-editor/find_state.h"
#include "apps/vendix-editor/html_highlighter.h"
#include "bench/beside_baseline.h"

namespace vendix::editor {
namespace {

using Clock = bench::BesideBaseline::Clock;

// About `megabytes` of source lines; `matches` lines (evenly spread) hold "Needle", the rest not.
QString MakePage(int megabytes, int matches) {
  const QString line = QStringLiteral("<p class=\"item\">Cotton <b>shirts</b> in every size, <a href=\"/s.html\">sizes</a></p>\n");
  const qsizetype lines = (qsizetype{megabytes} << 20) / line.size();
  const qsizetype every = std::max<qsizetype>(1, lines / std::max(matches, 1));
  QString page;
  page.reserve(lines * (line.size() + 8));
  for (qsizetype i = 0; i < lines; ++i) {
    // The last of the spread lines lies near the end: a search from the top reads nearly all.
    const bool match = matches > 0 && (i + 1) % every == 0 && (i + 1) / every <= matches;
    page += match ? QStringLiteral("<p class=\"item\">Needle <b>shirts</b> in every size</p>\n") : line;
  }
  return page;
}

struct Editor {
  QPlainTextEdit edit;
  HtmlHighlighter* highlighter = new HtmlHighlighter(edit.document());  // as in the editor
};

void BM_EditorFindNext(benchmark::State& state) {
  const bool matchCase = state.range(0) != 0;
  const bool afterEdit = state.range(1) != 0;
  static Editor editor;
  static const QString page = [] {
    const QString text = MakePage(20, 1);
    editor.edit.setPlainText(text);
    return text;
  }();
  TextSearch search(*editor.edit.document());
  const FindState find{.text = QStringLiteral("needle"), .matchCase = matchCase};
  const FindState findCase{.text = QStringLiteral("Needle"), .matchCase = matchCase};
  const FindState& wanted = matchCase ? findCase : find;
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  bench::BesideBaseline timing;
  for (auto _ : state) {
    if (afterEdit) {
      // One typed character at the end makes the search's copy of the page stale.
      QTextCursor cursor(editor.edit.document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(QStringLiteral("x"));
    } else {
      search.text();
    }
    const auto start = Clock::now();
    const FoundRange found = search.find(wanted, 0, false);
    const auto end = Clock::now();
    if (!found.found() || found.wrapped) state.SkipWithError("the match was not found");
    const auto baseStart = Clock::now();
    benchmark::DoNotOptimize(page.indexOf(wanted.text, 0, sensitivity));
    timing.Add(state, start, end, baseStart, Clock::now());
  }
  timing.Report(state, "indexOf");
}
// Arguments: match case, after an edit.
BENCHMARK(BM_EditorFindNext)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditorReplaceAll(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const QString page = MakePage(megabytes, 10'000);
  Editor editor;
  TextSearch search(*editor.edit.document());
  const FindState replace{.text = QStringLiteral("needle"), .replacement = QStringLiteral("Thread")};
  bench::BesideBaseline timing;
  for (auto _ : state) {
    state.PauseTiming();
    editor.edit.setPlainText(page);
    state.ResumeTiming();
    const auto start = Clock::now();
    const int replaced = search.replaceAll(editor.edit, replace);
    const auto end = Clock::now();
    // One undo brings the whole page back.
    editor.edit.undo();
    if (replaced != 10'000 || editor.edit.document()->isUndoAvailable() || editor.edit.toPlainText() != page)
      state.SkipWithError("not 10,000 matches in one undo step");
    QString copy = page;
    const auto baseStart = Clock::now();
    copy.replace(replace.text, replace.replacement, Qt::CaseInsensitive);
    const auto baseEnd = Clock::now();
    benchmark::DoNotOptimize(copy.data());
    timing.Add(state, start, end, baseStart, baseEnd);
  }
  timing.Report(state, "replace");
}
// Argument: the page's size in MB.
BENCHMARK(BM_EditorReplaceAll)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendix::editor
