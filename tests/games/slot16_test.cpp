#include "games/slot16/slot16.h"

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot16/slot16_jackpot_hud.h"
#include "games/slot16/slot16_popups.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/templates/binder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int J = Slot16::JACKPOT_SYMBOL_INDEX;

class Slot16Test : public GameTest {
 protected:
  Slot16Test() { Enter(16); }

  ReelController& Reels() const { return *m_machine->reelController(); }
  bool IsShown(const std::string& path) const {
    return m_machine->GetNode().Find(path)->IsActiveSelf();
  }
};

TEST_F(Slot16Test, ThreeStarsBeforeTheLastReelMakeItWait) {
  const std::pair<Cells, bool> cases[] = {
      {{J, 1, 2, J, 4, 8, 2, J, 1}, true},
      {{J, 1, 2, 4, 4, 8, 2, J, J}, false},  // The last reel's star comes too late.
      {{1, 1, 2, 4, J, 8, 2, J, 1}, false},
  };
  for (const auto& [board, waits] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    bool framed = false;
    bool sounded = false;
    Reels().onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
      if (reel != 7) return;
      framed = IsShown("Stage/Board/Waits/Wait8");
      sounded = IsPlaying("ReelAcc");
    });
    SpinTo(board);
    RunToState(SlotState::IdleState);
    Reels().onSlowdownEnd.Unsubscribe(this);
    EXPECT_EQ(framed, waits);
    EXPECT_EQ(sounded, waits);
    EXPECT_FALSE(IsShown("Stage/Board/Waits/Wait8"));
    EXPECT_EQ(ShownIds(), board);
  }
}

TEST_F(Slot16Test, HeldCellsStandStillAndOnlyNewOnesAreAnnounced) {
  SpinTo({J, 1, 2, 4, J, 8, 2, 1, J},
         R"("respin": 1, "respin_main": 1, "extras": [128, 0, 0, 0, 128, 0, 0, 0, 128])");
  m_handler.Script(R"("syms": [128, 1, 2, 4, 128, 128, 2, 1, 128], "respin": 1,
                      "respin_main": 1, "extras": [128, 0, 0, 0, 128, 128, 0, 0, 128])");
  RunToState(SlotState::EndResultState);

  std::vector<int> moved;
  Reels().onSpin.Subscribe(this, [&](int reel, Reel&) { moved.push_back(reel); });
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(moved, ElementsAre(1, 2, 3, 5, 6, 7));
  // The announcement of the new cell outlasts the result, and still marks the right cells.
  m_handler.Script(R"("syms": [128, 1, 2, 4, 128, 128, 2, 1, 128])");
  RunFor(3);
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(IsShown("Stage/Board/Holds/Hold" + std::to_string(cell)),
              cell == 0 || cell == 4 || cell == 5 || cell == 8)
        << cell;
  }
  EXPECT_EQ(Reels().GetReel(5).GetSymbol(0).GetState(), SymbolState::APPEAR);
}

// A newly held star shows large at the centre, rises, and from 0.2 s on shrinks and moves to its
// cell over 0.5 s: it is there 0.7 s after it showed.
TEST_F(Slot16Test, ANewlyHeldStarReachesItsCellAfterTheRiseIsCutShort) {
  const Ref<Node> layer = m_machine->GetNode().Find("Stage/Board/FloatingLayer");
  ASSERT_EQ(layer->ChildCount(), 9);
  Node* const star = &layer->Child(0);
  const Vec3 cell = star->LocalPosition();
  SpinTo({J, 1, 2, 4, J, 8, 2, 1, J},
         R"("respin": 1, "respin_main": 1, "extras": [128, 0, 0, 0, 128, 0, 0, 0, 128])");
  ASSERT_TRUE(RunUntil([&] { return star->IsActiveSelf(); }, 10));
  const double shown = Clock::Time();
  ASSERT_TRUE(RunUntil([&] { return glm::distance(star->LocalPosition(), cell) < 0.001f; }, 3));
  EXPECT_NEAR(Clock::Time() - shown, 0.7, 0.05);
}

// The award's sound plays on when a share closes it; its close stops the sound.
TEST_F(Slot16Test, AShareClosesTheAwardAndLetsItsSoundPlayOn) {
  // Not a guest, and not logged in to the network: a share answers at once.
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  for (const bool shares : {true, false}) {
    const RoutineHandle showing = m_machine->StartRoutine(ShowNewPopup<Slot16_JackpotPopup>(
        *m_machine, "JackpotPopup", 6, Coins{5000}, Coins{100}, 30.0f));
    RunFor(1.2f);
    const Ref<Slot16_JackpotPopup> popup = PopupManager::Instance().GetPopup<Slot16_JackpotPopup>();
    ASSERT_TRUE(popup);
    std::string sound;
    for (const Binder::BoundField& bound : Binder::FieldsOf(*popup)) {
      if (bound.name == "popup_sound")
        sound = static_cast<const SFXAudioClipInfo*>(bound.address)->id;
    }
    ASSERT_TRUE(SoundManager::Instance().HasFX(sound));
    if (shares) {
      popup->Share();
    } else {
      popup->Close();
    }
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 2));
    EXPECT_EQ(SoundManager::Instance().HasFX(sound), shares) << (shares ? "shared" : "closed");
    SoundManager::Instance().StopFX(sound);
  }
}

