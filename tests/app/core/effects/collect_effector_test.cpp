/*
 * Checks the pieces that fly from a reward to the coin and gem displays, and above all that the
 * wallet receives each reward exactly once. A reward is held back while its pieces fly and
 * credited in full when the first of them arrive. Settling credits it early, and a balance from
 * the server may arrive in between, so the tests look at the wallet again after the flights would
 * have ended. The fixture starts each test with an empty wallet.
 */
#include "app/core/effects/collect_effector.h"

#include <gmock/gmock.h>

#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::AnyOf;

constexpr Vec3 kStart{0, -1.5f, 0};
constexpr Vec3 kCoinTarget{-5, 3.3f, 0};

// Fixed destinations, so that the place where a piece lands can be checked.
class TestBar final : public Component, public CollectTargets {
  Vec3 CoinDestination() const override { return kCoinTarget; }
  Vec3 GemDestination() const override { return {-2, 3.3f, 0}; }
};

class FlyInTest : public ClientTest {
 protected:
  void SetUp() override {
    LogIn();
    RunFor(1);
    Resync(0);
  }

  static CollectEffector& Effector() { return *Root().Effector; }
  // Pieces are recognised as the sprites below the effector's node.
  static std::vector<Ref<Sprite>> Pieces() {
    return Effector().GetNode().GetAllInChildren<Sprite>();
  }
  static std::pair<Coins, int> Wallet() { return {User::Me().Coin.Get(), User::Me().Gem.Get()}; }
  static std::pair<Coins, int> Holding(Coins coins, int gems) { return {coins, gems}; }
  // The server's wallet, as a return to the lobby brings it.
  static void Resync(Coins balance, int gems = 0) {
    Root().Model->Apply("lobby/tolobby", JsonObject{{"balance", balance}, {"gems", gems}});
  }
};

TEST_F(FlyInTest, ARewardIsAddedWhenItsFirstPiecesArrive) {
  CollectEffector::SetTargets(Node::Create("Bar").Add<TestBar>());
  Root().Popup->OpenSystemAlert("Here is your gift!");
  RunFor(0.5);
  int completions = 0;
  // The extra bonus flies as coins, so 1000 + 500 = 1500 are expected in the wallet.
  Effector().AddReward({.coins = 1000, .gems = 3, .extraBonus = 500}, kStart,
                       {this, [&] { ++completions; }});
  // The number of pieces varies from run to run.
  EXPECT_THAT(Pieces().size(), AnyOf(14, 15, 16));
  RunFor(0.6);
  Shot("fly_in");
  RunFor(0.3);
  // 0.9 seconds after the start the pieces are still on their way and nothing has been added.
  EXPECT_EQ(Wallet(), Holding(0, 0));
  EXPECT_TRUE(Effector().IsCollecting());

  RunFor(0.2);
  EXPECT_EQ(Wallet(), Holding(1500, 3));
  EXPECT_NEAR(Pieces().front()->GetNode().WorldPosition().x, kCoinTarget.x, 0.001f);
  RunFor(2);
  // The later pieces arrive without adding anything.
  EXPECT_EQ(Wallet(), Holding(1500, 3));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(FlyInTest, ARewardWithoutCoinsOrGemsIsDoneAtOnce) {
  EXPECT_TRUE(Effector().AddReward({}, kStart)->IsDone());
  // An extra bonus without coins starts no flight either.
  EXPECT_TRUE(
      Effector().AddReward({.vipPoint = 5, .count = 10, .extraBonus = 7}, kStart)->IsDone());
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(FlyInTest, ASceneChangeNeitherLosesNorDoublesAReward) {
  const auto before = Effector().AddCoin(100, kStart);
  // Credits the 100 at once, without waiting for the pieces.
  Effector().SettleAll();
  EXPECT_EQ(Wallet(), Holding(100, 0));

  // As during a scene change. The second reward must arrive all the same, and the extra second
  // would reveal a late repeat of the first: 100 + 20 = 120.
  VeskScene::SetIsDoneLoadScene(false);
  Await(Effector().AddReward({.coins = 20, .gems = 1}, kStart));
  RunFor(1);
  EXPECT_TRUE(before->IsDone());
  EXPECT_EQ(Wallet(), Holding(120, 1));
}

TEST_F(FlyInTest, ABalanceFromTheServerHoldsWhatIsInFlight) {
  const auto flight = Effector().AddCoin(100, kStart);
  RunFor(0.5);
  // The server's 100 already includes the flying 100. Adding them again on arrival would give 200.
  Resync(100);
  Await(flight);
  EXPECT_EQ(Wallet(), Holding(100, 0));
}

TEST_F(FlyInTest, SpreadGemsFloatUntilTheyAreGatheredOrRemoved) {
  const auto gathered = Effector().ShowGem(kStart);
  RunFor(3);
  EXPECT_THAT(Pieces().size(), AnyOf(5, 6));
  // Removing shown gems leaves the wallet alone and does not touch the other group.
  Effector().ShowGem(kStart)->DestroyForce();
  // The amount credited is the 4 given here, not the number of pieces.
  Await(Effector().AddGem(4, gathered));
  EXPECT_EQ(Wallet(), Holding(0, 4));

  const auto swept = Effector().ShowGem(kStart);
  Effector().SettleAll();
  RunFor(2);
  EXPECT_TRUE(Pieces().empty());
  // The pieces were swept away without credit, so there is nothing to wait for, yet the 2 gems
  // still count: 4 + 2 = 6.
  EXPECT_TRUE(Effector().AddGem(2, swept)->IsDone());
  EXPECT_EQ(Wallet(), Holding(0, 6));
}

}  // namespace
}  // namespace lumora
