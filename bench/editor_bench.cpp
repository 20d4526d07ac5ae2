// The page editor's Find and Replace All on large pages, each beside QString doing the same on
// the same text in the same iterations: Find Next on a 20 MB page (its one match near the end,
// with the page's copy fresh, or stale after a typed character), and Replace All of 10,000
// matches as one undo step (on a 1 MB page, and spread over a 20 MB one), in a text box with the
// editor's highlighter. And a typed letter painted in a 5 MB page in the editor's window, beside
// the same in a bare QPlainTextEdit.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <chrono>

#include "editor/editor_window.h"
#include "editor/find_state.h"
#include "editor/html_highlighter.h"
#include "bench/beside_baseline.h"
#include "wizard/testing/recording_interaction.h"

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
  HtmlHighlighter* highlighter = new HtmlHighlighter(edit);  // as in the editor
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

// The editor's window with a 5 MB page opened from a file, and a bare QPlainTextEdit with the same
// text, view size, font and wrapping; both shown, the cursor in the middle of the page's text.
struct TypingPages {
  QTemporaryDir dir;
  QSettings* settings = nullptr;  // never deleted, like the window: both outlive the QApplication
  wizard::testing::RecordingInteraction* ui = nullptr;
  EditorWindow* window = nullptr;
  QPlainTextEdit* bare = nullptr;
  const char* error = nullptr;

  TypingPages() {
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());  // its recovery files
    const QString page = MakePage(5, 0);
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) error = "cannot write the page";
    file.close();
    settings = new QSettings(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    ui = new wizard::testing::RecordingInteraction;
    window = new EditorWindow(*ui, *settings);
    window->show();
    if (!window->openFile(path)) error = "the editor did not open the page";
    bare = new QPlainTextEdit;
    bare->setLineWrapMode(QPlainTextEdit::NoWrap);
    bare->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bare->resize(window->textEdit()->size());
    bare->setPlainText(page);
    bare->show();
    // After "Cotton" on the line at the middle: a letter in a paragraph's text.
    const int middle = static_cast<int>(page.indexOf(QStringLiteral("Cotton"), page.size() / 2)) + 6;
    for (QPlainTextEdit* edit : {window->textEdit(), bare}) {
      QTextCursor cursor = edit->textCursor();
      cursor.setPosition(middle);
      edit->setTextCursor(cursor);
      edit->ensureCursorVisible();
      edit->viewport()->repaint();
    }
    QCoreApplication::processEvents();
  }
};

// One letter typed and the text box's view painted; the bare widget's the same in each iteration.
// A Backspace, untimed, brings each page back, and waiting events run between iterations.
void BM_EditorKeystrokePainted(benchmark::State& state) {
  static TypingPages* pages = new TypingPages;
  if (pages->error) {
    state.SkipWithError(pages->error);
    return;
  }
  QPlainTextEdit* edit = pages->window->textEdit();
  const int length = edit->document()->characterCount();
  bench::BesideBaseline timing;
  for (auto _ : state) {
    const auto start = Clock::now();
    QTest::keyClick(edit, Qt::Key_X);
    edit->viewport()->repaint();
    const auto end = Clock::now();
    const auto baseStart = Clock::now();
    QTest::keyClick(pages->bare, Qt::Key_X);
    pages->bare->viewport()->repaint();
    const auto baseEnd = Clock::now();
    timing.Add(state, start, end, baseStart, baseEnd);
    if (edit->document()->characterCount() != length + 1 || pages->bare->document()->characterCount() != length + 1)
      state.SkipWithError("the letter was not typed");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(pages->bare, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
  timing.Report(state, "bare");
}
BENCHMARK(BM_EditorKeystrokePainted)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendix::editor
