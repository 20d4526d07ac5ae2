// The preview's first draw of a page: from the update call to the top of the page drawn, for 1
// and 3 MB pages; its repaint after the typing pause, from the update call to the drawn page, for
// a 1 MB page; each beside a bare QWebEngineView loading the same text in the same iterations.
// And step 3's preview following a changed code box (its own short pause included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <memory>

#include "preview/web_engine_setup.h"
#include "preview/web_page_preview.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char kForm[] =
    "<form method=post action=\"/cgi-bin/vendix.exe/shop-AddItem\">\n<font size=+1><b>Blue Mug %1</b></font><br>\n"
    "<input type=hidden name=\"Item\" value=\"Blue Mug %1\">\nQty: <input type=text name=\"Qty\" value=\"1\" size=3>\n"
    "<b>Price: $12.95</b>\n<input type=hidden name=\"Price\" value=\"12.95\">\n"
    "<br><input type=submit value=\"Add To Shopping Cart\">\n</form>\n";

// A shop page of about `bytes` bytes with a product form every `spacing` bytes, text between;
// `edit` changes one word, as typing does. A page with a script is loaded anew on each change,
// one without is patched in place.
QByteArray ShopPage(qsizetype bytes, qsizetype spacing, int edit, bool script = false) {
  QByteArray page = "<!DOCTYPE html><html><head><title>Shop</title>" +
                    QByteArray(script ? "<script>document.title += '.';</script>" : "") + "</head><body>\n<p>Edit " +
                    QByteArray::number(edit) + "</p>\n";
  const QByteArray text = "<p>Hand-glazed stoneware, fired twice, each one a little different from the next.</p>\n";
  for (int i = 0; page.size() < bytes; ++i) {
    page += QString::fromLatin1(kForm).arg(i).toLatin1();
    for (qsizetype filled = 0; filled < spacing; filled += text.size()) page += text;
  }
  return page + "</body></html>\n";
}

// Milliseconds from `start()` until `signal` of `sender` fires.
template <typename Sender, typename Signal>
double TimeUntil(Sender* sender, Signal signal, const std::function<void()>& start) {
  QEventLoop loop;
  QObject::connect(sender, signal, &loop, &QEventLoop::quit);
  QTimer::singleShot(30s, &loop, &QEventLoop::quit);
  const auto begin = Clock::now();
  start();
  loop.exec();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Milliseconds from `start()` until the top rows of `widget` show text: dark pixels where the page
// starts with a line of text (the placeholder stands in the middle).
double TimeUntilTopDrawn(QWidget* widget, const std::function<void()>& start) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    const QImage top = widget->grab(QRect(0, 0, widget->width(), 40)).toImage();
    for (int y = 0; y < top.height(); ++y)
      for (int x = 0; x < top.width(); ++x)
        if (qGray(top.pixel(x, y)) < 96) return loop.quit();
  });
  QTimer::singleShot(60s, &loop, &QEventLoop::quit);
  const auto begin = Clock::now();
  start();
  poll.start(10ms);
  loop.exec();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// A page the preview has not shown before, as on opening it: a preview and a bare view made
