#include "games/slot70/slot70.h"

#include <string>
#include <vector>

#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/net/local_transport.h"
#include "platform/services/facebook.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int G = 2048;  // A gate.
constexpr int S = 4096;  // A scroll.
constexpr int L = 1024;  // The lantern wild.

class Slot70Test : public GameTest {
 protected:
  Slot70Test() { Enter(70); }
  Reel& ReelAt(int reel) const { return m_machine->reelController()->GetReel(reel); }
  Slot70_ReelAccEffect& Anticipation() const {
    return *m_machine->reelController()->GetNode().Get<Slot70_ReelAccEffect>();
  }
  // Runs until that reel, which is turning or about to, has come to rest.
  void LandReel(int reel) {
    ASSERT_TRUE(RunUntil([&] { return ReelAt(reel).isSpin(); }));
    ASSERT_TRUE(RunUntil([&] { return !ReelAt(reel).isSpin(); }));
  }
  // Runs until that reel has landed, before it settles.
  void ReachLanding(int reel) {
    ASSERT_TRUE(
        RunUntil([&] { return ReelAt(reel).spin()->currentState() == SpinState::EndState; }));
  }
  static Ref<Popup> TopPopup() {
    return PopupManager::Instance().Count() > 0 ? PopupManager::Instance().GetPopup(0) : nullptr;
  }
  static std::vector<std::string> UsableButtons() {
    std::vector<std::string> names;
    for (const Ref<Button>& button : TopPopup()->GetNode().GetAllInChildren<Button>()) {
      if (button->IsUsable()) names.push_back(button->GetNode().Name());
    }
    return names;
  }
};

TEST(Slot70Rules, TheTeaserIsTheSecondExtraWhenThereIsOne) {
  const auto signOf = [](std::vector<int64_t> extras) {
    SpinResult result;
    if (!extras.empty()) result.extras = Extras(extras);
    return Slot70::GoodSignOf(result);
  };
  EXPECT_EQ(signOf({}), Slot70::NONE);
  EXPECT_EQ(signOf({8}), Slot70::NONE);
  EXPECT_EQ(signOf({8, 1}), Slot70::NINJA);
  EXPECT_EQ(signOf({8, 2}), Slot70::SAKURA);
  EXPECT_EQ(signOf({8, 3}), 3);
  EXPECT_EQ(signOf({8, (int64_t{7} << 32) | 2}), Slot70::SAKURA) << "the low 32 bits";
}

// Every gate opens onto extras[0], lit for the opening's time; without extras they stay shut.
TEST_F(Slot70Test, TheGatesOpenOntoTheServersSymbol) {
  const std::vector<int> board = {G, 1, 2, 4, 8, 2, G, 4, 8, 16, 1, 2, 4, 8, G};
  SpinTo(board, R"("extras": [64])");
  RunToState(SlotState::ResultState);
  Step(2);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), ElementsAre(0, 6, 14));
  const std::vector<int> ids = ShownIds();
  EXPECT_EQ(ids[0], 64);
  EXPECT_EQ(ids[6], 64);
  EXPECT_EQ(ids[14], 64);
  RunFor(1.05f);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), ElementsAre());
  RunToState(SlotState::IdleState);

  SpinTo(board);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds()[6], G) << "no extras, no opening";
}

// The opened symbol of the jackpot pay's cell on reel 5 carries its jackpot, and its frame shows.
TEST_F(Slot70Test, AJackpotPayFramesItsOpenedSymbolOnTheLastReel) {
  SpinTo({G, 1, 2, 4, G, 2, 4, 8, 16, G, 1, 2, 4, 8, G},
         R"("extras": [256], "pays": [{"line": -1, "pay": 400, "jackpot": 4, "pos": 512}])");
  RunToState(SlotState::ResultState);
  Step(2);
  const Symbol& framed = ReelAt(4).GetSymbol(1);
  EXPECT_EQ(framed.ID(), 256);
  EXPECT_EQ(framed.value(), 4);
  EXPECT_TRUE(framed.GetNode().Find("Jackpot/Major")->IsActiveSelf());
  EXPECT_FALSE(framed.GetNode().Find("Jackpot/Grand")->IsActiveSelf());
  EXPECT_EQ(ReelAt(4).GetSymbol(2).value(), 0) << "the other gate of reel 5";
  EXPECT_EQ(ReelAt(0).GetSymbol(2).value(), 0);
  RunToState(SlotState::IdleState);
}

