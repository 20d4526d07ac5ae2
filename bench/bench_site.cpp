/*
 * Writes the benchmark site once per process into a temporary folder and caches its path in a
 * function-local static. Each page is filler paragraphs with product forms spaced evenly through
 * it. RemoveBenchSite deletes the whole tree.
 */
#include "bench/bench_site.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "generate/product_forms.h"
#include "model/platform.h"

namespace vendix::bench {

namespace fs = std::filesystem;

namespace {

std::string ProductForm(std::size_t n) {
  auto item = std::make_shared<ItemClass>();
  item->ItemName = "Product " + std::to_string(n);
  // Prices run from 10.95 to 99.95. For example, n = 95 gives 10 + 95 % 90 = 15, which yields
  // "15.95".
  item->Price = std::to_string(10 + n % 90) + ".95";
  item->PartNo = "P" + std::to_string(n);
  item->Qty = "1";
  item->CurrSymbol = "$";
  item->AddItemText = "Add To Shopping Cart";
  item->mcolOptions = std::make_shared<OptionList>(OptionList{{"Size", "S;M;L:price=+1", "Drop Down List"}});
  FormOptions options;
  options.clientCode = "test";
  return MakeSingleItemForm({item}, options, UsMoneyFormat());
}

}  // namespace

const fs::path& BenchSite() {
  static const fs::path root = [] {
    // The process id in the folder name keeps concurrent runs from sharing a site.
    const fs::path dir = fs::temp_directory_path() / ("vendix-site-bench-" + std::to_string(::getpid()));
    const std::string paragraph =
        "<p>Cotton <b>shirts</b> in every size, see <a href=\"/sizes.html\">the size table</a>.</p>\r\n";
    for (std::size_t p = 0; p < kSitePages; ++p) {
      // p / 100 groups pages into folders of 100, so page 250 lands in dept2.
      const fs::path folder = dir / ("dept" + std::to_string(p / 100));
      fs::create_directories(folder);
      std::string page = "<html>\r\n<head><title>Shop</title></head>\r\n<body>\r\n";
      for (std::size_t f = 0; f < kSiteFormsPerPage; ++f) {
        while (page.size() < (f + 1) * kSitePageBytes / (kSiteFormsPerPage + 1)) page += paragraph;
        // p * 10 + f numbers the forms 0 through 9999, each one once across the site.
        page += ProductForm(p * kSiteFormsPerPage + f);
      }
      while (page.size() < kSitePageBytes - 20) page += paragraph;
      page += "</body>\r\n</html>\r\n";
      // Binary mode keeps the \r\n line ends byte for byte.
      std::ofstream(folder / ("page" + std::to_string(p) + ".html"), std::ios::binary) << page;
    }
    return dir;
  }();
  return root;
}

void RemoveBenchSite() { fs::remove_all(BenchSite()); }

}  // namespace vendix::bench
