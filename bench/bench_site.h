#pragma once
// The site the site benchmarks scan: 1,000 pages of about 100 KB in folders of 100, each page
// with 10 product forms spread between paragraphs of text; 10,000 forms in all.
#include <cstddef>
#include <filesystem>

namespace vendix::bench {

inline constexpr std::size_t kSitePages = 1000;
inline constexpr std::size_t kSiteFormsPerPage = 10;
inline constexpr std::size_t kSitePageBytes = 100 * 1000;

/// The site, written into the temporary folder on the first call; RemoveBenchSite() deletes it.
const std::filesystem::path& BenchSite();
void RemoveBenchSite();

}  // namespace vendix::bench