// The win box counts the spin's line win as every result does; the jackpot's coins are not in it.
TEST_F(Slot70Test, TheWinBoxCountsTheLineWinWithoutTheJackpot) {
  SpinTo({G, 1, 2, 4, G, 2, 4, 8, 16, G, 1, 2, 4, 8, G},
         R"("extras": [256], "pays": [{"line": 0, "pay": 30, "pos": 1},
                                      {"line": -1, "pay": 400, "jackpot": 4, "pos": 512}])");
  m_handler.TakeLog();
  RunToState(SlotState::IdleState);
  const std::vector<std::string> wins = m_handler.TakeLog({"win"});
  ASSERT_FALSE(wins.empty());
  EXPECT_EQ(wins.back(), "win 30");
  EXPECT_THAT(wins, testing::Not(testing::Contains("win 430")));
}

// A teaser holds the reels, also against a forced stop, and keeps the anticipation quiet; another
// value plays none.
TEST_F(Slot70Test, ATeaserPlaysBeforeTheReelsMayStop) {
  SpinTo({S, 1, 2, 4, 8, 2, S, 4, 8, 16, 1, 2, 4, 8, 16}, R"("extras": [1, 1])");
  ASSERT_TRUE(RunUntil([] { return TopPopup() != nullptr; }, 2));
  EXPECT_NE(TopPopup()->GetNode().Find("Ninja"), nullptr);
  EXPECT_TRUE(Anticipation().isAccSkip());
  m_machine->StopSpin(true);
  RunFor(1.5f);
  EXPECT_TRUE(ReelAt(0).isSpin()) << "the stop is ignored";
  EXPECT_TRUE(TopPopup()->GetNode().Find("Ninja")->IsActiveSelf());
  EXPECT_FALSE(TopPopup()->GetNode().Find("Petals")->IsActiveSelf());
  ASSERT_TRUE(RunUntil([] { return TopPopup() == nullptr; }, 2));
  LandReel(1);
  EXPECT_EQ(m_machine->reelController()->GetAdditionalDurationTime(2), 0) << "no anticipation";
  RunToState(SlotState::IdleState);

  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": [1, 3])");
  RunFor(0.5f);
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_FALSE(Anticipation().isAccSkip());
  RunToState(SlotState::IdleState);
}

// Two scrolls on the first reels hold the third back.
TEST_F(Slot70Test, TwoScrollsHoldTheNextReelBack) {
  SpinTo({S, 1, 2, 4, 8, 2, S, 4, 8, 16, 1, 2, 4, 8, 16});
  LandReel(1);
  EXPECT_GT(m_machine->reelController()->GetAdditionalDurationTime(2), 0);
  RunToState(SlotState::IdleState);
}

// With paylines counted, a symbol counts only on a line that began on the first reel with one.
TEST_F(Slot70Test, OnPaylinesTwoSymbolsThatShareNoLineDoNotCount) {
  SlotDataReelAccelerationEffectInfo rule;
  rule.itemList = {{.id = S, .count = 1}};
  rule.enabledColumns = {true, true, true, true, true};
  rule.enabledRows = {true, true, true};
  rule.ignorePaylines = false;
  // The lines are the rows: a scroll at the top of reel 1 and one at the foot of reel 2.
  SpinTo({S, 1, 2, 4, 8, 2, 4, 8, 16, 1, 4, S, 16, 1, 2});
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Anticipation().GetCount(rule, 0), 1);
  EXPECT_EQ(Anticipation().GetCount(rule, 1), 0);
  // On one row they count.
  SpinTo({S, S, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Anticipation().GetCount(rule, 0), 1);
  EXPECT_EQ(Anticipation().GetCount(rule, 1), 1);
  // A reel of no scroll counts its wild once, where the rule says so.
  rule.includeWild = true;
  rule.wildCount = 2;
  SpinTo({1, 2, 2, 4, 8, L, 4, 8, 16, 1, L, 8, 16, 1, 2});
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Anticipation().GetCount(rule, 0), 2);
}

