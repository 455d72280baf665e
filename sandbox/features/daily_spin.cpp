// The daily wheel. Spins that are bought or given pass through the inbox, and are played after
// their claim.

#include <array>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/daily_bonuses.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/vip.h"

namespace lumora::sandbox {
namespace {

// The request's "spinType" is cast straight to this, so the order is part of the protocol: 0, 1
// and 2.
enum class SpinType { Normal, Pay, Free };

constexpr char kCategory[] = "dailyspin";
// These two serve both as the inbox entry's subcategory and as the key of the waiting count in the
// player's state. HandOver relies on their being the same.
constexpr char kPaid[] = "pay";
constexpr char kGiven[] = "free";

// The client's wheel is labelled with these.
constexpr std::array<Coins, 10> kSegments{5'000'000, 100'000, 500'000, 200'000,   1'000'000,
                                          150'000,   750'000, 250'000, 2'000'000, 300'000};

struct Pack {
  const char* productId;
  double price;
  int count;
};
constexpr Pack kPacks[] = {
    {"lumora.dailyspin.1", 1.99, 1},
    {"lumora.dailyspin.4", 4.99, 4},
    {"lumora.dailyspin.7", 7.99, 7},
};

// The "date" of the last daily spin, and how many paid and given spins wait to be played.
Json& Spins(Call& call) { return call.player.State("dailySpin"); }

int PutSpinsInInbox(Call& call, const char* kind, int count) {
  return PutInInbox(call, {.category = kCategory,
                           .subCategory = kind,
                           .content = "Spin the daily wheel",
                           .reward = {.count = count}});
}

// Runs when an entry of the wheel's category is claimed. Wins share that category but carry coins
// and no count, so they stop at the first line and leave the waiting spins alone.
void HandOver(Call& call, int, const InboxEntry& entry) {
  if (entry.reward.count == 0) return;
  Json& waiting = Spins(call).Edit(entry.subCategory);
  waiting = waiting.AsInt() + entry.reward.count;
}

// The client plays spins only right after their claim.
void ReturnUnplayed(Call& call) {
  for (const char* kind : {kPaid, kGiven}) {
    // Reads the count and zeroes it in one step, so that the same spins cannot both wait here and
    // lie in the inbox.
    const int count = IntOf(std::exchange(Spins(call).Edit(kind), 0));
    if (count > 0) PutSpinsInInbox(call, kind, count);
  }
}

// How many rounds are played: all that were paid for, or else one.
int TakeSpins(Call& call, SpinType type) {
  // Takes the spins out of the player's state before they are played. A result of 0 means there
  // was nothing to take, and Claim turns it into a refusal. A pack of four is played as four
  // rounds at once, while given spins go one by one.
  Json& spins = Spins(call);
  switch (type) {
    case SpinType::Normal:
      if (!DescribeDailySpin(call)["claimable"].AsBool()) return 0;
      spins.Set("date", Today(call));
      return 1;
    case SpinType::Pay: return IntOf(std::exchange(spins.Edit(kPaid), 0));
    case SpinType::Free:
      if (spins[kGiven].AsInt() == 0) return 0;
      spins.Set(kGiven, spins[kGiven].AsInt() - 1);
      return 1;
  }
  // Reached by a number outside the enum, since the cast in Claim accepts any integer.
  Refuse(ErrorCode::InvalidRequest, "There is no such kind of spin.");
}

void Query(Call& call) {
  JsonArray packs;
  for (const Pack& pack : kPacks) {
    packs.push_back(
        JsonObject{{"productID", pack.productId}, {"amount", pack.price}, {"count", pack.count}});
  }
  call.answer = DescribeDailySpin(call).Set("info", packs);
}

void Claim(Call& call) {
  const int count = TakeSpins(call, static_cast<SpinType>(call.Number("spinType")));
  if (count == 0) Refuse(ErrorCode::AlreadyClaimed, "You have no spin left.");
  // Has to follow TakeSpins, or the spins about to be played would go back to the inbox too. With
  // three given spins waiting, one is played and the other two return as a single entry.
  ReturnUnplayed(call);

  // The cast drops any fraction, so the wheel is multiplied by whole numbers only.
  const int multiple = static_cast<int>(VipBenefitsOf(call.player).dailySpin);
  JsonArray rounds;
  Coins total = 0;
  for (int i = 0; i < count; ++i) {
    const size_t segment = call.chance.Below(kSegments.size());
    const Coins coins = kSegments[segment];
    total += coins * multiple;
    // The round is sent in parts that add up to what is paid: 500,000 at a multiple of 2 shows as
    // 500,000 and a VIP bonus of 500,000, and adds 1,000,000 to the total. The index refers to the
    // segment list sent along below.
    rounds.push_back(JsonObject{{"spinIdx", segment},
                                {"dailySpin", coins},
                                {"vipMultiple", multiple},
                                {"vipBonus", coins * (multiple - 1)}});
  }
  // All rounds are paid as one inbox entry.
  const int id = PutInInbox(call, {.category = kCategory,
                                   .subCategory = "claim",
                                   .content = "Your daily wheel win",
                                   .reward = {.coins = total}});
  call.answer.Set("reward", JsonArray(kSegments.begin(), kSegments.end()))
      .Set("round", rounds)
      .Set("inbox", JsonObject{{"inboxID", id}, {"coins", total}});
}

}  // namespace

Json DescribeDailySpin(Call& call) { return DescribeDaily(call, Spins(call)["date"].AsInt()); }

// Also used by the daily bonus, on the last day of its ladder.
int GiveDailySpin(Call& call) { return PutSpinsInInbox(call, kGiven, 1); }

LUMORA_SANDBOX_FEATURE(DailySpin) {
  features.Serve("bonus/dailyspin", "query", Query);
  features.Serve("bonus/dailyspin", "claim", Claim);
  features.OnClaim(kCategory, HandOver);
  features.OnLogin(ReturnUnplayed);
  for (const Pack& pack : kPacks) {
    features.Sell(pack.productId,
                  [&pack](Call& call) { return PutSpinsInInbox(call, kPaid, pack.count); });
  }
}

}  // namespace lumora::sandbox
