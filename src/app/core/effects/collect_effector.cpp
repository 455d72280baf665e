/*
 * Plays the flight of coins and gems to their counters and books the amount for the player.
 * `Expect` notes a credit for each flight and makes the arrival callback, and a pooled emitter
 * from `TakeEmitter` calls it back. Both the arrival and `SettleAll` go through `Settle`, which
 * takes the credit off the list before paying, so whichever comes first pays and the other finds
 * nothing. A credit noted before the latest resync is dropped unpaid.
 */
#include "app/core/effects/collect_effector.h"

#include <algorithm>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/user/user.h"
#include "framework/singletons/instance_slot.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

constexpr int kCoinEmitters = 50;
constexpr int kCoinPieces = 50;
constexpr int kCoinBurst = 9;
constexpr int kGemEmitters = 5;
constexpr int kGemPieces = 10;
constexpr int kGemBurst = 5;

CollectEffector::Collecting NewWait(CollectEffector::Completion onComplete) {
  auto wait = std::make_shared<WaitForCollect>();
  // Attached right away, because a wait can be done before the caller receives it, as in `AddGem`
  // for an emitter that is gone.
  wait->OnComplete(std::move(onComplete));
  return wait;
}

int ResyncCount() { return Lumora::Instance().Model->ResyncCount(); }

}  // namespace

void CollectEffector::SetTargets(const Ref<CollectTargets>& targets) {
  InstanceSlot<CollectTargets>() = targets;
}

Vec3 CollectEffector::GetCoinDestination() {
  const Ref<CollectTargets> targets = InstanceSlot<CollectTargets>();
  return targets ? targets->CoinDestination() : Vec3(0);
}

Vec3 CollectEffector::GetGemDestination() {
  const Ref<CollectTargets> targets = InstanceSlot<CollectTargets>();
  return targets ? targets->GemDestination() : Vec3(0);
}

void CollectEffector::OnCreate() {
  m_coins = MakeStock(Constants::ResourcesPath::EMITTER_COIN, kCoinEmitters, kCoinPieces);
  m_gems = MakeStock(Constants::ResourcesPath::EMITTER_GEM, kGemEmitters, kGemPieces);
}

void CollectEffector::OnDestroy() {
  for (const Stock* stock : {&m_coins, &m_gems}) {
    stock->emitters->Release();
    stock->pieces->Release();
  }
}

CollectEffector::Stock CollectEffector::MakeStock(const char* templatePath, int emitterCount,
                                                  int pieceCount) {
  // Both factories keep this reference. The pieces are made from the emitter's own piece template,
  // so coins and gems need separate pools.
  const auto emitter = Library::BuiltIn().Template(templatePath)->Get<CollectableEmitter>();
  const Ref<Node> home = GetNode();
  return {
      std::make_unique<ObjectPool<CollectableEmitter>>(
          emitterCount, [emitter] { return Ref<CollectableEmitter>(Instantiate(*emitter)); }, home),
      std::make_shared<CollectableEmitter::PiecePool>(
          pieceCount, [emitter] { return Ref<Sprite>(Instantiate(emitter->PieceTemplate())); },
          home)};
}

CollectableEmitter& CollectEffector::TakeEmitter(Stock& stock, Vec3 start, Vec3 end,
                                                 int burstCount) {
  CollectableEmitter& emitter = *stock.emitters->Get();
  // The callback refers to `stock` itself, so it has to be `m_coins` or `m_gems` and not a
  // temporary.
  emitter.Init(start, end, burstCount,
               {this, [&stock](CollectableEmitter& spent) { stock.emitters->Return(spent); }});
  // The emitter holds this pool weakly. Once the pool is gone, it makes and destroys its pieces
  // itself.
  emitter.emtrPool = stock.pieces;
  return emitter;
}

CollectEffector::Collecting CollectEffector::AddReward(const InboxReward& reward, Vec3 startPos,
                                                       Completion onComplete) {
  const Collecting whole = NewWait(std::move(onComplete));
  // 100 coins with a bonus of 20 fly as one credit of 120.
  if (reward.coins != 0) whole->AddYield(AddCoin(reward.coins + reward.extraBonus, startPos));
  if (reward.gems > 0) whole->AddYield(AddGem(reward.gems, startPos));
  // Called whether or not anything was added, so that a reward without coins or gems does not
  // leave its caller waiting.
  whole->Done();
  return whole;
}

