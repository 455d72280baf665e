#include "games/slot47/slot47.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot47/slot47_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int F = 4096;  // The firework, the scatter.
constexpr int kTriggeredSpins = 8;

class Slot47Test : public GameTest {
 protected:
  static Ref<Slot47_FreespinChoicePopup> Popup() {
    const auto popup = PopupManager::Instance().GetPopup<Slot47_FreespinChoicePopup>();
    return popup && popup->GetNode().IsActiveInScene() ? popup : nullptr;
  }

  // The spin that starts a run, up to its pick.
  void SpinToChoice() {
    Enter(47);
    SpinTo({F, 1, 2, 4, 8, 1, 2, F, 8, 2, 1, 2, 4, 8, F},
           fmt::format(R"("freegame": 2, "freespin": {})", kTriggeredSpins));
    ASSERT_TRUE(RunUntil([] { return bool(Popup()); }, 20));
    RunFor(0.1);
    m_handler.TakeLog();
  }
  static std::string ChoiceAnswer(int kind, int spins) {
    return fmt::format(R"("syms": [{}], "freegame": 1, "freekind": {}, "freespin": {},
                          "freeindx": 1)",
                       fmt::join(std::vector<int>(15, 1), ","), kind, spins);
  }
  std::vector<std::string> ChoicesSent() { return m_handler.TakeLog({"request"}); }
  bool PlaysKind(int kind) const { return m_model.mode.Get() == fmt::format("freespin-{}", kind); }
};

// Untouched for 30 s, the popup picks the first kind and sends it; a tap first sends the one
// tapped, once, and hides both buttons.
TEST_F(Slot47Test, HalfAMinuteAlonePicksTheFirstKind) {
  SpinToChoice();
  m_handler.Script(ChoiceAnswer(1, kTriggeredSpins));
  RunFor(29.5);
  EXPECT_THAT(ChoicesSent(), IsEmpty());
  ASSERT_TRUE(RunUntil([this] { return PlaysKind(1); }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAre(StartsWith("request choice 1")));
}

TEST_F(Slot47Test, ATapSendsItsKindOnce) {
  SpinToChoice();
  m_handler.Script(ChoiceAnswer(2, kTriggeredSpins));
  RunFor(2);  // Past the opening.
  const Ref<Slot47_FreespinChoicePopup> popup = Popup();
  popup->OnClickChoiceBtn(2);
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Choices/Choice1")->IsActiveInScene());
  EXPECT_FALSE(popup->GetNode().Find("Body/Panel/Choices/Choice2")->IsActiveInScene());
  popup->OnClickChoiceBtn(1);
  ASSERT_TRUE(RunUntil([this] { return PlaysKind(2); }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAre(StartsWith("request choice 2")));
}

// After the pick made for the player the timer runs once more, and then the popup goes for good;
// an answer that comes later still is played, and not dropped.
TEST_F(Slot47Test, AnAnswerAfterThePopupHasGoneIsStillPlayed) {
  SpinToChoice();
  RunFor(30.5);
  EXPECT_THAT(ChoicesSent(), ElementsAre(StartsWith("request choice 1")));
  EXPECT_TRUE(Popup());
  ASSERT_TRUE(RunUntil([] { return !Popup(); }, 32));
  RunFor(5);
  EXPECT_FALSE(PlaysKind(1));
  m_handler.AnswerWaiting(ChoiceAnswer(1, kTriggeredSpins));
  ASSERT_TRUE(RunUntil([this] { return PlaysKind(1); }, 5));
  ASSERT_TRUE(RunUntil([this] { return m_model.freeSpinCount.Get() == 1; }, 20));
  EXPECT_THAT(m_handler.TakeLog({"failure"}), IsEmpty());
}

// An answer without a spin is the failure of the game, which the slot screen reports.
TEST_F(Slot47Test, AnEmptyAnswerTakesTheErrorPath) {
  SpinToChoice();
  m_handler.ScriptEmptyAnswer();
  RunFor(2);
  Popup()->OnClickChoiceBtn(2);
  RunFor(3);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_THAT(log[0], StartsWith("request choice 2"));
  EXPECT_THAT(log[1], StartsWith("failure"));
  EXPECT_FALSE(PlaysKind(2));
}

// Where the pick cannot be shown, the player is told, and nothing is sent or spun; the run waits
// for the next visit.
TEST_F(Slot47Test, APickThatCannotBeShownFailsTheVisit) {
  Enter(47);
  PopupManager::Instance().RemovePopupCache(Slot47::SLOT_FREESPIN_POPUP_ID);
  SpinTo({F, 1, 2, 4, 8, 1, 2, F, 8, 2, 1, 2, 4, 8, F},
         fmt::format(R"("freegame": 2, "freespin": {})", kTriggeredSpins));
  m_handler.TakeLog();
  RunFor(20);
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr(Slot47::SLOT_FREESPIN_POPUP_ID)));
  EXPECT_THAT(m_handler.TakeLog({"failure", "request"}),
              ElementsAre(testing::HasSubstr("could not be shown")));
  EXPECT_FALSE(PlaysKind(1));
  EXPECT_FALSE(PlaysKind(2));
}

