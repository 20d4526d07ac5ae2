#pragma once
// What the page operations check about the host before touching the page, and the texts they
// show when a check fails.
#include <string>
#include <string_view>

#include "host/host.h"

namespace vendix {

/// The title of message boxes that have no title of their own.
inline constexpr std::string_view kApplicationTitle = "Vendix Form Wizard";
/// Where the user finds the latest version of the wizard.
inline constexpr std::string_view kMakerWebSite = "https://www.example.com/vendix/";

/// The marker pasted at the cursor when the host reports version 6, and the bare one otherwise.
inline constexpr std::string_view kCommentMarker = "<!-- M4r8k2e51906 -->";
inline constexpr std::string_view kBareMarker = "M4r8k2e51906";

/// The number a version text starts with (blanks, a sign and a fraction allowed); 0 when none.
double LeadingNumber(std::string_view text);
/// The marker for a host version text.
std::string_view MarkerForVersion(std::string_view version);

enum class HostCheck { Read, Insert };
/// "Vendix Form Wizard for " and the host's name: the wizard's caption and the title of its messages.
std::string WizardTitle(std::string_view hostName);

/// True when the host is recent enough and has a page open; otherwise shows why, naming the host,
/// and returns false.
bool CheckHost(const Host& host, UserMessages& messages, std::string_view hostName, HostCheck which);

}  // namespace vendix
