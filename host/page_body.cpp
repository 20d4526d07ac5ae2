/*
 * Takes the body as running from the end of the first body tag to the last "</body" that does not
 * come before it. A body tag that never ends leaves the whole text as the body.
 */
#include "host/page_body.h"

#include "host/html_scan.h"

namespace vendix {

PageBody FindPageBody(std::string_view page) {
  PageBody body{0, page.size()};
  if (const auto tag = html::FindTag(page, "<body"); tag != npos) {
    if (const auto end = html::TagEnd(page, tag); end != npos) {
      body.begin = end;
      if (const auto close = html::RFindTag(page, "</body"); close != npos && close >= body.begin) body.end = close;
    }
  }
  return body;
}

}  // namespace vendix
