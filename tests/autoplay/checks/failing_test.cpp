// Each test breaks the client in one way while a round is played, and reads the verdict.

#include <gmock/gmock.h>

#include "app/net/user/user.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/app/controls/slot_spin_button_ui.h"
#include "slot/app/controls/slot_win_ui.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/engine/machine/slot_machine.h"
#include "tests/autoplay/play/balance.h"
#include "tests/autoplay/play/rough_play.h"
#include "tests/autoplay/play/rounds.h"
#include "tests/autoplay/play/seat.h"

namespace lumora::autoplay {
namespace {

using testing::HasSubstr;

constexpr int kGame = 4;

class AutoplayFails : public testing::Test, public Object {
 protected:
  AutoplayFails() { Seat(m_session).Enter(kGame); }

  void EachFrame(std::function<void()> harm) {
    OnPhase(Phase::Draw).Subscribe(this, std::move(harm));
  }

  void WhileOpen(std::string popup, std::function<void(Node&)> harm) {
    EachFrame([=, this] {
      const Showing* top = m_session.popups.Top();
      if (top && top->name == popup) harm(top->popup->GetNode());
    });
  }

  std::string Verdict() {
    try {
      PlayRound(m_session, {kGame, "free-spins"});
      return "ok";
    } catch (const Failure& failure) {
      return failure.what();
    }
  }

  // The same for a journey on a faulty network, which ends in a login.
  std::string RoughVerdict(const std::function<void()>& journey) {
    try {
      TravelRoughly(m_session, journey);
      return "ok";
    } catch (const Failure& failure) {
      return failure.what();
    }
  }

  static Button& SpinButton() {
    const Ref<SlotSpinButtonUI> buttons =
        SlotScene::Current()->GetNode().GetInChildren<SlotSpinButtonUI>();
    return *buttons->GetNode().Find("Spin")->Get<Button>();
  }

