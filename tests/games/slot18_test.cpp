#include "games/slot18/slot18.h"

#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot18/slot18_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/audio/sound_player.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = 2048;
constexpr int S = 4096;

using Slot18Test = GameTest;

// Outside free spins diamonds count only on reels in a row from the first; lanterns light anywhere.
TEST_F(Slot18Test, LanternsLightAnywhereAndDiamondsOnlyInARowFromTheFirstReel) {
  Enter(18);
  const std::pair<Cells, Cells> cases[] = {
      {{S, 1, 1, 1, 1, 1, S, 1, 1, 1, 2, 2, S, 2, 2}, {0, 6, 12}},
      {{1, S, 1, 1, 1, 1, 1, S, 1, 1, 2, 2, 2, 2, 2}, {}},
      {{S, 1, 1, W, 1, 1, 1, S, 1, 1, 2, 2, 2, 2, 2}, {0, 3}},
      {{S, S, 1, 1, 1, S, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {0, 1, 5}},
  };
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.push_back(cell);
  });
  for (const auto& [board, expected] : cases) {
    SpinTo(board);
    RunToState(SlotState::ResultState);
    std::ranges::sort(lit);
    const auto [first, last] = std::ranges::unique(lit);
    lit.erase(first, last);
    EXPECT_EQ(std::exchange(lit, {}), expected);
  }
}

// The vault waits for a pick for as long as it takes; a stop picks for the player. Afterwards the
// win display counts the pays as the machine's settings say, not as the vault's spin did.
TEST_F(Slot18Test, TheVaultWaitsForAPickOrAStopAndLeavesTheWinSettingsAsTheyWere) {
  Enter(18);
  const ResultHitSymbolsAllType hits = m_machine->hitSymbolsAllType;
  const ResultWincoinsType wins = m_machine->winCoinsType;
  ASSERT_NE(hits, ResultHitSymbolsAllType::ALL);

  SpinTo({W, 1, 2, 4, 8, 1, 2, 4, 8, 16, 2, 4, 8, 16, 32}, R"("extras": [4, 500])");
  RunToState(SlotState::ResultState);
  RunFor(60);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  EXPECT_TRUE(IsPlaying("BonusBgmSFX"));

  m_machine->StopSpin(true);
  RunToState(SlotState::IdleState);
  EXPECT_FALSE(IsPlaying("BonusBgmSFX"));
  EXPECT_EQ(m_machine->hitSymbolsAllType, hits);
  EXPECT_EQ(m_machine->winCoinsType, wins);
}

TEST_F(Slot18Test, ThePopupsAreKeptUnderTheGamesIds) {
  Enter(18);
  ExpectPopupsKeptUntilExit(
      {"Slot18FreespinsPopup", "Slot18FreespinsResultPopup", "Slot18JackpotPopup"});
}

// A payload holds one pick a pair, and the vault has three doors.
TEST_F(Slot18Test, PicksAreWholePairsAndNoMoreThanThree) {
  const std::pair<std::vector<int64_t>, int> cases[] = {
      {{}, 0}, {{3}, 0}, {{3, 500}, 1}, {{3, 500, 4}, 1}, {{4, 1, 4, 2, 4, 3, 4, 4}, 3}};
  for (const auto& [payload, picks] : cases) {
    EXPECT_EQ(Slot18::PicksIn(Extras(payload)), picks) << payload.size();
  }
}

// The vault's jackpot popup has only a share, for a player who is not a guest: it closes by its
// timer or by sharing.
TEST_F(Slot18Test, TheJackpotPopupOffersOnlyAShare) {
  Enter(18);
  const auto buttonsAfterItsLock = [this] {
    const auto popup = [] { return PopupManager::Instance().GetPopup<Slot18_JackpotPopup>(); };
    m_machine->StartRoutine(m_machine.As<Slot18>()->OpenJackpotPopup(500));
    EXPECT_TRUE(RunUntil([&] { return bool(popup()); }, 5));
    RunFor(1.2f);
    std::vector<std::string> buttons = ShownButtons(popup()->GetNode());
    popup()->Close();
    EXPECT_TRUE(RunUntil([&] { return !popup(); }, 5));
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsLock(), testing::IsEmpty());
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(buttonsAfterItsLock(), testing::ElementsAre("Share"));
}

// The vault ends with the machine's normal music, in free spins as well.
// The result shows its amount before writing it, so it counts up also after a run that won
// nothing.
TEST_F(Slot18Test, TheResultCountsUpAfterARunThatWonNothing) {
  Enter(18);
  const Ref<AnimatedNumberCount> counter =
      ResultCounterAfterARunThatWonNothing<Slot18_FreeSpinsResultPopup>(
          "Slot18FreespinsResultPopup");
  ASSERT_TRUE(counter);
  EXPECT_TRUE(counter->inRunning());
  EXPECT_NE(counter->text()->GetText(), "500");
  RunFor(1.5f);
  EXPECT_EQ(counter->text()->GetText(), "500");
}

TEST_F(Slot18Test, TheVaultEndsWithTheNormalMusicInFreeSpinsToo) {
  Enter(18, R"("freegame": 1, "freespin": 3, "freeindx": 1)");
  // The run spins by itself; its request waits for the answer below.
  ASSERT_TRUE(RunUntil(
      [this] {
        return m_machine->GetCurrentState() == SlotState::SpinState &&
               !m_model.spinResult.has_value();
      },
      30));
  m_handler.AnswerWaiting(R"("syms": [2048,1,2,4,8,1,2,4,8,16,2,4,8,16,32], "extras": [4, 500],
                             "freegame": 1, "freespin": 3, "freeindx": 2)");
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("BonusBgmSFX"); }, 30));
  RunFor(5);  // The bars take a pick.
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([this] { return !IsPlaying("BonusBgmSFX"); }, 30));
  const Ref<SoundPlayer> music = SoundManager::Instance().GetNode().Find("BGM")->Get<SoundPlayer>();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetClip(), m_machine->normalBGM);
  EXPECT_NE(m_machine->normalBGM, m_machine->freespinBGM);
}

// The start and the spins added play "win" once on their own art, and the run's result nothing;
// the frames of both rest.
TEST_F(Slot18Test, OnlyTheArtOfTheFreeSpinsPlays) {
  Enter(18);
  for (const auto& [isExtra, art] :
       {std::pair{false, "Body/Panel/Free"}, std::pair{true, "Body/Panel/Extra"}}) {
    m_machine->StartRoutine(
        ShowPopup<Slot18_FreespinsPopup>("Slot18FreespinsPopup", isExtra, 30.0f));
    RunFor(0.2);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Slot18_FreespinsPopup>();
    ASSERT_TRUE(popup);
    const auto played = popup->GetNode().Find(art)->Get<Skeleton>()->Current();
    EXPECT_EQ(played ? played->Name() : "", "win") << art;
    EXPECT_FALSE(played && played->loop) << "once; " << art;
    // A close within the first second is refused; this one comes after it.
    RunFor(1);
    popup->Close();
    RunFor(1);
    ASSERT_FALSE(PopupManager::Instance().GetPopup<Slot18_FreespinsPopup>()) << art;
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot18_FreespinsPopup>("Slot18FreespinsPopup", isExtra, 30.0f)),
                testing::Each(""))
        << art;
  }
  for (const Coins coins : {Coins{500}, Coins{50}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot18_FreeSpinsResultPopup>(
                    "Slot18FreespinsResultPopup", coins, Coins{100}, 30.0f)),
                testing::Each(""))
        << coins;
  }
}

}  // namespace
}  // namespace lumora
