// Throughput of the text engine and the form generators.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/beside_baseline.h"
#include "generate/product_forms.h"
#include "generate/template_fill.h"
#include "generate/text_helpers.h"
#include "model/value_paste.h"

namespace vendix {
namespace {

// A text of `bytes` with one "<!item>" about every 50 bytes (a million in 50 MB).
std::string TextWithMatches(std::size_t bytes) {
  // Each chunk is 49 bytes and holds two '<' and one placeholder, written here in capitals;
  // appending only whole chunks keeps every placeholder intact.
  const std::string chunk = "<p>Some product text here, about fifty b<!ITEM>\r\n";
  std::string text;
  // The loop below stops at the first size at or past `bytes`, overshooting by less than one
  // chunk, so this reserve avoids any reallocation.
  text.reserve(bytes + chunk.size());
  while (text.size() < bytes) text += chunk;
  return text;
}

// The baseline: a plain memchr scan of the same text for the placeholder's first byte, the least
// any search must do.
std::size_t MemchrScan(const std::string& text, char c) {
  std::size_t hits = 0;
  const char* end = text.data() + text.size();
  // After each hit p steps past it; if the last '<' were the text's final byte, end - p would be
  // zero and memchr would return null, ending the loop. Both '<' of every chunk are counted.
  for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, c, end - p))) != nullptr; ++p) ++hits;
  return hits;
}

void BM_ReplaceAll(benchmark::State& state) {
  // The argument is megabytes: 1 gives 1,048,576 bytes, about 21,400 chunks.
  const std::string text = TextWithMatches(static_cast<std::size_t>(state.range(0)) << 20);
  // The baseline is timed in the same iterations, so that the machine's load falls on both alike.
  double own = 0, baseline = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReplaceAll(text, "<!item>", "Mug"));
    const auto middle = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MemchrScan(text, '<'));
    const auto end = std::chrono::steady_clock::now();
    own += std::chrono::duration<double>(middle - start).count();
    baseline += std::chrono::duration<double>(end - middle).count();
    // Only ReplaceAll's own time becomes the reported iteration time; the scan's time goes only
    // into the counters below.
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  // The baseline's average per iteration in milliseconds, then the ratio of the two totals, which
  // is zero when the scan took no measurable time.
  state.counters["memchr_ms"] = baseline * 1e3 / static_cast<double>(state.iterations());
  state.counters["x_memchr"] = baseline > 0 ? own / baseline : 0;
}
BENCHMARK(BM_ReplaceAll)->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

ItemList Catalogue(std::size_t products) {
  ItemList items;
  for (std::size_t i = 0; i < products; ++i) {
    // Each product is its own shared object, so the generators see 10,000 distinct items.
    auto item = std::make_shared<ItemClass>();
    item->ItemName = "Product " + std::to_string(i);
    item->Price = "12.95";
    item->Qty = "1";
    item->CurrSymbol = "$";
    item->PartNo = "P" + std::to_string(i);
    item->Weight = "2";
    item->Shipping = "5";
    item->AddItemText = "Add To Shopping Cart";
    // Every product gets the same five options, one per control kind, whose values carry part
    // numbers and price and weight changes.
    item->mcolOptions = std::make_shared<OptionList>(OptionList{
        {"Size", "S:partno=A21b,price=12,weight=5;M:partno=A21c,price=12,weight=5;L:price=13", "Drop Down List"},
        {"Color", "Red:partno=B631a;Blue:partno=B631b;Green:partno=B631c", "Radio Buttons"},
        {"Gift Wrapped", "Yes:price=+2;No", "Check Box"},
        {"Name On Back", "", "Text Box"},
        {"Greeting Card Message", "29;3", "Multi-line Text Box"}});
    items.push_back(std::move(item));
  }
  return items;
}

