/*
 * Read access to an item's options, with a shared empty list standing in when none is set.
 */
#include "item.h"

namespace vendix {

const OptionList& ItemClass::options() const {
  static const OptionList kNone;
  return mcolOptions ? *mcolOptions : kNone;
}

}  // namespace vendix
