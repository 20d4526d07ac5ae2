#include "host/site_files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

namespace vendix {
namespace {

namespace fs = std::filesystem;

TEST(SiteFiles, APageIsNamedOneWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"two.html", "two.html"},           {"./two.html", "two.html"},       {"shop//./two.html", "shop/two.html"},
      {"./shop/two.html", "shop/two.html"}, {"shop/../two.html", "shop/../two.html"}, {"/site/two.html", "/site/two.html"},
  };
  for (const auto& [named, plain] : cases) EXPECT_EQ(PlainPagePath(named), plain) << named;
}

// A save cut short leaves a temporary file beside the page; a listing never takes it for a page,
// even when asked for its odd extension.
TEST(SiteFiles, ATemporaryASaveLeftIsNotListed) {
  const fs::path folder = fs::temp_directory_path() / ("vendix-site-files-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "page.html") << "<html></html>";
  std::ofstream(folder / ".page.html.vendix-save-k3x9q2") << "<html>";
  const SiteFiles files = ListSiteFiles({folder}, {".html", ".vendix-save-k3x9q2"});
  EXPECT_EQ(files.files, std::vector<fs::path>{folder / "page.html"});
  EXPECT_TRUE(files.skipped.empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vendix
