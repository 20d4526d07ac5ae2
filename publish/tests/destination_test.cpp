#include "publish/destination.h"

#include <gtest/gtest.h>

namespace vendix::publish {
namespace {

TEST(Destination, ReadsEachProtocolAndKeysWithoutPassword) {
  struct Case {
    const char* address;
    const char* key;
  };
  const Case cases[] = {
      {"sftp://shop@example.com/var/www", "sftp://shop@example.com:22/var/www"},
      {"SFTP://shop@example.com:2222/www/", "sftp://shop@example.com:2222/www/"},
      {"ftps://web%40shop@ftp.example.com/", "ftps://web@shop@ftp.example.com:21/"},
      {"ftp://example.com", "ftp://example.com:21/"},
      {"sftp://me@[::1]:2200/site", "sftp://me@[::1]:2200/site"},
      {"file:///srv/www/my%20shop", "file:///srv/www/my shop"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseDestination(c.address);
    ASSERT_TRUE(std::holds_alternative<Destination>(parsed)) << c.address << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<Destination>(parsed).Key(), c.key);
  }
}

TEST(Destination, RefusesWhatNamesNoServerOrHoldsAPassword) {
  for (const char* address : {"example.com/www", "http://example.com/", "sftp://", "sftp://me@/www",
                              "sftp://me:secret@example.com/", "sftp://example.com:99999/", "sftp://example.com:x/",
                              "file://host/www", "ftp://example.com/a%zz"}) {
    const auto parsed = ParseDestination(address);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << address;
    EXPECT_FALSE(std::get<std::string>(parsed).empty());
  }
  EXPECT_NE(std::get<std::string>(ParseDestination("sftp://me:secret@example.com/")).find("--password-file"),
            std::string::npos);
}

}  // namespace
}  // namespace vendix::publish