// A reel that lands with a lantern sounds the wild, not the reel stop.
TEST_F(Slot70Test, ALanternLandsWithTheWildSound) {
  SpinTo({1, L, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
  ReachLanding(0);
  Step(1);
  EXPECT_FALSE(IsPlaying("wildSymbol1"));
  ReachLanding(1);
  Step(1);
  EXPECT_TRUE(IsPlaying("wildSymbol1"));
  RunToState(SlotState::IdleState);
}

// The result's buttons by the win and the player, a press that disables them all at once, and a
// close 0.1 s later, with the free-spin music.
TEST_F(Slot70Test, TheResultShowsItsSkinAndButtonsByTheWin) {
  const auto open = [](Coins coins) {
    return ShowPopupWith<Slot70_FreespinsResultPopup>(
        Slot70::kFreespinsResultPopupId,
        [coins](Slot70_FreespinsResultPopup& popup) { popup.Reset(coins, 30); });
  };
  for (const auto& [coins, skin, button] :
       {std::tuple{Coins{0}, "completed", "OK"}, {Coins{900}, "congreturations", "Collect"}}) {
    SCOPED_TRACE(coins);
    const RoutineHandle showing = m_machine->StartRoutine(open(coins));
    Step(2);
    const Ref<Popup> popup = TopPopup();
    EXPECT_TRUE(popup->GetNode().Find(std::string("Body/Panel/Skins/") + skin)->IsActiveSelf());
    RunFor(1.4f);
    EXPECT_THAT(UsableButtons(), ElementsAre()) << "still fading in";
    RunFor(0.5f);
    EXPECT_THAT(UsableButtons(), ElementsAre(button)) << "a guest has no share";
    Click(popup->GetNode().Find(std::string("Body/Panel/Buttons/") + button));
    EXPECT_THAT(UsableButtons(), ElementsAre());
    Step(2);
    EXPECT_TRUE(showing.IsRunning());
    EXPECT_FALSE(SoundManager::Instance().HasBGM()) << "the free-spin music waits for the close";
    RunFor(0.15f);
    EXPECT_FALSE(showing.IsRunning());
    EXPECT_TRUE(SoundManager::Instance().HasBGM()) << "and starts as the popup goes";
  }
}

// A share stops the result's timer: the popup stays until the share has answered, however long
// that takes, and only then closes, as a press does.
TEST_F(Slot70Test, AShareHoldsTheResultUntilItHasAnswered) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  Service<Facebook>().LogIn({}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  ASSERT_TRUE(Service<Facebook>().IsLoggedIn());
  // The share's request is never answered.
  Provide<HttpTransport>(
      std::make_unique<LocalTransport>([](const HttpRequest&) { return HttpResponse{}; }));
  Node::Create("Requests").Add<LMHTTP>().Init("http://localhost/", "1", 0);
  std::vector<AutoClosePopup::CloseType> closes;
  const AutoClosePopup::CloseCallback noted(
      m_machine.Get(), [&](AutoClosePopup::CloseType type) { closes.push_back(type); });
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot70_FreespinsResultPopup>(
      Slot70::kFreespinsResultPopupId,
      [&](Slot70_FreespinsResultPopup& popup) { popup.Reset(900, 3, noted); }));
  RunFor(2);
  ASSERT_THAT(UsableButtons(), ElementsAre("Share", "Collect"));
  Click(TopPopup()->GetNode().Find("Body/Panel/Buttons/Share"));
  RunFor(5);  // Past the timer, with the share still under way.
  EXPECT_TRUE(showing.IsRunning());
  EXPECT_THAT(closes, ElementsAre());
}

// The start popup's timer runs once, from the opening: the button fading in does not restart it.
TEST_F(Slot70Test, TheStartPopupClosesByItsOneTimer) {
  std::vector<AutoClosePopup::CloseType> closes;
  const AutoClosePopup::CloseCallback noted(
      this, [&](AutoClosePopup::CloseType type) { closes.push_back(type); });
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot70_FreespinsPopup>(
      Slot70::kFreespinsPopupId, [noted](Slot70_FreespinsPopup& popup) { popup.Init(3, noted); }));
  RunFor(1.5f);
  EXPECT_THAT(UsableButtons(), ElementsAre("Start"));
  RunFor(1.6f);
  EXPECT_FALSE(showing.IsRunning());
  EXPECT_THAT(closes, ElementsAre(AutoClosePopup::CloseType::AUTO));
}