// A run of respins that the player left, entered again: the resumed respin holds the cells that
// the run had held, under their frames, and spins only the open ones.
class Slot16ResumedRunTest : public GameTest {
 protected:
  bool IsShown(int hold) const {
    return m_machine->GetNode()
        .Find("Stage/Board/Holds/Hold" + std::to_string(hold))
        ->IsActiveSelf();
  }
};

TEST_F(Slot16ResumedRunTest, TheResumedRespinHoldsTheRestoredCells) {
  // The respin that resumes the run starts by itself, and its answer is left to come.
  Enter(16, R"("respin": 1, "respin_main": 1, "extras": [128, 0, 0, 0, 128, 0, 0, 0, 128])");
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  const std::vector<int> shown = ShownIds();
  for (int cell = 0; cell < 9; ++cell) {
    const bool isHeld = cell == 0 || cell == 4 || cell == 8;
    EXPECT_EQ(m_machine->reelController()->GetReel(cell).isSpin(), !isHeld) << cell;
    EXPECT_EQ(IsShown(cell), isHeld) << cell;
    if (isHeld) EXPECT_EQ(shown[cell], J) << cell;
  }
}

// Each of 7, 10 and 15 shows its own art, which carries its number; a count between them, which
// has none, shows no art.
TEST_F(Slot16Test, TheFreeSpinPopupShowsTheArtOfItsCount) {
  for (const auto& [spins, art] : {std::pair{7, "Num7"}, {8, ""}, {10, "Num10"}, {15, "Num15"}}) {
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowNewPopup<Slot16_FreeSpinPopup>(*m_machine, "FreespinPopup", spins, 30.0f));
    RunFor(0.1f);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    for (const char* name : {"Num7", "Num10", "Num15"}) {
      EXPECT_EQ(popup.GetNode().Find(std::string("Body/Panel/Free/Arts/") + name)->IsActiveSelf(),
                name == std::string(art))
          << spins << " " << name;
    }
    popup.Close();
    RunFor(0.1f);
    EXPECT_FALSE(showing.IsRunning());
  }
}

// The award reads its effect and art by the count, so a count outside four to nine shows nothing.
TEST_F(Slot16Test, AnAwardOutsideFourToNineStarsShowsNothing) {
  // A result with the server's jackpot mark, whose pays are an award, and four stars.
  SpinTo({J, J, J, J, 1, 8, 2, 1, 4}, R"("jackpot": 1, "pays": [{"line": -1, "pay": 500}])");
  RunToState(SlotState::IdleState);
  Slot16& machine = *m_machine.As<Slot16>();
  for (const int count : {-1, 3, 10}) {
    const RoutineHandle award = m_machine->StartRoutine(machine.OpenBucksPopup(count));
    EXPECT_FALSE(award.IsRunning()) << count;
    EXPECT_EQ(PopupManager::Instance().Count(), 0) << count;
  }
}

// Each counter takes smaller type from its own amount on, and the four-star counter is three total
// bets, which it reads when the amounts change.
TEST_F(Slot16Test, LongJackpotAmountsTakeSmallerType) {
  Node& ui = Node::Create("UI");
  Node::Create("Canvas", ui).Add<Canvas>();
  const Ref<SlotUI> slotUI = ui.Add<SlotUI>();
  slotUI->slot = m_machine;
  const Ref<Node> display = m_machine->GetNode().Find("Front/Jackpots");
  const auto fontSize = [&](int counter) {
    return display->Find("Tier" + std::to_string(counter) + "/Amount")
        ->Get<AnimatedNumberCount>()
        ->text()
        ->FontSize();
  };
  std::vector<float> base;
  for (int counter = 0; counter < 6; ++counter) base.push_back(fontSize(counter));

  m_model.totalBet.Set(333'333'333);  // 999,999,999 for four stars.
  m_model.progs.Set(
      Progs{1'000'000'000'000, 99'999'999'999, 10'000'000'000, 999'999'999, 1'000'000'000});
  display->Get<Slot16_JackpotHUD>()->OnInitSlotUI(*slotUI);
  EXPECT_THAT((std::vector<float>{fontSize(0), fontSize(1), fontSize(2), fontSize(3), fontSize(4),
                                  fontSize(5)}),
              ElementsAre(base[0] - 1, base[1], base[2] - 2, base[3], base[4] - 3, base[5]));

  m_model.totalBet.Set(333'333'334);  // 1,000,000,002.
  m_model.progs.Set(
      Progs{999'999'999'999, 100'000'000'000, 9'999'999'999, 1'000'000'000, 999'999'999});
  EXPECT_THAT((std::vector<float>{fontSize(0), fontSize(1), fontSize(2), fontSize(3), fontSize(4),
                                  fontSize(5)}),
              ElementsAre(base[0], base[1] - 2, base[2], base[3] - 3, base[4], base[5] - 4));
}

// The popups grow in or simply show: nothing plays on their frames.
TEST_F(Slot16Test, ThePopupsFramesRest) {
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowNewPopup<Slot16_FreeSpinPopup>(*m_machine, "FreespinPopup", 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot16_JackpotPopup>(
                  *m_machine, "JackpotPopup", 5, Coins{5000}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot16_TotalWinPopup>(
                  *m_machine, "TotalWinPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot16_BigWinPopup>(*m_machine, "BigWinPopup", 0,
                                                                     Coins{5000}, 10, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
