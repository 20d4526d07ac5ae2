#include "publish/manifest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace vendix::publish {
namespace {

namespace fs = std::filesystem;

const std::string kDigestA(64, 'a');
const std::string kDigestB(64, 'b');

TEST(Manifest, RoundTripsThroughItsFile) {
  const fs::path state = fs::temp_directory_path() / ("vendix-manifest-" + std::to_string(::getpid()));
  Manifest manifest;
  manifest.destination = "sftp://shop@example.com:22/www";
  manifest.published = {{"index.html", {kDigestA, 120}}, {"odd name\\with\nline.png", {kDigestB, 0}}};
  manifest.pending = {{"shop/a.html", {kDigestB, 7}}};
  const fs::path file = ManifestFile(state, manifest.destination);
  std::string error;
  ASSERT_TRUE(SaveManifest(file, manifest, error)) << error;

  std::vector<std::string> warnings;
  const auto loaded = LoadManifest(file, manifest.destination, warnings, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->published, manifest.published);
  EXPECT_EQ(loaded->pending, manifest.pending);
  EXPECT_TRUE(warnings.empty());

  // Another destination keeps its own file, and this one is not taken for it.
  EXPECT_NE(ManifestFile(state, "sftp://shop@example.com:22/www2"), file);
  EXPECT_FALSE(LoadManifest(file, "ftp://example.com:21/", warnings, error));
  fs::remove_all(state);
}

TEST(Manifest, SkipsLinesItCannotReadAndNamesThem) {
  const std::string text = "vendix publish manifest 1\ndestination ftp://h:21/\n"
                           "published " + kDigestA + " 12 good.html\n"
                           "published " + kDigestA + " twelve bad.html\n"
                           "published short 12 bad.html\n"
                           "unknown line\n";
  std::vector<std::string> warnings;
  const Manifest manifest = ParseManifest(text, warnings);
  EXPECT_EQ(manifest.published.size(), 1u);
  EXPECT_EQ(manifest.published.count("good.html"), 1u);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0].rfind("line 4:", 0), 0u);
}

TEST(Manifest, StateFolderFollowsXdg) {
  EXPECT_EQ(PublishStateFolder("/xdg/state", "/home/me"), fs::path("/xdg/state/Vendix/publish"));
  EXPECT_EQ(PublishStateFolder("relative", "/home/me"), fs::path("/home/me/.local/state/Vendix/publish"));
  EXPECT_EQ(PublishStateFolder(nullptr, "/home/me"), fs::path("/home/me/.local/state/Vendix/publish"));
}

}  // namespace
}  // namespace vendix::publish
