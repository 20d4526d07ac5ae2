// The page editor's Site panel opening the 1,000-page site of site_bench (10,000 forms), offscreen:
// from setFolder() to the first rows painted in the table, and to all rows with their problems
// painted; and the longest the GUI thread went without running a 5 ms timer meanwhile. Beside
// the core scan alone of the same site (what `vendix-form scan` runs) in the same iterations.
// busy_ms is the most the GUI thread itself worked between two ticks (stall_ms less the time
// other programs held the processors).
// Argument: 0 rows in page order, 1 sorted by price (the proxy places every row that comes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "editor/editor_window.h"
#include "editor/site_panel.h"
#include "editor/site_table_model.h"
#include "bench/bench_site.h"
#include "bench/beside_baseline.h"
#include "catalogue/site_inventory.h"
#include "host/site_checks.h"
#include "model/platform.h"
#include "wizard/testing/recording_interaction.h"

namespace vendix::editor {
namespace {

using Clock = bench::BesideBaseline::Clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The GUI thread's own processor time in ms: a gap between ticks that it did not spend working
// was other programs' on the shared machine.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Paints of the table noted: the first with rows, and the first after the scan is done.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(SitePanel& panel) : panel_(panel) { panel.table().viewport()->installEventFilter(this); }
  ~PaintWatch() override { panel_.table().viewport()->removeEventFilter(this); }
  void start() {
    firstRows.reset();
    allRows.reset();
    done = false;
  }
  std::optional<Clock::time_point> firstRows, allRows;
  bool done = false;  // scanned() was emitted
  std::function<void()> onAllShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // Timed after the paint itself.
      const bool result = watched->event(event);
      const auto now = Clock::now();
      if (!firstRows && panel_.proxy().rowCount() > 0) firstRows = now;
      if (done && !allRows) {
        allRows = now;
        if (onAllShown) onAllShown();
      }
      return result;
    }
    return false;
  }

 private:
  SitePanel& panel_;
};

struct PanelWindow {
  QTemporaryDir dir;
  QSettings* settings = nullptr;  // never deleted, like the window: both outlive the QApplication
  wizard::testing::RecordingInteraction* ui = nullptr;
  EditorWindow* window = nullptr;
  SitePanel* panel = nullptr;

  PanelWindow() {
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    settings = new QSettings(dir.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
    ui = new wizard::testing::RecordingInteraction;
    window = new EditorWindow(*ui, *settings);
    panel = window->findChild<SitePanel*>();
    window->show();
    panel->show();
    QCoreApplication::processEvents();
  }
};

void BM_SitePanelScan(benchmark::State& state) {
  static PanelWindow* w = new PanelWindow;
  SitePanel& panel = *w->panel;
  const QString site = QString::fromStdString(bench::BenchSite().string());
  const std::string root = bench::BenchSite().string();
  if (state.range(0) == 1) panel.table().sortByColumn(SiteTableModel::Price, Qt::AscendingOrder);
  else panel.table().sortByColumn(-1, Qt::AscendingOrder);
  PaintWatch paints(panel);
  QObject::connect(&panel, &SitePanel::scanned, &paints, [&paints] { paints.done = true; });
  // The core scan once untimed, so that both read the pages from the page cache.
  catalogue::TakeInventory({root}, std::nullopt);
  bench::BesideBaseline timing;
  double first = 0, all = 0, stall = 0, stallCpu = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    // The core alone, as `vendix-form scan` runs it.
    const auto coreStart = Clock::now();
    catalogue::SiteInventory inventory = catalogue::TakeInventory({root}, std::nullopt);
    CheckSite(inventory.products, PlainNumberTest());
    const auto coreEnd = Clock::now();

    // The gaps between the ticks of a 5 ms timer: the longest is how long the window froze.
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(5);
    Clock::time_point lastTick;
    Clock::duration longest{};
    double lastCpu = 0, longestCpu = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      const auto now = Clock::now();
      const double cpu = ThreadCpuMs();
      longest = std::max(longest, now - lastTick);
      longestCpu = std::max(longestCpu, cpu - lastCpu);
      lastTick = now;
      lastCpu = cpu;
    });
    paints.start();
    lastTick = Clock::now();
    lastCpu = ThreadCpuMs();
    ticks.start();
    const auto start = Clock::now();
    // Waits as the application does, leaving the processors to the scan.
    QEventLoop loop;
    paints.onAllShown = [&loop] { loop.quit(); };
    QTimer::singleShot(std::chrono::seconds(60), &loop, &QEventLoop::quit);
    panel.setFolder(site);
    loop.exec();
    ticks.stop();
    longest = std::max(longest, Clock::now() - lastTick);
    if (!paints.firstRows || !paints.allRows) {
      state.SkipWithError("the rows were not shown");
      break;
    }
    timing.Add(state, start, *paints.allRows, coreStart, coreEnd);
    first += Ms(*paints.firstRows - start);
    all += Ms(*paints.allRows - start);
    stall = std::max(stall, Ms(longest));
    stallCpu = std::max(stallCpu, longestCpu);
    rows = static_cast<std::size_t>(panel.model().rowCount());
    if (rows != inventory.products.size()) state.SkipWithError("not every form is listed");
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["first_ms"] = first / n;
  state.counters["all_ms"] = all / n;
  // The longest of all iterations: the gap between ticks, and the GUI thread's work in a gap.
  state.counters["stall_ms"] = stall;
  state.counters["busy_ms"] = stallCpu;
  state.counters["rows"] = static_cast<double>(rows);
  timing.Report(state, "core");
}
BENCHMARK(BM_SitePanelScan)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendix::editor

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vendix::bench::RemoveBenchSite();
  return 0;
}
