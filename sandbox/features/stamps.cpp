// The stamp collection. Spins win stamps of one stage, and its claim opens the next.

#include "sandbox/features/stamps.h"

#include <fmt/format.h>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr int kSeason = 1;
// A claim with this "claimType" is for one set; another value claims the whole stage.
constexpr int kSetClaim = 1;
constexpr int kMostStampsInSpin = 3;
constexpr int kRoundsForOneWin = 2;  // Stamps come half as often as rounds, and never without them.
constexpr Coins kDuplicateCoins = 10'000;  // For each star.
constexpr Coins kSetCoins = 500'000;       // These two grow with the stage.
constexpr Coins kStageCoins = 5'000'000;
// The grade, or stars, of a stamp follows from its place in the set, whichever set it is.
constexpr int kGrades[kStampsInSet] = {1, 1, 2, 3, 4, 5};

// content/images/collection.json has their pictures.
constexpr struct {
  // The order here is part of the saved data: albums hold stage and stamp numbers, not names, so
  // moving an entry changes what players own.
  const char* name;
  struct {
    const char* name;
    const char* stamps[kStampsInSet];
  } sets[kSetsInStage];
} kStages[] = {
    {"Wild World",
     {{"Safari", {"Zebra", "Giraffe", "Hippo", "Rhino", "Elephant", "Lion"}},
      {"Ocean", {"Crab", "Reef Fish", "Turtle", "Octopus", "Dolphin", "Whale"}},
      {"Birds", {"Duck", "Owl", "Penguin", "Parrot", "Flamingo", "Peacock"}},
      {"Garden", {"Tulip", "Ladybird", "Bee", "Sunflower", "Rose", "Butterfly"}}}},
    {"Grand Tour",
     {{"Journeys", {"Bicycle", "Taxi", "Sailboat", "Steam Train", "Helicopter", "Airliner"}},
      {"Sights", {"Camp", "Fountain", "Beach", "Volcano", "Old Temple", "Castle"}},
      {"Cuisine", {"Pretzel", "Croissant", "Taco", "Pizza", "Sushi", "Lobster"}},
      {"Music", {"Drum", "Trumpet", "Guitar", "Saxophone", "Violin", "Piano"}}}},
    {"Dreamland",
     {{"Sweets", {"Candy", "Lollipop", "Cookie", "Doughnut", "Cupcake", "Party Cake"}},
      {"Funfair", {"Balloon", "Ticket", "Carousel", "Big Top", "Coaster", "Big Wheel"}},
      {"Space", {"Telescope", "Moon", "Comet", "Planet", "Rocket", "Saucer"}},
      {"Legends", {"Shield", "Crystal Ball", "Wizard", "Crown", "Unicorn", "Dragon"}}}},
};
constexpr int kStageCount = std::size(kStages);

// Besides the three sets of keys it may hold "next", a deal planned for a coming spin.
Json& Album(Call& call) { return call.player.State("stamps"); }

// The album's "owned", "unseen" and "claimed" are sets of keys.
bool Has(Call& call, const char* list, const std::string& key) {
  return Album(call)[list].Has(key);
}
void Add(Call& call, const char* list, const std::string& key) {
  Album(call).Edit(list).Set(key, true);
}
// "2/7" is stamp 7 of stage 2, but in "claimed" the second number is a set. The lists keep the two
// meanings apart, so never mix their keys.
std::string Key(int64_t stage, int64_t index) { return fmt::format("{}/{}", stage, index); }
std::string Key(int64_t stage) { return std::to_string(stage); }

// Stages open in order, each by the claim of the one before. With only "1" claimed this gives 2;
// once everything is claimed it stays at the last stage.
int CurrentStage(Call& call) {
  int stage = 1;
  while (stage < kStageCount && Has(call, "claimed", Key(stage))) ++stage;
  return stage;
}

