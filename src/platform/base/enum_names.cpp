/*
 * Recovers enumerators from a signature that lists one entry for each value in the range, then
 * looks them up by value or by name. Parsing runs backwards from the last entry and counts the
 * value down alongside, so the signature must list exactly that range in ascending order.
 */
#include "platform/base/enum_names.h"

namespace lumora::detail {

// The signature ends in "<(Kind)-1, Kind::A, Kind::B, (Kind)2, ...>]": a value without a name is
// written as a cast.
std::vector<Enumerator> ParseEnumerators(std::string_view signature) {
  std::string_view list = signature.substr(0, signature.rfind('>'));
  std::vector<Enumerator> all;
  for (int value = kFirstEnumerator + kEnumeratorCount - 1; value >= kFirstEnumerator; --value) {
    const size_t comma = list.rfind(", ");
    const std::string_view entry = list.substr(comma == std::string_view::npos ? 0 : comma);
    // Keeps what follows the last of these characters: "Kind::A" gives "A", and "(Kind)-1" gives
    // "-1", which the next line takes for a number.
    const std::string_view name = entry.substr(entry.find_last_of(":) <") + 1);
    const bool isNumber = name.front() == '-' || (name.front() >= '0' && name.front() <= '9');
    // Inserting at the front restores ascending order.
    if (!isNumber) all.insert(all.begin(), {value, name});
    list = list.substr(0, comma);
  }
  return all;
}

std::string_view NameOf(const std::vector<Enumerator>& all, int value) {
  for (const Enumerator& each : all) {
    if (each.value == value) return each.name;
  }
  return {};
}

std::optional<int> ValueOf(const std::vector<Enumerator>& all, std::string_view name) {
  for (const Enumerator& each : all) {
    if (each.name == name) return each.value;
  }
  return std::nullopt;
}

}  // namespace lumora::detail
