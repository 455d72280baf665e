/*
 * Turns each journey's identifier into its command-line name and inserts it in name order as
 * static initializers run, so the list is sorted before main reads it.
 */
#include "tests/autoplay/journey.h"

#include <algorithm>
#include <cctype>

namespace lumora::autoplay {
namespace {

// Built at the first call, so registration works whichever file's static initializers run first.
std::vector<Journey>& Registry() {
  static std::vector<Journey> journeys;
  return journeys;
}

// "BuyVIPPack" becomes "buy-vip-pack".
std::string Hyphenated(std::string_view identifier) {
  const auto isLower = [identifier](size_t at) {
    return at < identifier.size() && std::islower(identifier[at]);
  };
  std::string name;
  for (size_t at = 0; at < identifier.size(); ++at) {
    const char letter = identifier[at];
    // In "VIPPack" the second P gets a hyphen for the "a" after it; the first has no lower-case
    // neighbour.
    if (at > 0 && std::isupper(letter) && (isLower(at - 1) || isLower(at + 1)) &&
        !name.ends_with('-'))
      name += '-';
    name += letter == '_' ? '-' : static_cast<char>(std::tolower(letter));
  }
  return name;
}

}  // namespace

bool RegisterJourney(std::string_view identifier, void (*play)(Player&)) {
  Journey journey{Hyphenated(identifier), play};
  std::vector<Journey>& journeys = Registry();
  const auto place = std::ranges::upper_bound(journeys, journey.name, {}, &Journey::name);
  journeys.insert(place, std::move(journey));
  return true;
}

const std::vector<Journey>& Journeys() { return Registry(); }

}  // namespace lumora::autoplay