bool OwnsAll(Call& call, int64_t stage, int64_t first, int count) {
  for (int64_t stamp = first; stamp < first + count; ++stamp) {
    if (!Has(call, "owned", Key(stage, stamp))) return false;
  }
  return true;
}

// The set can come straight from a request, so its range is checked before it is multiplied. Set 2
// covers stamps 12 to 17.
bool IsSetComplete(Call& call, int64_t stage, int64_t set) {
  return set >= 0 && set < kSetsInStage && OwnsAll(call, stage, set * kStampsInSet, kStampsInSet);
}

// A stage number that does not exist is simply incomplete, because stamps are only added under the
// current stage.
bool IsStageComplete(Call& call, int64_t stage) { return OwnsAll(call, stage, 0, kStampsInStage); }

Json DescribeSet(Call& call, int stage, int set) {
  JsonArray stamps;
  for (int i = 0; i < kStampsInSet; ++i) {
    const std::string key = Key(stage, set * kStampsInSet + i);
    stamps.push_back(JsonObject{{"idx", key},
                                {"grade", kGrades[i]},
                                {"isStamp", Has(call, "owned", key)},
                                {"isNew", Has(call, "unseen", key)}});
  }
  // Stages count from 1 and the table from 0. The reward grows with the stage, so a set of stage 2
  // pays 1,000,000.
  return JsonObject{{"name", kStages[stage - 1].sets[set].name},
                    {"groupReward", kSetCoins * stage},
                    {"isGroupClaim", Has(call, "claimed", Key(stage, set))},
                    {"isGroupCompleted", IsSetComplete(call, stage, set)},
                    {"stamps", stamps}};
}

void Query(Call& call) {
  // The stage goes out as text here, matching the member names of "stampInfo", while WinStamps
  // sends a number.
  call.answer.Set("info", JsonObject{{"season", kSeason}, {"stage", Key(CurrentStage(call))}});
  for (int stage = 1; stage <= kStageCount; ++stage) {
    JsonArray sets;
    for (int set = 0; set < kSetsInStage; ++set) sets.push_back(DescribeSet(call, stage, set));
    call.answer.Edit("stampInfo")
        .Set(Key(stage), JsonObject{{"stage", Key(stage)},
                                    {"name", kStages[stage - 1].name},
                                    {"stageReward", kStageCoins * stage},
                                    {"isStageClaim", Has(call, "claimed", Key(stage))},
                                    {"isStageCompleted", IsStageComplete(call, stage)},
                                    {"isOpen", stage <= CurrentStage(call) ? 1 : 0},
                                    {"isCommingSoon", false},
                                    {"groups", sets}});
  }
  // Must follow the descriptions, which read these marks for "isNew". A stamp is therefore new in
  // one query, and the count in the summary starts again from nothing.
  Album(call).Erase("unseen");
}

// Reads nothing of the album, so the answer is the same for each player.
void Info(Call& call) {
  for (int stage = 1; const auto& [stageName, sets] : kStages) {
    Json& groups = call.answer.Edit(Key(stage++)).Edit("groups");
    for (const auto& [setName, names] : sets) {
      JsonArray stamps;
      for (const char* name : names) {
        // The stamp is not in the array yet, so the size plus one is its number, starting from 1.
        const std::string description =
            fmt::format("No. {} of the {} set, printed for this season’s {} album.",
                        stamps.size() + 1, setName, stageName);
        stamps.push_back(JsonObject{{"name", name}, {"description", description}});
      }
      groups.Push(JsonObject{{"stamps", stamps}});
    }
  }
}

