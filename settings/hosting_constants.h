#pragma once
// Addresses of the cart hosting provider: settings of the build. A release build sets them with
// -DVENDIX_HOSTED_CGI_BASE_URL=... and -DVENDIX_HOSTING_SIGNUP_ADDRESS=... (CMake cache
// variables of the same names); the values below are placeholders on a reserved domain.
#include <string_view>

#ifndef VENDIX_HOSTED_CGI_BASE_URL
#define VENDIX_HOSTED_CGI_BASE_URL "https://hosting.example.com/cgi-bin/"
#endif
#ifndef VENDIX_HOSTING_SIGNUP_ADDRESS
#define VENDIX_HOSTING_SIGNUP_ADDRESS "https://hosting.example.com/"
#endif

namespace vendix {

/// The hosted cart's CGI directory: what the options dialog's hosted-cart box stores as LastCGIDir.
inline constexpr std::string_view kHostedCgiBaseUrl = VENDIX_HOSTED_CGI_BASE_URL;
/// The provider's page about getting a hosted cart.
inline constexpr std::string_view kHostingSignupAddress = VENDIX_HOSTING_SIGNUP_ADDRESS;

static_assert((kHostedCgiBaseUrl.starts_with("https://") || kHostedCgiBaseUrl.starts_with("http://")) &&
                  kHostedCgiBaseUrl.ends_with("/"),
              "VENDIX_HOSTED_CGI_BASE_URL must be an absolute URL ending with /");

}  // namespace vendix
