#include "games/slot82/slot82.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot82/slot82_popups.h"
#include "platform/animation/skeleton.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int kLantern = 512;
constexpr int kWild = 1024;
constexpr int kReels = 5;

int Cell(int reel, int rowFromTop) { return reel + kReels * rowFromTop; }

class Slot82Test : public GameTest {
 protected:
  // Rows from the top; no lantern or wild.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  static Cells Lanterns() {
    return Board({{Cell(0, 0), kLantern}, {Cell(2, 1), kLantern}, {Cell(4, 2), kLantern}});
  }
  static std::string Syms(const Cells& board) {
    return fmt::format(R"("syms": [{}])", fmt::join(board, ","));
  }
  // A free spin of a run of `spins` of which it is the `index`th.
  static std::string FreeSpin(int spins, int index, int64_t multiplier = 0,
                              int64_t retriggers = 0) {
    return fmt::format(R"("freegame": 1, "freespin": {}, "freeindx": {}, "extras": [{}, {}])",
                       spins, index, multiplier, retriggers);
  }

  Slot82& Machine() const { return *m_machine.As<Slot82>(); }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  std::vector<std::string> ChoicesSent() {
    std::vector<std::string> sent = m_handler.TakeLog({"request"});
    std::erase_if(sent,
                  [](const std::string& line) { return !line.starts_with("request choice"); });
    return sent;
  }
  // The spin that leaves a choice on, up to the choice's buttons taking presses.
  void SpinToChoice(const std::string& members = R"("pays": [{"line": -1, "pay": 20, "pos": 1}])") {
    Enter(82);
    SpinTo(Lanterns(), R"("freegame": 2, )" + members);
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_FreespinPopup>()); }, 20));
    RunFor(2);
  }
  // A run spins by itself, and its request waits for an answer.
  void AwaitRequest() {
    ASSERT_TRUE(RunUntil(
        [this] {
          return m_machine->GetCurrentState() == SlotState::SpinState &&
                 !m_model.spinResult.has_value();
        },
        30));
  }
};

// A scatter waits on reels 0 to 2, on reel 3 after one reel sounded one, on reel 4 after two. A
// reel that marks a wild sounds only the wild, and counts no scatter.
TEST_F(Slot82Test, TheLandingCuesGoByTheReelsThatSoundedScatters) {
  Enter(82);
  struct Landing {
    std::vector<int> waiting;
    bool wild = false;
    bool scatter = false;
    bool stop = false;
  };
  std::map<int, Landing> landed;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    landed[reel] = {
        .waiting = CellsIn(SymbolState::ETC_1),
        .wild = IsPlaying("m_WildWaitingSFX"),
        .scatter = IsPlaying("m_ScatterWaitingSFX", 0) || IsPlaying("m_ScatterWaitingSFX", 1),
        .stop = IsPlaying("stopSFX")};
    SoundManager::Instance().StopFxAll();
  });

  // Reel 0 holds a wild and a scatter; reel 3's scatter has no sounded reel before it.
  SpinTo(Board({{Cell(0, 0), kWild}, {Cell(0, 1), kLantern}, {Cell(3, 2), kLantern}}));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(landed[0].wild);
  EXPECT_FALSE(landed[0].scatter);
  EXPECT_THAT(landed[0].waiting, ElementsAre(Cell(0, 0), Cell(0, 1)));
  EXPECT_THAT(landed[3].waiting, Not(Contains(Cell(3, 2))));
  EXPECT_TRUE(landed[3].stop);
  RunToState(SlotState::IdleState);

  // Scatters on reels 1 and 3: the first sounds and lets the second wait.
  landed.clear();
  SpinTo(Board({{Cell(1, 2), kLantern}, {Cell(3, 0), kLantern}}));
  RunToState(SlotState::ResultState);
  EXPECT_TRUE(landed[1].scatter);
  EXPECT_THAT(landed[3].waiting, Contains(Cell(3, 0)));
  EXPECT_TRUE(landed[3].scatter);
  EXPECT_FALSE(landed[3].stop);
}