void Claim(Call& call) {
  const int64_t stage = call.Number("stage");
  const bool isSet = call.Number("claimType") == kSetClaim;
  // A claim for a stage ignores "group".
  const int64_t set = isSet ? call.Number("group") : 0;
  const std::string key = isSet ? Key(stage, set) : Key(stage);
  const bool isComplete = isSet ? IsSetComplete(call, stage, set) : IsStageComplete(call, stage);
  // An incomplete set and one already paid get the same refusal.
  if (!isComplete || Has(call, "claimed", key)) {
    Refuse(ErrorCode::AlreadyClaimed, "There is no reward to claim. Please check your inbox.");
  }
  // For a stage this mark also moves CurrentStage on, so later spins win stamps of the next one.
  // Sets of the old stage can still be claimed, as their keys are separate.
  Add(call, "claimed", key);
  call.answer.Set("inbox", isSet ? AwardCoins(call, "A complete stamp set", kSetCoins * stage)
                                 : AwardCoins(call, "A complete stamp stage", kStageCoins * stage));
}

// Gives the stamp numbers for one spin, or null when it wins none. A planned deal replaces the
// random draw and is used up here.
Json TakeDeal(Call& call) {
  Json deal = Album(call)["next"];
  if (!deal.IsNull()) {
    Album(call).Erase("next");
  } else if (call.chance.OneIn(kRoundsForOneWin * call.settings.roundOneIn)) {
    for (int left = call.chance.Between(1, kMostStampsInSpin); left > 0; --left) {
      // The draws are independent, so one deal can hold the same stamp twice.
      deal.Push(call.chance.Below(kStampsInStage));
    }
  }
  return deal;
}

void WinStamps(Call& call, const Spin& spin) {
  // Returns before TakeDeal, so a planned deal waits for the next spin that counts.
  if (spin.paid == 0 || spin.sentAhead || spin.startsFreeSpins) return;
  const Json deal = TakeDeal(call);
  if (deal.Size() == 0) return;

  // Cannot change within the loop, since only a claim moves it. GiveStamp looks it up again and
  // finds the same stage.
  const int stage = CurrentStage(call);
  Json won = JsonObject{{"popuptype", "B"}, {"season", kSeason}, {"stage", stage}};
  Coins coins = 0;
  for (const Json& dealt : deal.Items()) {
    const int stamp = static_cast<int>(dealt.AsInt());
    const int grade = kGrades[stamp % kStampsInSet];
    // Asked afresh for each stamp, so a repeat within the deal counts as a duplicate. If stamp 10
    // comes twice and was not owned, the first is new and the second, of grade 4, pays 40,000
    // coins.
    const bool isNew = !Has(call, "owned", Key(stage, stamp));
    const Coins reward = isNew ? 0 : kDuplicateCoins * grade;
    if (isNew) {
      GiveStamp(call, stamp);
      Add(call, "unseen", Key(stage, stamp));
    }
    coins += reward;
    // The running number is split into set and place: stamp 10 is place 4 of set 1.
    won.Edit("stamps").Push(JsonObject{{"groups", stamp / kStampsInSet},
                                       {"stampNo", stamp % kStampsInSet},
                                       {"isNew", isNew},
                                       {"grade", grade},
                                       {"reward", reward}});
  }
  // All duplicates of a spin share one inbox message, and without any the answer has no "inbox".
  if (coins > 0) won.Set("inbox", AwardCoins(call, "Stamps you had already", coins));
  call.answer.Set("stampCollection", won);
}

}  // namespace

// Giving an owned stamp again changes nothing. It does not mark the stamp as unseen; WinStamps
// does that itself.
void GiveStamp(Call& call, int stamp) { Add(call, "owned", Key(CurrentStage(call), stamp)); }

// A second call before the deal is used replaces the first.
void DealStampsNext(Call& call, const std::vector<int>& stamps) { Album(call).Set("next", stamps); }

LUMORA_SANDBOX_FEATURE(Stamps) {
  features.Serve("bonus/stampcollection", "query", Query);
  features.Serve("bonus/stampcollection", "info", Info);
  features.Serve("bonus/stampcollection", "claim", Claim);
  features.OnSpin(WinStamps);
  features.OnSummary([](Call& call) { call.answer.Set("stamp", Album(call)["unseen"].Size()); });
}

}  // namespace lumora::sandbox
