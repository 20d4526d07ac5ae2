/*
 * Checks that PageApplier refuses to save a page that has become a symbolic link, or sits under a
 * folder that has, between Apply and Flush. Each case copies the example shop page into site and
 * again into outside. It takes an inventory, exports it to a table and sets the row's price. It
 * then applies that row, runs the case's swap and flushes. A saved page must hold the new price,
 * and a refused one must yield exactly one NotSaved notice. Neither copy may have changed.
 */
#include "catalogue/page_applier.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "catalogue/catalogue_export.h"
#include "catalogue/site_inventory.h"
#include "host/site_files.h"

namespace vendix::catalogue {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the saved page compares byte for byte with the example.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Copy(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A page is read and checked when its rows are applied, and saved later with others: what is
// swapped in between, at its name or on its way, is not written through.
TEST(PageApplier, APageSwappedForALinkBeforeItIsSavedIsNotWrittenThrough) {
  // The process id keeps concurrent runs from sharing a folder.
  const fs::path folder = fs::temp_directory_path() / ("vendix-applier-" + std::to_string(::getpid()));
  const fs::path site = folder / "site", outside = folder / "outside";
  const std::string shop = Read(VENDIX_EXAMPLES "/shop.html");

  struct Case {
    const char* what;
    std::function<void()> swap;
    const char* error;  // empty: saved
  };
  const Case cases[] = {
      {"nothing swapped", [] {}, ""},
      {"the page", [&] {
         fs::remove(site / "shop/shop.html");
         fs::create_symlink(outside / "shop.html", site / "shop/shop.html");
       },
       "it was replaced by a symbolic link since it was read"},
      {"a folder on its way", [&] {
         fs::rename(site / "shop", site / "moved");
         fs::create_symlink(outside, site / "shop");
       },
       "a folder on its way was replaced by a symbolic link since it was read"},
  };
  for (const Case& c : cases) {
    // Each case starts from nothing, since an earlier case left a link or a renamed folder behind.
    fs::remove_all(folder);
    Copy(VENDIX_EXAMPLES "/shop.html", site / "shop/shop.html");
    Copy(VENDIX_EXAMPLES "/shop.html", outside / "shop.html");
    std::ostringstream out;
    const SiteInventory inventory = TakeInventory({(site / "shop/shop.html").string()}, std::nullopt);
    ASSERT_EQ(inventory.products.size(), 1u) << inventory.error;
    // The exported table's first record is the header, which columns parses; record 1 is the one
    // product's row.
    csv::Table table = csv::ParseTable(ExportCatalogue(inventory.products).text);
    CatalogueColumns columns;
    std::string error;
    ASSERT_TRUE(columns.Parse(table.records.front().fields, error)) << error;
    csv::Record& row = table.records.at(1);
    // The price column is found by its header name, and 13.5 is the value the saved page must then
    // hold.
    for (std::size_t i = 0; i < row.fields.size(); ++i)
      if (table.records.front().fields[i] == "price") row.fields[i] = "13.5";

    // Apply is given paths relative to this opened site folder.
    const FileHandle root = OpenFolder(site, error);
    ASSERT_TRUE(root) << error;
    const UsMoneyFormat money;
    const PlainNumberTest numbers;
    std::istringstream in;
    const Environment env{money, numbers, folder / "none.ini", in};
    ApplyTotals totals;
    const std::vector<std::string> extensions = DefaultPageExtensions();
    std::vector<ApplyNotice> notices;
    const ApplyNotices notify = [&notices](ApplyNotice notice) { notices.push_back(std::move(notice)); };
    PageApplier applier(columns, root, site, false, false, extensions, out, notify, env, totals);
    // Apply reads and checks the page now; the swap follows, before Flush writes.
    applier.Apply("shop/shop.html", {&row});
    c.swap();
    applier.Flush();

    const std::string saved = Read(site / "shop/shop.html");
    // An empty error string marks the case that must save.
    if (*c.error == '\0') {
      EXPECT_EQ(totals.pages, 1u) << (notices.empty() ? "" : notices[0].reason);
      EXPECT_NE(saved.find("value=\"13.5\""), std::string::npos) << saved;
    } else {
      EXPECT_EQ(totals.pages, 0u) << c.what;
      EXPECT_TRUE(totals.saveFailed) << c.what;
      ASSERT_EQ(notices.size(), 1u) << c.what;
      EXPECT_EQ(notices[0].kind, ApplyNotice::Kind::NotSaved) << c.what;
      EXPECT_EQ(notices[0].page, "shop/shop.html") << c.what;
      EXPECT_EQ(notices[0].reason, "cannot save '" + (site / "shop/shop.html").string() + "': " + c.error +
                                       "; its 1 changed form(s) were not written")
          << c.what;
      // The page's path now resolves through the link to the outside copy, which must equal the
      // original.
      EXPECT_EQ(saved, shop) << c.what;  // read through the link: the page outside, unchanged
    }
    EXPECT_EQ(Read(outside / "shop.html"), shop) << c.what;
    // In the folder case the real page moved along with its folder and must be unchanged too.
    if (fs::exists(site / "moved")) {
      EXPECT_EQ(Read(site / "moved/shop.html"), shop);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vendix::catalogue