// A pick that the player left open is offered again on entering; the spins that its answer brings
// beyond those that the trigger awarded are told as extra, and only those.
TEST_F(Slot47Test, APickLeftOpenIsOfferedAgainOnEntering) {
  Enter(47, fmt::format(R"("freegame": 2, "freespin": {}, "freeindx": 0, "totwin": 0)",
                        kTriggeredSpins));
  ASSERT_TRUE(RunUntil([] { return bool(Popup()); }, 20));
  m_handler.TakeLog();
  m_handler.Script(ChoiceAnswer(1, kTriggeredSpins + 5));
  RunFor(2);
  Popup()->OnClickChoiceBtn(1);
  ASSERT_TRUE(RunUntil([this] { return PlaysKind(1); }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAre(StartsWith("request choice 1")));
  EXPECT_TRUE(RunUntil([this] { return m_model.extraFreeSpins.Get() == 5; }, 10));
}

// A run of the lantern parade entered again plays on its strips; each of its results sets a sticky
// lantern on the middle of every reel that the bottom row of its `extras` names, 2048 and 8192 in
// looks of their own, and the next spin takes them away.
TEST_F(Slot47Test, TheLanternParadeHangsTheLanternsThatItsResultNames) {
  Enter(47, R"("freegame": 1, "freekind": 2, "freespin": 8, "freeindx": 2, "totwin": 0)");
  EXPECT_TRUE(PlaysKind(2));
  const auto heldOn = [this](int reel) {
    return m_machine->reelController()->GetReel(reel).GetSymbol(0, /*includeSticky=*/true).ID();
  };
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], "freegame": 1, "freekind": 2, "freespin": 8,
                                         "freeindx": 3, "extras": [0, 0, 0, 0, 0, 5, 5, 5, 5, 5,
                                                                   0, 2048, 0, 8192, 64])",
                                      fmt::join(std::vector<int>(15, 1), ",")));
  RunToState(SlotState::ResultState);
  RunFor(0.5);  // The lanterns are hung as the result begins, and shown for 2.1 s.
  EXPECT_EQ(heldOn(0), 1);
  EXPECT_EQ(heldOn(1), 16384);
  EXPECT_EQ(heldOn(2), 1);
  EXPECT_EQ(heldOn(3), 32768);
  EXPECT_EQ(heldOn(4), 64);
  RunToState(SlotState::SpinState);  // The run's next spin.
  RunFor(0.1);
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_FALSE(m_machine->reelController()->GetReel(reel).ContainsStickySymbols()) << reel;
  }
}

// The run's music comes with its spins, not with its mode: a run resumed on entering is silent
// until its first spin.
TEST_F(Slot47Test, AResumedRunsMusicStartsWithItsFirstSpin) {
  StartEntering(47, R"("freegame": 1, "freekind": 1, "freespin": 8, "freeindx": 2, "totwin": 0)");
  EXPECT_TRUE(PlaysKind(1));
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
  RunToState(SlotState::SpinState);
  RunFor(0.2);
  EXPECT_TRUE(SoundManager::Instance().HasBGM());
}

// A value that names no symbol of the game hangs nothing on its reel, and the others still hang.
TEST_F(Slot47Test, ALanternThatTheGameDoesNotHaveIsLeftOut) {
  Enter(47, R"("freegame": 1, "freekind": 2, "freespin": 8, "freeindx": 2, "totwin": 0)");
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], "freegame": 1, "freekind": 2, "freespin": 8,
                                         "freeindx": 3, "extras": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                   7, 2048, 1099511629824, 0, -2])",
                                      fmt::join(std::vector<int>(15, 1), ",")));
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  const ReelController& reels = *m_machine->reelController();
  for (const int reel : {0, 2, 3, 4}) EXPECT_FALSE(reels.GetReel(reel).ContainsStickySymbols());
  EXPECT_EQ(reels.GetReel(1).GetSymbol(0, /*includeSticky=*/true).ID(), 16384);
  RunToState(SlotState::SpinState);  // The run's next spin.
}