CollectEffector::Collecting CollectEffector::AddCoin(Coins coin, Vec3 startPos,
                                                     Completion onComplete) {
  return AddCoin(coin, startPos, GetCoinDestination(), std::move(onComplete));
}

CollectEffector::Collecting CollectEffector::AddCoin(Coins coin, Vec3 startPos, Vec3 endPos,
                                                     Completion onComplete) {
  const Collecting wait = NewWait(std::move(onComplete));
  Lumora::Instance().Popup->HighlightCoin();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COIN);
  TakeEmitter(m_coins, startPos, endPos, kCoinBurst).Burst(Expect({.coins = coin}, wait));
  return wait;
}

CollectEffector::Collecting CollectEffector::AddGem(int gem, Vec3 startPos, Completion onComplete) {
  return AddGem(gem, startPos, GetGemDestination(), std::move(onComplete));
}

CollectEffector::Collecting CollectEffector::AddGem(int gem, Vec3 startPos, Vec3 endPos,
                                                    Completion onComplete) {
  const Collecting wait = NewWait(std::move(onComplete));
  Lumora::Instance().Popup->HighlightGem();
  TakeEmitter(m_gems, startPos, endPos, kGemBurst).Burst(Expect({.gems = gem}, wait));
  return wait;
}

// Notes no credit, as the gems are not yet claimed. `IsCollecting` therefore ignores them, and
// `SettleAll` removes them without paying.
Ref<CollectableEmitter> CollectEffector::ShowGem(Vec3 startPos) {
  CollectableEmitter& emitter = TakeEmitter(m_gems, startPos, GetGemDestination(), kGemBurst);
  emitter.Spread();
  return emitter;
}

CollectEffector::Collecting CollectEffector::AddGem(int gem, const Ref<CollectableEmitter>& emitter,
                                                    Completion onComplete) {
  const Collecting wait = NewWait(std::move(onComplete));
  // The credit is noted before the emitter is checked, so both branches pay through the same
  // callback.
  const Callback<> arrive = Expect({.gems = gem}, wait);
  // An emitter that was already gathered or removed is no longer spread, so it takes the other
  // branch as well.
  if (emitter && emitter->IsSpread()) {
    Lumora::Instance().Popup->HighlightGem();
    emitter->Gather(arrive);
  } else {
    // A scene change has taken the pieces away, but the gems are the player's.
    arrive();
  }
  return wait;
}

// The callback carries the credit's id and not a pointer, because the entries of `m_credits` move
// when the list grows or an earlier one is erased. It settles before it ends the wait, so whoever
// was waiting finds the balance updated.
Callback<> CollectEffector::Expect(Credit credit, Collecting wait) {
  credit.id = ++m_lastCreditId;
  credit.resyncCount = ResyncCount();
  m_credits.push_back(credit);
  return {this, [this, id = credit.id, wait] {
            Settle(id);
            wait->Done();
          }};
}

void CollectEffector::Settle(int creditId) {
  const auto found = std::ranges::find(m_credits, creditId, &Credit::id);
  // `SettleAll` was faster than the flight, and the amount has been dealt with.
  if (found == m_credits.end()) return;
  // Copied out, since erasing invalidates `found`. The erasing comes before the payment, so that
  // nothing the payment sets off can settle the same credit again.
  const Credit credit = *found;
  m_credits.erase(found);
  // The count has moved since the flight began, so the balance now shown includes this amount, and
  // adding it would count it twice.
  if (credit.resyncCount != ResyncCount()) return;

  User& player = User::Me();
  // The sum is formed in 64 bits, so the addition itself cannot overflow. For a coin credit it
  // sets the same number of gems again.
  player.Gem.Set(static_cast<int>(int64_t{player.Gem.Get()} + credit.gems));
  if (credit.coins == 0) return;
  player.AddCoin(credit.coins);
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COIN_COLLECT);
}

// Each `Settle` removes the credit it is given, paid or dropped, so the loop comes to an end.
// Emitters in full flight are left alone: their later arrival finds no credit and just ends the
// wait.
void CollectEffector::SettleAll() {
  while (!m_credits.empty()) Settle(m_credits.front().id);
  for (const auto& emitter : GetNode().GetAllInChildren<CollectableEmitter>()) {
    if (emitter->IsSpread()) emitter->DestroyForce();
  }
}

}  // namespace lumora
