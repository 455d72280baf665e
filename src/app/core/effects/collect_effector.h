#pragma once

#include <memory>
#include <vector>

#include "app/core/effects/collect_targets.h"
#include "app/core/effects/collectable_emitter.h"
#include "app/core/effects/wait_for_collect.h"
#include "app/core/model/inbox_reward.h"

namespace lumora {

// Flies a claimed reward to the counters, and adds it to the player's when the first piece arrives.
// It is added exactly once: also when the scene changes meanwhile, and not when the server's
// balance, which holds it already, has replaced the shown one. Positions are in the world.
//
//   const auto claim = co_await LMHTTP::Instance().ClaimInbox(inboxID);
//   co_await Lumora::Instance().Effector->AddReward(InboxReward::GetReward(claim), position);
class CollectEffector final : public Component {
 public:
  using Collecting = std::shared_ptr<WaitForCollect>;
  using Completion = WaitForCollect::Completion;

  // The coins with their extra bonus, and the gems. Anything else is done at once.
  Collecting AddReward(const InboxReward& reward, Vec3 startPos, Completion onComplete = {});
  Collecting AddCoin(Coins coin, Vec3 startPos, Completion onComplete = {});
  Collecting AddCoin(Coins coin, Vec3 startPos, Vec3 endPos, Completion onComplete = {});
  Collecting AddGem(int gem, Vec3 startPos, Completion onComplete = {});
  Collecting AddGem(int gem, Vec3 startPos, Vec3 endPos, Completion onComplete = {});

  // Gems that float while their claim is under way. Gather them with `AddGem`, or remove them with
  // `DestroyForce`.
  Ref<CollectableEmitter> ShowGem(Vec3 startPos);
  Collecting AddGem(int gem, const Ref<CollectableEmitter>& emitter, Completion onComplete = {});

  // For a scene change: adds what is in flight now, and removes the gems that float.
  void SettleAll();
  // Whether something is in flight that has yet to be added.
  bool IsCollecting() const { return !m_credits.empty(); }

  // The targets set last hold while they exist. Without any, the pieces fly to the origin.
  static void SetTargets(const Ref<CollectTargets>& targets);
  static Vec3 GetCoinDestination();
  static Vec3 GetGemDestination();

 private:
  // The pools of one kind of piece.
  struct Stock {
    std::unique_ptr<ObjectPool<CollectableEmitter>> emitters;
    std::shared_ptr<CollectableEmitter::PiecePool> pieces;
  };
  struct Credit {
    Coins coins = 0;
    int gems = 0;
    int resyncCount = 0;  // The model's, when the flight began.
    int id = 0;
  };

  void OnCreate() override;
  void OnDestroy() override;

  Stock MakeStock(const char* templatePath, int emitterCount, int pieceCount);
  CollectableEmitter& TakeEmitter(Stock& stock, Vec3 start, Vec3 end, int burstCount);
  // Notes what a flight brings, and gives the callback for its arrival.
  Callback<> Expect(Credit credit, Collecting wait);
  void Settle(int creditId);

  Stock m_coins;
  Stock m_gems;
  std::vector<Credit> m_credits;
  int m_lastCreditId = 0;
};

}  // namespace lumora
