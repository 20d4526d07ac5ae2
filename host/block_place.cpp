#include "host/block_place.h"

namespace vendix {

std::optional<BlockPlace> PlaceAtElement(std::string_view, const RenderedElement&, PlaceSide) {
  return std::nullopt;
}

BlockPlace DefaultProductPlace(std::string_view page) {
  BlockPlace place;
  place.offset = page.size();
  return place;
}

std::string DescribePlace(const BlockPlace& place) {
  if (place.label.empty()) return "New product goes here.";
  return std::string("New product goes ") + (place.side == PlaceSide::Before ? "before" : "after") +
         " \"" + place.label + "\".";
}

}  // namespace vendix