// afresh for each (the engine already running), the bare one loading the same bytes from a file.
void BM_PreviewFirstDraw(benchmark::State& state) {
  const qsizetype bytes = state.range(0) << 20;
  const bool script = state.range(1) != 0;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("page.html"));
  double total = 0, bareTotal = 0, best = 1e9, bareBest = 1e9;
  int edit = 0;
  const auto once = [&](bool timed) {
    const QByteArray page = ShopPage(bytes, 0, edit++, script);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size()) state.SkipWithError("cannot write the page");
    out.close();
    auto preview = std::make_unique<vendix::preview::WebPagePreview>(vendix::preview::WebPagePreview::Timing{0ms});
    preview->resize(800, 600);
    preview->show();
    const double ms = TimeUntilTopDrawn(preview.get(), [&] { preview->showPage(page, vendix::PageEncoding::Utf8, dir.path()); });
    preview.reset();
    auto bare = std::make_unique<QWebEngineView>();
    bare->resize(800, 600);
    bare->show();
    const double bareMs = TimeUntilTopDrawn(bare.get(), [&] { bare->load(QUrl::fromLocalFile(file)); });
    bare.reset();
    if (timed) {
      state.SetIterationTime(ms / 1000);
      total += ms;
      bareTotal += bareMs;
      best = std::min(best, ms);
      bareBest = std::min(bareBest, bareMs);
    }
  };
  once(false);  // the engine starts outside the timing
  for (auto _ : state) once(true);
  // Best of the iterations too: other programs share the machine.
  state.counters["bare_ms"] = bareTotal / static_cast<double>(state.iterations());
  state.counters["x_bare"] = bareTotal > 0 ? total / bareTotal : 0;
  state.counters["best_ms"] = best;
  state.counters["bare_best_ms"] = bareBest;
}
// Arguments: megabytes of product forms (about 3,000 a megabyte); 1: the page has a script.
BENCHMARK(BM_PreviewFirstDraw)
    ->ArgsProduct({{1, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_PreviewRepaint1MB(benchmark::State& state) {
  vendix::preview::WebPagePreview preview(vendix::preview::WebPagePreview::Timing{0ms});
  QWebEngineView bare;
  for (QWidget* w : {static_cast<QWidget*>(&preview), static_cast<QWidget*>(&bare)}) {
    w->resize(800, 600);
    w->show();
  }
  int edit = 0;
  // The engines start outside the timing.
  TimeUntil(&preview, &vendix::preview::WebPagePreview::pageDrawn,
            [&] { preview.showPage(ShopPage(1 << 20, state.range(0), edit++, state.range(1) != 0), vendix::PageEncoding::Utf8, QStringLiteral("/tmp")); });
  TimeUntil(&bare, &QWebEngineView::loadFinished, [&] { bare.setHtml(QString::fromUtf8(ShopPage(1 << 20, state.range(0), edit++, state.range(1) != 0))); });
  double bareTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray page = ShopPage(1 << 20, state.range(0), edit++, state.range(1) != 0);
    const QString text = QString::fromUtf8(page);
    state.ResumeTiming();
    const double ms = TimeUntil(&preview, &vendix::preview::WebPagePreview::pageDrawn,
                                [&] { preview.showPage(page, vendix::PageEncoding::Utf8, QStringLiteral("/tmp")); });
    state.SetIterationTime(ms / 1000);
    bareTotal += TimeUntil(&bare, &QWebEngineView::loadFinished, [&] { bare.setHtml(text, QUrl::fromLocalFile("/tmp/")); });
  }
  const double bareMs = bareTotal / static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bareMs;
}
// Arguments: bytes of text between two product forms (0: a page of forms only, ~3,000 of them);
// 1: the page has a script.
BENCHMARK(BM_PreviewRepaint1MB)
    ->ArgsProduct({{0, 10'000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_CodePreviewFollowsTheBox(benchmark::State& state) {
  // As the engine module makes step 3's preview.
  auto preview = std::make_unique<vendix::preview::WebPagePreview>(vendix::preview::WebPagePreview::Timing{30ms});
  vendix::preview::WebPagePreview* web = preview.get();
  web->resize(420, 500);
  web->show();
  int edit = 0;
  const auto box = [&] { return QString::fromLatin1(kForm).arg(edit++).toLatin1(); };
  TimeUntil(web, &vendix::preview::WebPagePreview::pageDrawn,
            [&] { web->showPage(box(), vendix::PageEncoding::Utf8, QStringLiteral("/tmp")); });
  for (auto _ : state) {
    const QByteArray html = box();
    state.SetIterationTime(TimeUntil(web, &vendix::preview::WebPagePreview::pageDrawn, [&] {
                             web->showPage(html, vendix::PageEncoding::Utf8, QStringLiteral("/tmp"));
                           }) /
                           1000);
  }
}
BENCHMARK(BM_CodePreviewFollowsTheBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vendix::preview::PrepareWebEngine("preview_bench");
  vendix::preview::RegisterPageScheme();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
