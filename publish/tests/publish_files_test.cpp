/*
 * Checks how the publish listing picks files from a site folder. It keeps the pages and the files
 * that pages and style sheets refer to inside the folder. It leaves out hidden, backup,
 * editor-save and tool-folder names, targets that are outside the folder or missing, and
 * references inside scripts or comments. Two smaller tests call ResolveReference and Sha256Hex
 * directly.
 */
#include "publish/publish_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "publish/sha256.h"
#include "publish/site_references.h"

namespace vendix::publish {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first so nested asset paths can be written; the temporary binary
// stream writes the bytes unchanged and closes at the end of the statement.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PublishFiles, PagesAndWhatTheyReferToInsideTheFolder) {
  // The process id keeps concurrent runs of the test binary out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("vendix-publish-files-" + std::to_string(::getpid()));
  const fs::path site = dir / "site";
  Write(site / "index.html",
        "<html><head><style>@import \"css/site.css\"; body { background: url(img/bg.jpg) }</style>\n"
        "<link rel=stylesheet href='css/site.css'></head>\n"
        "<body background=\"img/body.gif\"><img src=\"img/logo.png?v=2\" srcset=\"img/s1.png 1x, img/s2.png 2x\">\n"
        "<div style=\"background-image: url('img/div.png')\"></div>\n"
        "<a href=\"shop/a.html#top\">shop</a> <a href=\"http://example.com/x.png\">away</a>\n"
        "<img src=\"../outside.png\"><img src=\"img/link.png\"><img src=\"missing.png\">\n"
        "<img src=\".hidden.png\"><img src=\"img/pic.bak\"><img src=\"img/pic.png~\"><img src=\"img/My%20Pic.png\">\n"
        "<script>var s = \"<img src='img/script.png'>\";</script><!-- <img src=\"img/comment.png\"> -->\n"
        "</body></html>\n");
  Write(site / "css" / "site.css", "@font-face { src: url(\"../fonts/f.woff\") } .a { background: url(img2.png) }");
  for (const char* asset : {"img/bg.jpg", "img/body.gif", "img/logo.png", "img/s1.png", "img/s2.png", "img/div.png",
                            "css/img2.png", "fonts/f.woff", ".hidden.png", "img/pic.bak", "img/pic.png~",
                            "img/script.png", "img/comment.png", "img/unused.png", "img/My Pic.png"})
    Write(site / asset, std::string("bytes of ") + asset);
  Write(dir / "outside.png", "outside");
  // img/link.png lies inside the site but leads outside it, and it is absent from the expected
  // list, so the link's target is what counts.
  fs::create_symlink(dir / "outside.png", site / "img" / "link.png");
  Write(site / "shop" / "a.html", "<p>A</p>");
  Write(site / "shop" / ".draft.html", "<p>draft</p>");
  Write(site / "shop" / "a.html~", "<p>old</p>");
  Write(site / "shop" / "a.html.bak", "<p>old</p>");
  Write(site / "shop" / ".a.html.vendix-save-k3x9q2", "<p>half</p>");
  Write(site / ".git" / "notes.html", "<p>tool</p>");

  const PublishFiles listed = ListPublishFiles(site);
  ASSERT_TRUE(listed.error.empty()) << listed.error;
  std::vector<std::string> paths;
  for (const LocalFile& file : listed.files) paths.push_back(file.path);
  // Sorted byte-wise, so the capital in 'img/My Pic.png' puts it before 'img/bg.jpg'. The %20 name
  // appears decoded, and img2.png and f.woff are resolved from css/site.css. img/unused.png, which
  // nothing refers to, is absent.
  EXPECT_EQ(paths, (std::vector<std::string>{"css/img2.png", "css/site.css", "fonts/f.woff", "img/My Pic.png",
                                             "img/bg.jpg", "img/body.gif", "img/div.png", "img/logo.png", "img/s1.png",
                                             "img/s2.png", "index.html", "shop/a.html"}));
  // Index 11 is shop/a.html, the last entry in that sorted order; 8 is the length of "<p>A</p>".
  const LocalFile& page = listed.files[11];
  EXPECT_TRUE(page.page);
  EXPECT_EQ(page.size, 8u);
  EXPECT_EQ(page.sha256, Sha256Hex("<p>A</p>"));
  EXPECT_FALSE(listed.files[0].page);
  fs::remove_all(dir);
}

TEST(PublishFiles, ResolvesAddressesWithinTheSite) {
  struct Case {
    const char* from;
    const char* address;
    const char* path;  // nullptr: none
  };
  // Addresses resolve against the referring page's folder, and a leading slash starts from the
  // site root. Query and fragment are dropped. Addresses that leave the site, carry a scheme or
  // host, hold only a fragment or name a folder give no path.
  const Case cases[] = {
      {"shop/a.html", "pic.png", "shop/pic.png"},
      {"shop/a.html", "../img/pic.png?x=1#y", "img/pic.png"},
      {"shop/a.html", "/img/pic.png", "img/pic.png"},
      {"a.html", "./img//pic%20one.png", "img/pic one.png"},
      {"a.html", "../pic.png", nullptr},
      {"a.html", "https://example.com/pic.png", nullptr},
      {"a.html", "//example.com/pic.png", nullptr},
      {"a.html", "mailto:shop@example.com", nullptr},
      {"a.html", "data:image/png;base64,AAAA", nullptr},
      {"a.html", "#top", nullptr},
      {"a.html", "shop/", nullptr},
  };
  for (const Case& c : cases) {
    const auto path = ResolveReference(c.from, c.address);
    // value_or makes a missing result print readably; in the else branch *path is streamed only
    // when the expectation fails, that is when a path came back.
    if (c.path) EXPECT_EQ(path.value_or("(none)"), c.path) << c.address;
    else EXPECT_FALSE(path) << c.address << " -> " << *path;
  }
}

TEST(PublishFiles, Sha256OfKnownText) {
  // The expected hex digest of the three bytes "abc".
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace vendix::publish