// Multiplier 1 shows no badge; 77 plays the high sound, any other above 1 the low one.
TEST_F(Slot82Test, TheMultiplierBadgeShowsAboveOne) {
  Enter(82, FreeSpin(5, 1));
  const Ref<Node> badge = m_machine->GetNode().Find("Front/Multiplier");
  ASSERT_TRUE(badge);
  const struct {
    int64_t multiplier;
    const char* sound;  // None: no badge.
    const char* other;
  } cases[] = {{1, nullptr, nullptr},
               {3, "m_LowMultiSFX", "m_HighMultiSFX"},
               {77, "m_HighMultiSFX", "m_LowMultiSFX"},
               {(int64_t{1} << 32) + 3, nullptr, nullptr}};  // Beyond an int: none.
  int index = 2;
  for (const auto& c : cases) {
    AwaitRequest();
    m_handler.AnswerWaiting(Syms(Board()) + ", " + FreeSpin(5, index++, c.multiplier));
    RunToState(SlotState::EndSpinState);
    ASSERT_TRUE(RunUntil([&] { return !badge->IsActiveSelf(); }, 1));
    if (!c.sound) {
      RunToState(SlotState::ResultState);
      EXPECT_FALSE(Machine().isMulti());
      EXPECT_FALSE(badge->IsActiveSelf());
      continue;
    }
    ASSERT_TRUE(RunUntil([&] { return badge->IsActiveSelf(); }, 10)) << c.multiplier;
    EXPECT_TRUE(Machine().isMulti());
    EXPECT_EQ(badge->Get<Skeleton>()->Skin(), std::to_string(c.multiplier));
    EXPECT_TRUE(IsPlaying(c.sound)) << c.multiplier;
    EXPECT_FALSE(IsPlaying(c.other)) << c.multiplier;
  }
}

// A press of the third option sends 3, once: the timer that runs out during the closing sends
// nothing more. The answer is spun as the run's first spin.
TEST_F(Slot82Test, APressSendsItsChoiceOnce) {
  SpinToChoice();
  m_handler.TakeLog();
  const Ref<Slot82_FreespinPopup> choice = Popup<Slot82_FreespinPopup>();
  m_handler.Script(Syms(Board()) + ", " + FreeSpin(5, 1));
  choice->OnPressedButton(2);
  choice->Close();  // As the timer would.
  RunFor(3);
  EXPECT_THAT(ChoicesSent(), ElementsAre("request choice 3"));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(m_model.freeSpinCount.Get(), 1);
}

// Left alone, the choice takes the first option after 30 s, closing as a press does.
TEST_F(Slot82Test, AnUntouchedChoiceSendsOneAfterItsTime) {
  SpinToChoice();
  m_handler.TakeLog();
  m_handler.Script(Syms(Board()) + ", " + FreeSpin(5, 1));
  RunFor(26);
  EXPECT_THAT(ChoicesSent(), IsEmpty());
  RunFor(4);
  EXPECT_THAT(ChoicesSent(), ElementsAre("request choice 1"));
}

// The spin that leaves the choice on is not paid by itself, nor is any spin of the run: the run's
// total, that spin included, is paid once its popup has closed. The answer to the pick is read
// once, so its win counts once.
TEST_F(Slot82Test, TheRunIsPaidOnceWithTheSpinThatBroughtTheChoice) {
  SpinToChoice();
  m_handler.Script(Syms(Board()) + R"(, "pays": [{"line": 0, "pay": 50, "pos": 31}], )" +
                   FreeSpin(2, 1));
  Popup<Slot82_FreespinPopup>()->OnPressedButton(0);
  RunToState(SlotState::SpinState);
  RunToState(SlotState::ResultState);
  RunFor(0.1f);
  EXPECT_EQ(Machine().freespinTotalCoin(), 70u);
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 70u);
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Board()) + R"(, "pays": [{"line": 1, "pay": 30, "pos": 31}], )" +
                          FreeSpin(2, 2));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_ResultPopup>()); }, 20));
  EXPECT_THAT(m_handler.TakeLog({"earn", "failure"}), IsEmpty());
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"earn", "failure"}), ElementsAre("earn 100"));
  EXPECT_EQ(Machine().freespinTotalCoin(), 0u);
}

// Entered again with the choice still open: the machine is idle before the answer comes, so the
// answer is spun, and its win joins what the run had won before the visit.
TEST_F(Slot82Test, AChoiceMadeOnEnteringIsSpunAndCounted) {
  StartEntering(82, R"("freegame": 2, "totwin": 20)");
  m_handler.Script(Syms(Board()) + R"(, "pays": [{"line": 0, "pay": 50, "pos": 31}], )" +
                   FreeSpin(2, 1));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_FreespinPopup>()); }, 20));
  RunFor(2);
  Popup<Slot82_FreespinPopup>()->OnPressedButton(1);
  const bool spun =
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::ResultState; }, 20);
  ASSERT_TRUE(spun) << fmt::format("{}", fmt::join(m_handler.TakeLog(), "\n"));
  RunFor(0.1f);
  EXPECT_EQ(Machine().freespinTotalCoin(), 70u);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), IsEmpty());
}

