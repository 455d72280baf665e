// Challenge missions: spins and social deeds bring missions on, collected missions fill a card
// pack.

#include "sandbox/features/challenges.h"

#include <fmt/format.h>

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/features/daily_bonuses.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/levels.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

// Three missions and the one change allowed take at most four neighbouring entries of kMissions,
// so no kind occurs twice in a day.
constexpr int kMissionsADay = 3;
constexpr int kCardsInPack = 5;
constexpr int64_t kBigWinBets = 10;

// The client's grades, from 1.
constexpr const char* kPackNames[] = {"ROOKIE",   "BRONZE", "SILVER", "GOLD",
                                      "PLATINUM", "SUPER",  "ROYAL"};

// Missions follow one another through this list, day after day and at each change. "{goal}" and
// "{game}" are filled in.
constexpr struct {
  // Sent to the client, and also the name by which Advance finds the missions to move on.
  const char* type;
  const char* text;
  int goal;
  Coins coins;
  // Goes into the card pack, while the coins go to the inbox.
  int points;
  // Only passed on to the client; nothing here treats these missions differently.
  bool social = false;
} kMissions[] = {
    {"spinCount", "Spin {goal} times in any slot", 10, 150'000, 400},
    {"slotSpinCount", "Spin {goal} times in {game}", 5, 100'000, 300},
    {"shopBonus", "Collect the shop bonus", 1, 100'000, 300, true},
    {"winCount", "Win {goal} times in any slot", 5, 120'000, 300},
    {"totalBet", "Bet {goal} coins in any slot", 2'000'000, 200'000, 500},
    {"makeFriends", "Make a new friend", 1, 100'000, 300, true},
    {"bigWinCount", "Land a big win in any slot", 1, 250'000, 600},
    {"requestFriends", "Send {goal} friend requests", 2, 100'000, 300, true},
    {"levelup", "Reach the next level", 1, 300'000, 600},
    {"totalWin", "Win {goal} coins in any slot", 1'000'000, 200'000, 500},
};
constexpr int kMissionKinds = std::size(kMissions);

// A stored mission keeps the index of its entry, not a copy of it. Reordering kMissions would
// therefore turn missions already dealt into others.
const auto& KindOf(const Json& mission) { return kMissions[mission["kind"].AsInt()]; }

// Groups digits from the right: 2000000 becomes "2,000,000". Meant for numbers that are not
// negative.
std::string Separated(int64_t number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

Json& State(Call& call) {
  return call.player.State("challenge", JsonObject{{"pack", 1}, {"point", 0}, {"cursor", 0}});
}

int Pack(Call& call) { return static_cast<int>(State(call)["pack"].AsInt()); }
// The grade is held to the known range before it becomes an index, so a grade above the highest
// counts as the highest.
int PackMax(int grade) { return kPackPoints[std::clamp(grade, 1, kHighestPack) - 1]; }
int Points(Call& call) { return static_cast<int>(State(call)["point"].AsInt()); }
bool IsPackFull(Call& call) { return Points(call) >= PackMax(Pack(call)); }

// The next game of the catalogue for a mission in one game, high-roller editions aside.
int PickGame(Call& call, int64_t cursor) {
  std::vector<int> kinds;
  for (const Game* game : call.games.All()) {
    if (!game->IsHighRoller()) kinds.push_back(game->kind);
  }
  // Without an ordinary game the result is 0, which Advance and DescribeMission both take as any
  // slot.
  return kinds.empty() ? 0 : kinds[cursor % kinds.size()];
}

// Takes the next entry of kMissions and moves the cursor on: cursor 12 gives kind 2, the shop
// bonus. The cursor is kept from day to day, so the list goes on where it stopped.
Json NewMission(Call& call) {
  Json& state = State(call);
  const int64_t cursor = state["cursor"].AsInt();
  state.Set("cursor", cursor + 1);
  // Ids rise and are not used again, so a request that names a replaced mission finds nothing.
  const int64_t id = state["lastId"].AsInt() + 1;
  state.Set("lastId", id);
  const int kind = static_cast<int>(cursor % kMissionKinds);
  // The level is noted so that "levelup" can tell whether the player has risen since the mission
  // was dealt.
  Json mission = JsonObject{
      {"id", id}, {"kind", kind}, {"amount", 0}, {"clear", false}, {"level", LevelOf(call.player)}};
  if (std::string_view(kMissions[kind].type) == "slotSpinCount") {
    mission.Set("slot", PickGame(call, cursor));
  }
  return mission;
}

// Today's missions, dealt anew on the first request of each day.
JsonArray& Missions(Call& call) {
  Json& state = State(call);
  // A state without a day reads as -1, so a new player is dealt missions too. The whole list is
  // replaced, and with it any finished mission that was not collected.
  if (state["day"].AsInt(-1) != Today(call)) {
    state.Set("day", Today(call)).Set("changed", false);
    JsonArray missions;
    for (int i = 0; i < kMissionsADay; ++i) missions.push_back(NewMission(call));
    state.Set("missions", missions);
  }
  return state.Edit("missions").EditItems();
}

bool IsDone(const Json& mission) { return mission["amount"].AsInt() >= KindOf(mission).goal; }

Json DescribeMission(Call& call, const Json& mission) {
  const auto& kind = KindOf(mission);
  const int slot = static_cast<int>(mission["slot"].AsInt());
  const Game* game = slot > 0 ? call.games.Find(slot) : nullptr;
  const std::string text =
      fmt::format(fmt::runtime(kind.text), fmt::arg("goal", Separated(kind.goal)),
                  fmt::arg("game", game ? game->name : "any slot"));
  return JsonObject{{"missionID", mission["id"]},
                    {"type", kind.type},
                    {"content", text},
                    {"slotID", slot},
                    {"amount", std::min<int64_t>(mission["amount"].AsInt(), kind.goal)},
                    {"maxAmount", kind.goal},
                    {"rewardCoins", kind.coins},
                    {"rewardPoint", kind.points},
                    {"clear", mission["clear"]},
                    {"social", kind.social},
                    {"inboxID", mission["inboxID"].AsInt()}};
}

// May change the state, because Missions deals a new list when the day has turned.
Json Describe(Call& call) {
  JsonArray list;
  for (const Json& mission : Missions(call)) list.push_back(DescribeMission(call, mission));
  const int pack = Pack(call);
  return JsonObject{{"pack", pack},
                    {"nextPack", std::min(pack + 1, kHighestPack)},
                    {"point", std::min(Points(call), PackMax(pack))},
                    {"maxPoint", PackMax(pack)},
                    {"changeable", !State(call)["changed"].AsBool()},
                    {"remainSeconds", kDaySeconds - call.Now() % kDaySeconds},
                    {"list", list}};
}

Json& FindMission(Call& call) {
  // Missions comes first and may deal a new day, so an id from yesterday is refused here.
  for (Json& mission : Missions(call)) {
    if (mission["id"].AsInt() == call.Number("missionID")) return mission;
  }
  Refuse(ErrorCode::InvalidId, "This challenge is no longer on your list.");
}

// Adds to the missions of these types that are not yet done.
void Advance(Call& call, std::initializer_list<std::string_view> types, int64_t by, int slot = 0) {
  if (by <= 0) return;
  for (Json& mission : Missions(call)) {
    const auto& kind = KindOf(mission);
    if (mission["clear"].AsBool() || IsDone(mission)) continue;
    // A mission has one type, so listing several moves on each mission that has any of them.
    if (std::ranges::find(types, std::string_view(kind.type)) == types.end()) continue;
    // A mission bound to a game counts only that game. Callers that pass no slot reach only
    // missions without one.
    if (mission["slot"].AsInt() != 0 && mission["slot"].AsInt() != slot) continue;
    // Capped at the goal: with 4 of 5 done, an advance of 3 gives 5.
    mission.Set("amount", std::min<int64_t>(mission["amount"].AsInt() + by, kind.goal));
  }
}

void Query(Call& call) { call.answer = Describe(call); }

void Change(Call& call) {
  // Has to come before the look at "changed". On a new day it deals new missions and resets that
  // flag, which would otherwise still be yesterday's.
  Json& mission = FindMission(call);
  if (State(call)["changed"].AsBool()) {
    Refuse(ErrorCode::InvalidRequest, "You have changed a challenge today already.");
  }
  if (mission["clear"].AsBool() || IsDone(mission)) {
    Refuse(ErrorCode::InvalidRequest, "A finished challenge cannot be changed.");
  }
  // Overwrites the entry in place, so the replacement keeps its position in the list.
  mission = NewMission(call);
  State(call).Set("changed", true);
  call.answer = Describe(call);
}

void CollectMission(Call& call) {
  Json& mission = FindMission(call);
  if (mission["clear"].AsBool()) Refuse(ErrorCode::AlreadyClaimed, "You have collected it.");
  if (!IsDone(mission)) Refuse(ErrorCode::InvalidRequest, "This challenge is not finished.");
  const auto& kind = KindOf(mission);
  mission.Set("clear", true);
  // Points beyond a full pack are lost, so a mission collected while the pack is full still pays
  // its coins but adds nothing to the pack.
  State(call).Set("point", std::min(Points(call) + kind.points, PackMax(Pack(call))));
  const int inboxId = PutInInbox(
      call, {.category = "challenge", .content = "A challenge", .reward = {.coins = kind.coins}});
  // Only this answer names the entry.
  mission.Set("inboxID", inboxId);
  call.answer = Describe(call);
  // Removed after the description was made, so later queries report 0 again.
  mission.Erase("inboxID");
}

// Returns the cards set by DealPackNext, if there are some, exactly as given and only once.
// Otherwise a pack has one low card of each currency for certain and three drawn at random.
std::vector<std::string> DealCards(Call& call) {
  Json& next = State(call).Edit("nextCards");
  std::vector<std::string> cards;
  for (const Json& card : next.Items()) cards.push_back(card.AsString());
  State(call).Erase("nextCards");
  if (!cards.empty()) return cards;
  cards = {"lowCoins", "lowGems"};
  constexpr const char* kOthers[] = {"lowCoins", "lowGems", "highCoins", "highGems", "dailySpin"};
  while (cards.size() < kCardsInPack) {
    const std::string card = call.chance.Pick(kOthers);
    // A second daily spin is drawn again, so a pack dealt by chance has at most one.
    if (card == "dailySpin" && std::ranges::find(cards, card) != cards.end()) continue;
    // Any position is possible, the end included, so the two certain cards do not always come
    // first.
    cards.insert(cards.begin() + call.chance.Below(cards.size() + 1), card);
  }
  return cards;
}

// The answer shows the opened pack with its cards; the next query shows the new one.
void OpenPack(Call& call) {
  if (!IsPackFull(call)) Refuse(ErrorCode::InvalidRequest, "Your card pack is not full yet.");
  const int grade = Pack(call);
  JsonArray cards;
  Reward reward;
  bool hasDailySpin = false;
  // Coins and gems of all cards add up to one reward, paid through a single inbox entry. A daily
  // spin is not part of it and is given separately below.
  for (const std::string& type : DealCards(call)) {
    const int64_t amount = CardAmount(type, grade);
    cards.push_back(JsonObject{{"type", type}, {"amount", amount}});
    if (type.ends_with("Coins")) reward.coins += static_cast<Coins>(amount);
    if (type.ends_with("Gems")) reward.gems += static_cast<int>(amount);
    hasDailySpin |= type == "dailySpin";
  }
  // Described before the state moves on, so the answer still has the old grade and its full
  // points.
  call.answer = Describe(call);
  const std::string content = fmt::format("Your {} card pack", kPackNames[grade - 1]);
  call.answer.Set("cards", cards)
      .Set("inboxID",
           PutInInbox(call, {.category = "challenge", .content = content, .reward = reward}));
  if (hasDailySpin) GiveDailySpin(call);
  // At the highest grade the pack stays the same and starts again from 0 points.
  State(call).Set("pack", std::min(grade + 1, kHighestPack)).Set("point", 0);
}

// One action serves both claims; a request without a mission id means the pack.
void Claim(Call& call) { call.body.Has("missionID") ? CollectMission(call) : OpenPack(call); }

void Progress(Call& call, const Spin& spin) {
  // Free spins do not count as spins or bets, but what they win counts below.
  if (spin.paid > 0) {
    Advance(call, {"spinCount"}, 1);
    Advance(call, {"slotSpinCount"}, 1, spin.kind);
    Advance(call, {"totalBet"}, static_cast<int64_t>(spin.paid));
  }
  if (spin.win > 0) {
    Advance(call, {"winCount"}, 1);
    Advance(call, {"totalWin"}, static_cast<int64_t>(spin.win));
  }
  // Measured against the total bet rather than what was paid, so a free spin can qualify: with a
  // bet of 1,000 it takes a win of 10,000.
  if (spin.totalBet > 0 && spin.win >= kBigWinBets * spin.totalBet) {
    Advance(call, {"bigWinCount"}, 1);
  }
  for (Json& mission : Missions(call)) {
    if (std::string_view(KindOf(mission).type) != "levelup") continue;
    // Compares with the level at the time of dealing. Once the goal of 1 is reached, Advance skips
    // the mission, so later spins change nothing.
    if (LevelOf(call.player) > mission["level"].AsInt()) Advance(call, {"levelup"}, 1);
  }
  call.answer.Set("challenge", Describe(call));
}

}  // namespace

// Counts missions from 0 in today's list and sets the amount as given, without a cap. At the goal
// or above, the mission can be collected.
void SetMissionProgress(Call& call, int index, int amount) {
  Missions(call).at(index).Set("amount", amount);
}

int MissionGoal(Call& call, int index) { return KindOf(Missions(call).at(index)).goal; }
int MissionPoints(Call& call, int index) { return KindOf(Missions(call).at(index)).points; }
std::string MissionType(Call& call, int index) { return KindOf(Missions(call).at(index)).type; }

void SetPack(Call& call, int grade, int points) {
  // The points are capped but the grade is stored as it comes. OpenPack uses it as an index into
  // kPackNames, so it has to lie between 1 and kHighestPack.
  State(call).Set("pack", grade).Set("point", std::min(points, PackMax(grade)));
}

// Applies to the next pack opened, whenever that is; an empty list leaves the cards to chance.
void DealPackNext(Call& call, const std::vector<std::string>& cards) {
  State(call).Set("nextCards", cards);
}

// Amounts grow in proportion to the grade: at grade 3, "lowCoins" gives 60,000 coins and
// "highGems" 30 gems.
int64_t CardAmount(const std::string& type, int grade) {
  if (type == "lowCoins") return 20'000 * grade;
  if (type == "highCoins") return 100'000 * grade;
  if (type == "lowGems") return 2 * grade;
  if (type == "highGems") return 10 * grade;
  return 1;  // A spin of the daily wheel.
}

LUMORA_SANDBOX_FEATURE(Challenges) {
  features.Serve("mission/challenge", "query", Query);
  features.Serve("mission/challenge", "change", Change);
  features.Serve("mission/challenge", "claim", Claim);
  features.OnSpin(Progress);
  features.OnSummary([](Call& call) { call.answer.Set("challenge", Describe(call)); });
  // Missions that are not about spins advance from here, after the other features' requests, so
  // those features need not know about missions.
  features.After("bonus/shopbonus", [](Call& call) {
    if (call.Action() == "claim") Advance(call, {"shopBonus"}, 1);
  });
  features.After("user/friendrequest", [](Call& call) {
    // Sending a request and accepting one count for different missions.
    if (call.Action() == "request") Advance(call, {"requestFriends"}, 1);
    if (call.Action() == "accept") Advance(call, {"makeFriends"}, 1);
  });
}

}  // namespace lumora::sandbox
