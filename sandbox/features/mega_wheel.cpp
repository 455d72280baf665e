// The VIP wheel, which paid spins in high-roller games fill. A jackpot below the grand is
// multiplied, and wins another round.

#include "sandbox/features/mega_wheel.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"
#include "sandbox/slots/game.h"

namespace lumora::sandbox {
namespace {

// In percent. At 2.5 for each paid spin, an empty gauge takes 40 spins.
constexpr double kFull = 100;

struct Segment {
  std::string_view name;
  Coins coins;
  // Set for the jackpots below the grand. It decides both the multiplier and the further round.
  bool spinsAgain = false;
};

constexpr Segment kGrand{"GRAND", 500'000'000};
constexpr Segment kMajor{"MAJOR", 50'000'000, true};
constexpr Segment kMinor{"MINOR", 20'000'000, true};
constexpr Segment kMini{"MINI", 10'000'000, true};

// Both as they are drawn in the popup's template.
constexpr Segment kSegments[] = {
    kGrand, {"1M", 1'000'000}, {"5M", 5'000'000}, kMini,  {"2M", 2'000'000}, {"6M", 6'000'000},
    kMajor, {"3M", 3'000'000}, {"7M", 7'000'000}, kMinor, {"4M", 4'000'000}, {"8M", 8'000'000}};
// Drawn by place, so 2 and 3, which are here twice, come up twice as often as the others.
constexpr int kMultipliers[] = {2, 5, 3, 10, 2, 4, 3, 8};

// A veteran starts with a full wheel and anyone else with an empty one. This matters only until a
// gauge is stored.
Json& Gauge(Player& player) {
  return player.State("megaWheelGauge", player.IsVeteran() ? kFull : 0.0);
}
Json& Rigged(Player& player) { return player.State("megaWheelRigged"); }

Json Describe(Player& player) {
  const double percent = Gauge(player).AsDouble();
  return JsonObject{{"claimable", percent >= kFull}, {"gauge", percent}};
}

// Free spins and games outside the high-roller range add nothing, and their answers carry no
// "vipWheel".
void Fill(Call& call, const Spin& spin) {
  if (spin.kind <= kHighRollerOffset || spin.paid == 0) return;
  SetMegaWheelGauge(call.player, Gauge(call.player).AsDouble() + kMegaWheelPercentPerSpin);
  call.answer.Set("vipWheel", Describe(call.player));
}

Json Status(Player& player) {
  Json status = Describe(player);
  status.Set("jackpotInfo", JsonObject{{"grand", kGrand.coins},
                                       {"major", kMajor.coins},
                                       {"minor", kMinor.coins},
                                       {"mini", kMini.coins}});
  return status;
}

void Query(Call& call) { call.answer = Status(call.player); }

void AddToLounge(Call& call) {
  // The hook on the lounge is registered without an action, so the others are passed over here.
  if (call.Action() != "query") return;
  call.answer.Set("megawheel", Status(call.player).Set("action", "query"));
}

// Gives the place of the segment with the rigged name, so "MINI" is 3. A name that matches no
// segment leaves the draw to chance.
size_t DrawSegment(Call& call, const Json& rigged) {
  const Segment* named = std::ranges::find(kSegments, rigged.AsString(), &Segment::name);
  return named == std::end(kSegments) ? call.chance.Below(std::size(kSegments)) : named - kSegments;
}

void Claim(Call& call) {
  if (Gauge(call.player).AsDouble() < kFull) {
    Refuse(ErrorCode::AlreadyClaimed, "The wheel's gauge is not full yet.");
  }
  // Emptied before the rounds are drawn, so that one full gauge pays for one claim, however many
  // rounds it wins.
  SetMegaWheelGauge(call.player, 0);
  // Takes the names out of the player's state, so they serve this claim only, even those it does
  // not reach.
  const Json rigged = std::exchange(Rigged(call.player), JsonArray{});

  JsonArray rounds;
  Coins total = 0;
  // Goes on until a plain segment or the grand. Rigged with "MINI" and "2M", the first round pays
  // 10'000'000 times, say, 5, the second 2'000'000, and the total is 52'000'000.
  for (bool again = true; again;) {
    const size_t index = DrawSegment(call, rigged[rounds.size()]);
    again = kSegments[index].spinsAgain;
    // A place in kMultipliers, or -1 for a round without one.
    const int bonus = again ? static_cast<int>(call.chance.Below(std::size(kMultipliers))) : -1;
    const Coins win = kSegments[index].coins * (again ? kMultipliers[bonus] : 1);
    rounds.push_back(JsonObject{{"normalIdx", index}, {"bonusIdx", bonus}, {"coin", win}});
    total += win;
  }
  const int inboxID = PutInInbox(
      call, {.category = "vipwheel", .content = "Your VIP wheel win", .reward = {.coins = total}});

  JsonArray names;
  for (const Segment& segment : kSegments) names.push_back(std::string(segment.name));
  call.answer = Describe(call.player);
  call.answer.Set("normalInfo", names)
      .Set("bonusInfo", JsonArray(std::begin(kMultipliers), std::end(kMultipliers)))
      .Set("winInfo", rounds)
      .Set("inbox", JsonObject{{"inboxID", inboxID}});
}

}  // namespace

// What goes over the top is lost: 99 and another spin make 100, not 101.5.
void SetMegaWheelGauge(Player& player, double percent) { Gauge(player) = std::min(percent, kFull); }

// Replaces any names still waiting. They are not checked here, and those after the first segment
// that wins no further round go unused.
void RigMegaWheel(Player& player, const std::vector<std::string>& segments) {
  Rigged(player) = JsonArray(segments.begin(), segments.end());
}

LUMORA_SANDBOX_FEATURE(MegaWheel) {
  features.Serve("bonus/megawheel", "query", Query);
  features.Serve("bonus/megawheel", "claim", Claim);
  features.After("lobby/viplobby", AddToLounge);
  features.OnSpin(Fill);
}

}  // namespace lumora::sandbox