// Leaving drops the three popups; entering again keeps them ready anew.
TEST_F(Slot70Test, LeavingDropsThePopups) {
  PopupManager& popups = PopupManager::Instance();
  for (const char* id :
       {Slot70::kGoodSignPopupId, Slot70::kFreespinsPopupId, Slot70::kFreespinsResultPopupId}) {
    EXPECT_TRUE(popups.HasCachedPopup(id)) << id;
  }
  m_machine->GetNode().Broadcast("OnSlotMachineExit");
  for (const char* id :
       {Slot70::kGoodSignPopupId, Slot70::kFreespinsPopupId, Slot70::kFreespinsResultPopupId}) {
    EXPECT_FALSE(popups.HasCachedPopup(id)) << id;
  }
}

// The intro plays on a fresh entry only; entered in free games, the reels are there at once at
// their size and the run goes on.
class Slot70EntryTest : public GameTest {
 protected:
  // The background is the skeleton that holds the intro.
  Ref<Skeleton> Background() const {
    for (const Ref<Skeleton>& skeleton : m_machine->GetNode().GetAllInChildren<Skeleton>()) {
      if (skeleton->HasAnimation("intro") && skeleton->HasAnimation("N_idle")) return skeleton;
    }
    return nullptr;
  }
  bool PlaysIntro() const { return Background()->Current()->Name() == "intro"; }
  const Node& Reels() const { return m_machine->reelController()->GetNode(); }
};

TEST_F(Slot70EntryTest, AFreshEntryPlaysTheIntro) {
  StartEntering(70);
  ASSERT_FALSE(HasFatalFailure());
  Step(2);
  ASSERT_TRUE(Background() && Background()->Current());
  EXPECT_TRUE(PlaysIntro());
  EXPECT_FALSE(Reels().IsActiveSelf());
}

TEST_F(Slot70EntryTest, EnteringFreeGamesGoesOnWithoutTheIntro) {
  StartEntering(70, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  ASSERT_FALSE(HasFatalFailure());
  const Vec3 scale = Reels().LocalScale();
  Step(2);
  EXPECT_EQ(m_model.mode.Get(), "freespin");
  ASSERT_TRUE(Background());
  EXPECT_FALSE(Background()->Current() && PlaysIntro());
  EXPECT_TRUE(Reels().IsActiveSelf());
  EXPECT_FLOAT_EQ(Reels().LocalScale().x, scale.x);
  EXPECT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 2));
}

// The template may give "OnStop" to a reel's landing: reels 2 to 4 sound their scroll, no other.
TEST_F(Slot70Test, OnStopSoundsTheScrollOfTheMiddleReels) {
  const HandlerCall onStop = Binder::HandlerOf(*m_machine, "OnStop");
  ASSERT_TRUE(onStop);
  onStop(Argument(0));
  onStop(Argument(4));
  EXPECT_FALSE(IsPlaying("scatterSymbol1"));
  for (int reel = 1; reel <= 3; ++reel) {
    SCOPED_TRACE(reel);
    SoundManager::Instance().StopFX("spin_stop_sound_bonus_symbol");
    onStop(Argument(reel));
    EXPECT_TRUE(IsPlaying("scatterSymbol" + std::to_string(reel)));
  }
}

// The start and the result play "start" and then loop "loop" while they are shown.
TEST_F(Slot70Test, ThePopupsPlayTheirStartAndThenLoop) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopupWith<Slot70_FreespinsPopup>(
                  Slot70::kFreespinsPopupId, [](Slot70_FreespinsPopup& popup) { popup.Init(30); })),
              ElementsAre("start", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopupWith<Slot70_FreespinsResultPopup>(
                  Slot70::kFreespinsResultPopupId,
                  [](Slot70_FreespinsResultPopup& popup) { popup.Reset(900, 30); })),
              ElementsAre("start", "loop"));
}

}  // namespace
}  // namespace lumora