// A run that goes on but names a kind that the game does not have is not played: the player is
// told, and the game goes no further.
class Slot47ReentryTest : public Slot47Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot47ReentryTest, ARunThatCannotBeResumedFailsTheVisit) {
  StartEntering(47, GetParam());
  RunFor(6);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  EXPECT_THAT(log, testing::Contains(testing::HasSubstr("could not be resumed")));
  EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("request next"))));
  EXPECT_FALSE(PlaysKind(1));
  EXPECT_FALSE(PlaysKind(2));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Slot47ReentryTest,
    testing::Values(R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 0)",
                    R"("freegame": 1, "freekind": 0, "freespin": 8, "freeindx": 3, "totwin": 0)",
                    R"("freegame": 1, "freekind": 3, "freespin": 8, "freeindx": 3, "totwin": 0)"));

// A firework lights as it lands while three can still be had: on the first three reels always, on
// the fourth after one lit before it, on the last after two.
TEST_F(Slot47Test, FireworksLightWhileThreeCanStillLand) {
  Enter(47);
  std::vector<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::APPEAR)) {
      if (std::ranges::find(lit, cell) == lit.end()) lit.push_back(cell);
    }
  });
  const struct {
    Cells board;
    std::vector<int> lit;
  } cases[] = {
      {{F, 1, 2, 4, 8, 1, 2, 4, F, 2, 1, 2, 4, 8, F}, {0, 8, 14}},
      {{1, 1, 2, 4, 8, 1, 2, 4, F, 2, 1, 2, 4, 8, F}, {}},
      {{1, 1, 2, F, F, 1, 2, F, 8, 2, 1, 2, 4, 8, 1}, {7, 3, 4}},
      {{F, 1, 2, 4, F, 1, 2, 4, 8, 2, 1, 2, 4, 8, 1}, {0}},
      {{1, 2, 2, 4, 8, 1, F, 4, 8, 2, 1, 2, F, F, 1}, {6, 12, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    lit.clear();
    SpinTo(c.board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(lit, c.lit);
  }
}

// The answer plays "down" to its end before the popup goes: 0.3 of it, then the 0.7 from there.
TEST_F(Slot47Test, TheAnswerClosesThePopupAsItsDownEnds) {
  SpinToChoice();
  m_handler.Script(ChoiceAnswer(2, kTriggeredSpins));
  RunFor(2);
  const Ref<Slot47_FreespinChoicePopup> popup = Popup();
  const Ref<Skeleton> motion = popup->GetNode().Find("Body")->Get<Skeleton>();
  const float down = motion->LengthOf("down");
  popup->OnClickChoiceBtn(2);
  ASSERT_TRUE(
      RunUntil([&motion] { return motion->Current() && motion->Current()->Name() == "down"; }, 2));
  const double answered = Clock::Time();
  ASSERT_TRUE(RunUntil([] { return !Popup(); }, 3));
  EXPECT_NEAR(Clock::Time() - answered, down, 0.05);
}

// A card under the pointer is nudged where the row has placed it: up 2 over it, down 1 pressed,
// and back as the pointer leaves.
TEST_F(Slot47Test, AHoveredCardIsNudgedInItsPlace) {
  SpinToChoice();
  RunFor(2);
  for (const char* name : {"Choice1", "Choice2"}) {
    SCOPED_TRACE(name);
    Node& card = *Popup()->GetNode().Find(std::string("Body/Panel/Choices/") + name);
    const Vec3 placed = card.LocalPosition();
    Slot47_ButtonOver& over = *card.Get<Slot47_ButtonOver>();
    over.OnPointerEnter({});
    EXPECT_EQ(card.LocalPosition(), placed + Vec3(0, 2, 0));
    over.OnPointerDown({});
    EXPECT_EQ(card.LocalPosition(), placed + Vec3(0, -1, 0));
    over.OnPointerExit({});
    EXPECT_EQ(card.LocalPosition(), placed);
  }
}

// The spins that the pick brought are told without their number.
TEST_F(Slot47Test, TheSpinsAddedAreToldWithoutTheirNumber) {
  SpinToChoice();
  m_handler.Script(ChoiceAnswer(1, kTriggeredSpins + 5));
  RunFor(2);
  Popup()->OnClickChoiceBtn(1);
  Ref<Slot47_FreespinExtraPopup> extra;
  ASSERT_TRUE(RunUntil(
      [&extra] {
        extra = PopupManager::Instance().GetPopup<Slot47_FreespinExtraPopup>();
        return extra && extra->GetNode().IsActiveInScene();
      },
      30));
  RunFor(1);
  std::vector<std::string> texts;
  for (const Ref<Text>& text : extra->GetNode().GetAllInChildren<Text>(Inactive::Include)) {
    if (text->GetNode().IsActiveInScene()) texts.push_back(text->GetText());
  }
  EXPECT_THAT(texts, testing::Contains("EXTRA FREE SPINS"));
  EXPECT_THAT(texts, testing::Not(testing::Contains("5")));
}

// The result has a close button, beside its others, which closes it.
TEST_F(Slot47Test, TheResultsCloseButtonClosesIt) {
  Enter(47);
  RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot47_FreespinResultPopup>(
      Slot47::SLOT_FREESPIN_RESULT_POPUP_ID,
      [](Slot47_FreespinResultPopup& popup) { popup.Init(500, 100, 1, 30); }));
  RunFor(2);
  const auto popup = PopupManager::Instance().GetPopup<Slot47_FreespinResultPopup>();
  ASSERT_TRUE(popup && popup->GetNode().IsActiveInScene());
  const Ref<Node> close = popup->GetNode().Find("Body/Panel/Win/Close");
  ASSERT_TRUE(close && close->IsActiveInScene());
  close->Get<Button>()->Click();
  EXPECT_TRUE(RunUntil([&showing] { return !showing.IsRunning(); }, 2));
}

// The counter shows the spins left, and the titles and the reel lights swap for a run.
TEST_F(Slot47Test, TheCounterShowsTheSpinsLeft) {
  Enter(47);
  auto& counter = *m_machine->GetNode().GetInChildren<Slot47_FreespinCounter>();
  const Node& node = counter.GetNode();
  EXPECT_TRUE(node.Find("NormalTitle")->IsActiveSelf());
  EXPECT_FALSE(node.Find("FreespinTitle")->IsActiveSelf());
  counter.OnFreespinActive(true);
  counter.OnFreespinProgress(3, 10);
  EXPECT_FALSE(node.Find("NormalTitle")->IsActiveSelf());
  EXPECT_TRUE(node.Find("FreespinTitle")->IsActiveSelf());
  EXPECT_TRUE(node.Find("ReelLights")->IsActiveSelf());
  EXPECT_EQ(node.Find("FreespinTitle/SpinsLeft/Heading")->Get<Text>()->GetText(), "7");
  counter.OnFreespinActive(false);
  EXPECT_TRUE(node.Find("NormalTitle")->IsActiveSelf());
  EXPECT_FALSE(node.Find("ReelLights")->IsActiveSelf());
}

// From the total bet on, the buttons come in with the texts, 0.3 of the burst's length in; below
// it, both are there at once.
TEST_F(Slot47Test, TheResultsButtonsComeWithItsTexts) {
  Enter(47);
  for (const int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    m_machine->StartRoutine(ShowPopup<Slot47_FreespinResultPopup>(
        Slot47::SLOT_FREESPIN_RESULT_POPUP_ID, Coins{500}, Coins{100}, kind, 30.0f));
    RunFor(0.1f);
    const auto popup = PopupManager::Instance().GetPopup<Slot47_FreespinResultPopup>();
    ASSERT_TRUE(popup);
    const Node& texts = *popup->GetNode().Find("Body/Panel/Win");
    EXPECT_EQ(texts.IsActiveSelf(), kind == 0);
    EXPECT_EQ(ShownButtons(popup->GetNode()).empty(), kind == 1);
    RunFor(0.3f);
    EXPECT_TRUE(texts.IsActiveSelf());
    EXPECT_THAT(ShownButtons(popup->GetNode()), ElementsAre("Collect"));
    popup->Close();
    RunFor(1);
  }
}

}  // namespace
}  // namespace lumora