void BM_Generate(benchmark::State& state) {
  const ItemList items = Catalogue(10'000);
  const UsMoneyFormat money;
  FormOptions options;
  options.clientCode = "test";
  // Argument 1 builds one multi-item form for all products; 0 builds a single-item form each.
  options.multiItem = state.range(0) == 1;
  PresenceFlags presence;
  presence.blnHasWeight = presence.blnHasShipping = true;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string html = options.multiItem ? MakeMultiItemForm(items, presence, 5, options, money)
                                               : MakeSingleItemForm(items, options, money);
    // Bytes are summed from the actual output, so the throughput counts the HTML written, not the
    // input.
    bytes += html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.SetLabel(options.multiItem ? "10,000 products, one form" : "10,000 products, a form each");
}
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TemplateFill(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "vendix-bench-template.html";
  {
    // The block scope closes the stream, flushing the file before any generation reads it.
    std::string templ = "<!form>\r\n<table><tr><td><b><!item></b> <!PartNoAll></td></tr>\r\n"
                        "<tr><td>Price: <!currencysymbol><!price> <!priceform><!itemform><!qtyform></td></tr>\r\n"
                        "<tr><td><!Option1Name> <!Options1></td><td><!Option2Name> <!Options2-br></td></tr>\r\n"
                        "<tr><td><!Option3Name> <!Options3></td><td><!Options4> <!Options5></td></tr>\r\n";
    while (templ.size() < 1900) templ += "<tr><td class=\"spacer\">&nbsp;</td></tr>\r\n";
    // The closing rows follow the spacer padding, which stops at 1900 bytes or more, so the
    // template comes to about 2 KB.
    templ += "<input type=submit value=\"Add\"></table>\r\n</form>\r\n";
    std::ofstream(path, std::ios::binary) << templ;
  }
  const ItemList items = Catalogue(10'000);
  const UsMoneyFormat money;
  FormOptions options;
  options.useTemplate = true;
  options.templateFile = path.string();
  for (auto _ : state) benchmark::DoNotOptimize(MakeSingleItemForm(items, options, money));
  state.SetLabel("10,000 products, 2 KB template read afresh each");
  // The temporary template is removed only after all iterations have run.
  std::filesystem::remove(path);
}
BENCHMARK(BM_TemplateFill)->Unit(benchmark::kMillisecond);

// "Paste Values" of 20 spreadsheet rows into a new option, then the product's form; the baseline,
// timed in the same iterations, generates the same product with its values already in place.
void BM_PasteValuesAndGenerate(benchmark::State& state) {
  std::string pasted = "Value\tPrice\tPart No\tWeight\r\n";
  for (int i = 0; i < 20; ++i)
    pasted += "Size " + std::to_string(i) + "\t+" + std::to_string(i) + ".50\tSZ-" + std::to_string(i) + "\t0.2\r\n";
  const ItemList items = Catalogue(1);
  ItemClass& product = *items.front();
  const OptionList before = *product.mcolOptions;
  const PlainNumberTest numbers;
  const UsMoneyFormat money;
  FormOptions options;
  options.clientCode = "test";
  options.showPriceChanges = true;
  bench::BesideBaseline timing;
  for (auto _ : state) {
    *product.mcolOptions = before;
    const auto start = std::chrono::steady_clock::now();
    product.mcolOptions->push_back({"Sizes", "", "Drop Down List"});
    // back() is the option pushed on the line above.
    const PasteOutcome outcome = PasteValues(product.mcolOptions->back(), pasted, numbers);
    const std::string html = MakeSingleItemForm(items, options, money);
    const auto middle = std::chrono::steady_clock::now();
    // Generated after the paste, so the baseline makes the same product with its values already in
    // place; it begins at `middle`, the same time point that ends the timed part.
    benchmark::DoNotOptimize(MakeSingleItemForm(items, options, money));
    const auto end = std::chrono::steady_clock::now();
    // Twenty value rows were built above, so fewer added values means some were refused.
    if (outcome.added.size() != 20) state.SkipWithError("a pasted value was refused");
    benchmark::DoNotOptimize(html.data());
    // The baseline's start is passed as `middle`, so both spans share one clock reading.
    timing.Add(state, start, middle, middle, end);
  }
  timing.Report(state);
  state.SetLabel("20 values pasted, one product; under 50 ms wanted");
}
// Microseconds, since one product's paste and form are far shorter than the other benchmarks.
BENCHMARK(BM_PasteValuesAndGenerate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vendix

BENCHMARK_MAIN();