// A retrigger raises the badge with "in" and its sound, a second one counts on.
TEST_F(Slot82Test, RetriggersRaiseTheBadgeThenCountOn) {
  Enter(82, FreeSpin(4, 1));
  const Ref<Node> badge = m_machine->GetNode().Find("Front/Retrigger");
  ASSERT_TRUE(badge);
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Lanterns()) + ", " + FreeSpin(6, 2, 0, 1));
  ASSERT_TRUE(RunUntil([&] { return badge->IsActiveSelf(); }, 20));
  EXPECT_EQ(badge->Get<Skeleton>()->Current()->Name(), "in");
  EXPECT_TRUE(IsPlaying("m_RetriggerAllSFX"));
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Lanterns()) + ", " + FreeSpin(8, 3, 0, 2));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("m_RetriggerNumSFX"); }, 20));
  EXPECT_EQ(Machine().retriggerNum(), 2);
  EXPECT_EQ(badge->Get<Skeleton>()->Current()->Name(), "count");
  EXPECT_FALSE(IsPlaying("m_RetriggerAllSFX"));
}

// A retrigger count beyond an int is none, in a run and on coming back into one: cut down to an
// int, 2^32 + 1 would read as a first retrigger.
TEST_F(Slot82Test, ARetriggerCountBeyondAnIntIsNone) {
  constexpr int64_t kBeyond = (int64_t{1} << 32) + 1;
  Enter(82,
        fmt::format(R"("freegame": 1, "freespin": 4, "freeindx": 1, "extras": [0, {}])", kBeyond));
  const Ref<Node> badge = m_machine->GetNode().Find("Front/Retrigger");
  ASSERT_TRUE(badge);
  RunFor(3);
  EXPECT_EQ(Machine().retriggerNum(), 0);
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Lanterns()) + ", " + FreeSpin(4, 2, 0, kBeyond));
  AwaitRequest();
  EXPECT_EQ(Machine().retriggerNum(), 0);
  EXPECT_FALSE(Machine().isRetrigger());
  EXPECT_FALSE(badge->IsActiveSelf());
}

// A run that was retriggered along the way still ends: its counter and badge go once its total
// closes.
TEST_F(Slot82Test, ARetriggeredRunEndsWithItsCounterOff) {
  Enter(82, FreeSpin(3, 1));
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Lanterns()) + ", " + FreeSpin(3, 2, 0, 1));
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Board()) + ", " + FreeSpin(3, 3, 0, 1));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_ResultPopup>()); }, 30));
  m_handler.TakeLog();
  Popup<Slot82_ResultPopup>()->Close();
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"counter"}), Contains("counter off"));
  EXPECT_EQ(Machine().retriggerNum(), 0);
  EXPECT_FALSE(m_machine->GetNode().Find("Front/Retrigger")->IsActiveSelf()) << "the badge goes";
}

// A run's win below the total bet offers only collect; Space before the buttons does nothing.
TEST_F(Slot82Test, TheResultPopupOffersCollectBelowTheBet) {
  Enter(82, FreeSpin(2, 1) + R"(, "totwin": 20)");
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Board()) + ", " + FreeSpin(2, 2));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_ResultPopup>()); }, 20));
  const Ref<Slot82_ResultPopup> total = Popup<Slot82_ResultPopup>();
  Press(Key::Space);
  RunFor(0.1f);
  EXPECT_TRUE(Popup<Slot82_ResultPopup>());
  RunFor(2);
  EXPECT_THAT(ShownButtons(total->GetNode()), ElementsAre("Collect"));
}

// A run that won nothing offers collect as well, never OK.
TEST_F(Slot82Test, TheResultPopupOffersCollectForNoWin) {
  Enter(82, FreeSpin(2, 1));
  AwaitRequest();
  m_handler.AnswerWaiting(Syms(Board()) + ", " + FreeSpin(2, 2));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot82_ResultPopup>()); }, 20));
  const Ref<Slot82_ResultPopup> total = Popup<Slot82_ResultPopup>();
  RunFor(2);
  EXPECT_EQ(Machine().freespinTotalCoin(), 0u);
  EXPECT_THAT(ShownButtons(total->GetNode()), ElementsAre("Collect"));
}

}  // namespace
}  // namespace lumora
