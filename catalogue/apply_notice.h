#pragma once
// What applying a catalogue has to tell, as values: the command line words it for its error
// stream, the editor's site panel for its own dialogs.
#include <cstddef>
#include <functional>
#include <string>

namespace vendix::catalogue {

struct ApplyNotice {
  enum class Kind {
    Refused,       ///< a row not applied; the others go on
    Warning,       ///< applied, or read, with something to know
    StoreWarning,  ///< the user's stored settings, read for the money format, are damaged
    NotSaved,      ///< a page whose changed forms were not written
    Error,         ///< the catalogue cannot be applied at all
  };
  Kind kind = Kind::Refused;
  std::size_t row = 0;   ///< the catalogue's line; 0 when about no row
  std::string page;      ///< as the catalogue names it; empty when about no page
  std::string position;  ///< LINE:COL of the row's product on `page`; empty when about no product
  std::string reason;
  /// `reason` tells what is wrong with the product at page:position and is shown after it; else
  /// it stands alone, naming the page itself where it needs to.
  bool afterPlace = false;
};

/// Hears each notice as it comes, in the order the rows and pages are applied.
using ApplyNotices = std::function<void(ApplyNotice)>;

}  // namespace vendix::catalogue
