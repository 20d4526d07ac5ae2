// Reading the product form at the cursor and inserting into a large page, against copying the
// page in memory; sizes from 1 MB to 50 MB show that the work grows linearly.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "generate/product_forms.h"
#include "host/form_reader.h"
#include "host/page_insert.h"
#include "host/text_page.h"

namespace vendix {
namespace {

// A one-item product form as the generator writes it.
std::string ProductForm(const std::string& name, const std::string& price) {
  auto item = std::make_shared<ItemClass>();
  item->ItemName = name;
  item->Price = price;
  item->Qty = "1";
  item->CurrSymbol = "$";
  item->AddItemText = "Add To Shopping Cart";
  FormOptions options;
  options.clientCode = "test";
  return MakeSingleItemForm({item}, options, UsMoneyFormat());
}

const std::string kForm = ProductForm("T-Shirt", "12.95");
const std::string kNewForm = ProductForm("Cap", "5");

// A page of about `bytes` with the product form in the middle; the cursor lies in the form, or
// in the text before it.
struct BenchPage {
  std::string bytes;
  std::size_t cursor = 0;
};

BenchPage MakePage(std::size_t bytes, bool inForm) {
  const std::string paragraph =
      "<p>Cotton <b>shirts</b> in every size, see <a href=\"/sizes.html\">the size table</a>.</p>\r\n";
  std::string half;
  half.reserve(bytes / 2 + paragraph.size());
  while (half.size() < bytes / 2) half += paragraph;
  BenchPage page;
  page.bytes = "<html>\r\n<head><title>Shirts</title></head>\r\n<body>\r\n" + half;
  page.cursor = inForm ? page.bytes.size() + kForm.find("Qty:") : page.bytes.size() - 10;
  page.bytes += kForm + half + "</body>\r\n</html>\r\n";
  return page;
}

void BM_CopyPage(benchmark::State& state) {
  const BenchPage page = MakePage(static_cast<std::size_t>(state.range(0)) << 20, true);
  for (auto _ : state) {
    std::string copy = page.bytes;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.bytes.size()));
}

// One launch: the reading at the cursor, then one insertion. Loading the page is not timed.
void ReadAndInsert(benchmark::State& state, bool inForm) {
  const BenchPage page = MakePage(static_cast<std::size_t>(state.range(0)) << 20, inForm);
  struct NoMessages final : UserMessages {
    void Show(std::string_view, std::string_view) override {}
  } messages;
  // The baseline, a memcpy of the page into a buffer touched beforehand (the bare cost of moving
  // the bytes), is timed in the same iterations so that the machine's load falls on both alike.
  const std::unique_ptr<char[]> copy(new char[page.bytes.size()]);
  std::memset(copy.get(), 0, page.bytes.size());
  double own = 0, baseline = 0;
  for (auto _ : state) {
    TextPage host(page.bytes);
    host.SetCursor(page.cursor);
    PageState pageState;
    WizardModel model;
    const auto start = std::chrono::steady_clock::now();
    ReadProductForm(host, pageState, model, messages, "Title");
    InsertHTML(host, pageState, kNewForm, messages, "Title");
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(host.bytes().data());
    if (pageState.blnFormRead != inForm) state.SkipWithError("the form was not found");
    const auto copyStart = std::chrono::steady_clock::now();
    std::memcpy(copy.get(), page.bytes.data(), page.bytes.size());
    benchmark::DoNotOptimize(copy.get());
    const auto copyEnd = std::chrono::steady_clock::now();
    own += std::chrono::duration<double>(end - start).count();
    baseline += std::chrono::duration<double>(copyEnd - copyStart).count();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.bytes.size()));
  state.counters["memcpy_ms"] = baseline * 1e3 / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = baseline > 0 ? own / baseline : 0;
}

void BM_ReadAndInsertInForm(benchmark::State& state) { ReadAndInsert(state, true); }
void BM_ReadAndInsertAtText(benchmark::State& state) { ReadAndInsert(state, false); }

BENCHMARK(BM_CopyPage)->Arg(1)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndInsertInForm)->Arg(1)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndInsertAtText)->Arg(1)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendix

// Every large buffer comes fresh from the system, as in a single run of the command line, so that
// all sizes pay the same page faults (glibc would otherwise reuse freed buffers below 32 MB only).
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