  Session m_session{{}, "failing"};
};

TEST_F(AutoplayFails, NotWhenNothingIsBroken) { EXPECT_EQ(Verdict(), "ok"); }

TEST_F(AutoplayFails, WhenACoinIsMissing) {
  User::Me().SubtractCoin(1);
  EXPECT_THAT(Verdict(), HasSubstr(": -1 coins"));
}

// Play on a faulty network ends in a login, which tells the balance again: a coin credited or
// dropped wrongly in play must be seen before it.
TEST_F(AutoplayFails, WhenACoinIsCreditedInRoughPlay) {
  EXPECT_THAT(RoughVerdict([] { User::Me().AddCoin(1); }), HasSubstr(": +1 coins"));
}

TEST_F(AutoplayFails, WhenACoinIsDroppedInRoughPlay) {
  EXPECT_THAT(RoughVerdict([] { User::Me().SubtractCoin(1); }), HasSubstr(": -1 coins"));
}

TEST_F(AutoplayFails, WhenAGemIsDroppedInRoughPlay) {
  EXPECT_THAT(RoughVerdict([] { User::Me().Gem.Set(User::Me().Gem.Get() - 1); }),
              HasSubstr(": +0 coins, -1 gems"));
}

TEST_F(AutoplayFails, WhenAGemIsInventedInRoughPlay) {
  EXPECT_THAT(RoughVerdict([] { User::Me().Gem.Set(User::Me().Gem.Get() + 1); }),
              HasSubstr(": +0 coins, +1 gems"));
}

// After a request that the server never saw, rough play lets the gems fall short, since the client
// keeps a stake that it took ahead of such a request off them until an answer tells them. It holds
// the coins all the same, and never lets the gems rise above the ledger's.
TEST_F(AutoplayFails, WhenGemsThatMayFallShortAreInventedOrACoinIsDropped) {
  const auto verdict = [this] {
    try {
      ExpectSettled(m_session, {.gems = true});
      return std::string("ok");
    } catch (const Failure& failure) {
      return std::string(failure.what());
    }
  };
  const int gems = User::Me().Gem.Get();
  User::Me().Gem.Set(gems - 1000);
  EXPECT_EQ(verdict(), "ok");
  User::Me().Gem.Set(gems + 1);
  EXPECT_THAT(verdict(), HasSubstr(": +0 coins, +1 gems"));
  User::Me().Gem.Set(gems);
  User::Me().SubtractCoin(1);
  EXPECT_THAT(verdict(), HasSubstr(": -1 coins"));
}

// A spin's stake that the server never took may stay off the coins, wholly; a coin dropped beside
// it, one less taken, or one above the ledger still fails.
TEST_F(AutoplayFails, WhenACoinIsDroppedBesideAStakeThatMayStayOff) {
  constexpr Coins kStake = 20000;
  const auto verdict = [this] {
    try {
      ExpectSettled(m_session, {.stakes = {kStake, kStake}});
      return std::string("ok");
    } catch (const Failure& failure) {
      return std::string(failure.what());
    }
  };
  const Coins coins = User::Me().Coin.Get();
  const auto showing = [coins](Coins lacking) { User::Me().Coin.Set(coins - lacking); };
  for (const Coins lacking : {Coins{0}, kStake, 2 * kStake}) {
    showing(lacking);
    EXPECT_EQ(verdict(), "ok") << lacking;
  }
  showing(kStake + 1);
  EXPECT_THAT(verdict(), HasSubstr(": -20001 coins"));
  showing(kStake - 1);
  EXPECT_THAT(verdict(), HasSubstr(": -19999 coins"));
  showing(1);
  EXPECT_THAT(verdict(), HasSubstr(": -1 coins"));
  User::Me().Coin.Set(coins + kStake);
  EXPECT_THAT(verdict(), HasSubstr(": +20000 coins"));
}

TEST_F(AutoplayFails, WhenAButtonIsNotBoundThoughItsPopupClosesByItself) {
  WhileOpen("Slot4_FreespinsResultPopup", [](Node& popup) {
    for (const Ref<Button>& button : popup.GetAllInChildren<Button>())
      button->onClick.bindings = {};
  });
  EXPECT_THAT(Verdict(), HasSubstr("tapping Collect of Slot4_FreespinsResultPopup does nothing"));
}

TEST_F(AutoplayFails, WhenAPopupShowsAnotherAmount) {
  WhileOpen("Slot4_FreespinsPopup", [](Node& popup) {
    for (const Ref<Text>& text : popup.GetAllInChildren<Text>()) {
      if (text->GetText() == "8") text->SetText("18");
    }
  });
  EXPECT_THAT(Verdict(), HasSubstr("Slot4_FreespinsPopup of answer 0 never showed 8"));
}

// The box behind the run's result holds another amount than the run's total.
TEST_F(AutoplayFails, WhenTheWinBoxShowsAnotherAmountBehindTheRunsResult) {
  WhileOpen("Slot4_FreespinsResultPopup", [](Node&) {
    for (const Ref<SlotWinUI>& box :
         SlotScene::Current()->GetNode().GetAllInChildren<SlotWinUI>()) {
      for (const Ref<Text>& text : box->GetNode().GetAllInChildren<Text>()) {
        if (text->GetText() != "WIN") text->SetText("7");
      }
    }
  });
  EXPECT_THAT(Verdict(), HasSubstr("the win box showed 7 behind Slot4_FreespinsResultPopup"));
}

TEST_F(AutoplayFails, WhenAPopupComesThatTheRoundDoesNotName) {
  SlotScene::currentSlotMachine()->OpenCommonJackPotPopup(1, {});
  EXPECT_THAT(Verdict(), HasSubstr("the popups were [SlotJackpotDefaultPopup, Slot4_"));
}

TEST_F(AutoplayFails, WhenTheMachineHangs) {
  WhileOpen("Slot4_FreespinsPopup",
            [](Node&) { SlotScene::currentSlotMachine()->preventStateTransition = true; });
  EXPECT_THAT(Verdict(), HasSubstr("for the machine to rest"));
}

// The player taps again where a tap started nothing, as within a game's entry intro, but a spin
// button that stays ready and never starts a spin still fails the round.
TEST_F(AutoplayFails, NotWhenTheFirstTapsGoUnheard) {
  Button& spin = SpinButton();
  spin.onClick.Clear();
  const double heardFrom = m_session.Now() + 1.5;
  EachFrame([&spin, heardFrom, isDeaf = true, this]() mutable {
    if (!isDeaf || m_session.Now() < heardFrom) return;
    isDeaf = false;
    spin.onClick.Subscribe(this, [] { SlotScene::currentSlotMachine()->Spin(SpinOptions{}); });
  });
  EXPECT_EQ(Verdict(), "ok");
}

TEST_F(AutoplayFails, WhenTheSpinButtonStartsNothing) {
  SpinButton().onClick.Clear();
  EXPECT_THAT(Verdict(), HasSubstr("the spin button brought no round"));
}

TEST_F(AutoplayFails, OnAFault) {
  WhileOpen("Slot4_FreespinsPopup", [](Node& popup) { popup.Child(99); });
  EXPECT_THAT(Verdict(), testing::StartsWith("fault: "));
}

}  // namespace
}  // namespace lumora::autoplay
