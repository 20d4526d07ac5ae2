/*
 * Reads a number from a host's version text, then uses it to pick the marker pasted at the cursor
 * and to turn away hosts that are too old. CheckHost also turns away a host with no open page, and
 * in either case shows a message that names the host.
 */
#include "host/host_messages.h"

#include <cmath>
#include <string>

namespace vendix {

double LeadingNumber(std::string_view text) {
  // Leading blanks and tabs are skipped and one sign is taken, so " -2.5x" reads as -2.5 and a
  // text with no digits reads as 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  // Read by hand: strtod would take the decimal point from the user's locale.
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) value += (text[i] - '0') * scale;
  }
  return sign * value;
}

std::string_view MarkerForVersion(std::string_view version) {
  // The comparison is exact: "6" and "6.0" give 6, but "6.1" gives 6.1 and so the bare marker.
  return LeadingNumber(version) == 6 ? kCommentMarker : kBareMarker;
}

std::string WizardTitle(std::string_view hostName) { return "Vendix Form Wizard for " + std::string(hostName); }

bool CheckHost(const Host& host, UserMessages& messages, std::string_view hostName, HostCheck which) {
  // The fraction is dropped before the range test, so "3.9" counts as 3 and is refused; a text
  // with no number reads as 0 and is refused too.
  const double version = std::trunc(LeadingNumber(host.Version()));
  if (version >= 0 && version <= 3) {
    std::string text = which == HostCheck::Read
                           ? "This version of the wizard only works with Microsoft FrontPage 2000."
                           : "This version of the wizard only works with Microsoft FrontPage 2000 or higher.";
    text += "\r\nPlease visit ";
    text += kMakerWebSite;
    text += " for the latest version of the ";
    text += WizardTitle(hostName);
    text += '.';
    messages.Show(kApplicationTitle, text);
    return false;
  }
  if (!host.HasActiveDocument()) {
    messages.Show(kApplicationTitle, "You will need to open (or create) a web page in " + std::string(hostName) +
                                         "\r\nbefore inserting your HTML.");
    return false;
  }
  return true;
}

}  // namespace vendix
