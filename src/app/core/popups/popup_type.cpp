/*
 * Builds the table of names and values for `PopupType` from two sources: a parsed signature for
 * the low values and a handwritten list for those from 1000 up. The table is built on first use
 * and then shared by reference.
 */
#include "app/core/popups/popup_type.h"

namespace lumora {

template <>
const std::vector<detail::Enumerator>& detail::Enumerators<PopupType>() {
  static const std::vector<Enumerator> all = [] {
    // The sequence covers the values 0 to `kEnumeratorCount` - 1, so `Bingo` at 1000 needs its own
    // line below.
    std::vector<Enumerator> known = ParseEnumerators(
        SignatureOf<PopupType>(std::make_integer_sequence<int, kEnumeratorCount>()));
    // Add a line for a new type beyond the parsed range, or it has no entry. The names are
    // literals, so the stored views stay valid.
    const auto add = [&known](PopupType type, std::string_view name) {
      known.push_back({static_cast<int>(type), name});
    };
    add(PopupType::Bingo, "Bingo");
    add(PopupType::Puzzle, "Puzzle");
    add(PopupType::Challenge, "Challenge");
    add(PopupType::StampCollection, "StampCollection");
    add(PopupType::StampReceive, "StampReceive");
    add(PopupType::GemExchange, "GemExchange");
    add(PopupType::LuckyBall, "LuckyBall");
    add(PopupType::LuckySpin, "LuckySpin");
    add(PopupType::LuckyBox, "LuckyBox");
    add(PopupType::LuckyMachine, "LuckyMachine");
    add(PopupType::MegaWheel, "MegaWheel");
    add(PopupType::HighBetSelector, "HighBetSelector");
    add(PopupType::LinkGameStart, "LinkGameStart");
    add(PopupType::LinkJackpotStart, "LinkJackpotStart");
    add(PopupType::LinkJackpotCong, "LinkJackpotCong");
    add(PopupType::LinkJackpotResult, "LinkJackpotResult");
    add(PopupType::LinkJackpotHelp, "LinkJackpotHelp");
    add(PopupType::NativeAlert, "NativeAlert");
    add(PopupType::NativeDialog, "NativeDialog");
    add(PopupType::RateUS, "RateUS");
    add(PopupType::UserDefined, "UserDefined");
    add(PopupType::Loading, "Loading");
    return known;
  }();
  return all;
}

}  // namespace lumora
