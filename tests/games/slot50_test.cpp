#include "games/slot50/slot50.h"

#include <fmt/format.h>

#include "app/core/requests/lm_http.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot50/slot50_popups.h"
#include "platform/net/local_transport.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = Slot50::WILD_SYMBOL_INDEX;
constexpr int M = Slot50::SCATTER_SYMBOL_INDEX;

// Cells in the server's order: cell i is on reel i % 5, row i / 5 from the top of four.
const std::vector<int> kPlain = {1, 2, 4,  8,  16, 2, 4,  8,  16, 32,
                                 4, 8, 16, 32, 64, 8, 16, 32, 64, 1};

std::vector<int> With(std::vector<int> cells, std::initializer_list<std::pair<int, int>> changes) {
  for (const auto& [cell, id] : changes) cells[cell] = id;
  return cells;
}

std::string Marks(std::initializer_list<int> cells) {
  std::vector<int> extras(20, 0);
  for (const int cell : cells) extras[cell] = W;
  return fmt::format("[{}]", fmt::join(extras, ","));
}

// Long enough for the reels to wind up and start, which lays the sticky wilds.
constexpr double kWoundUp = 0.5;

// Three of eight free spins played.
constexpr char kRunUnderWay[] = R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)";

class Slot50Test : public GameTest {
 protected:
  Slot50* Game() const { return dynamic_cast<Slot50*>(m_machine.Get()); }
  bool StickyAt(int cell) const {
    return m_machine->reelController()->GetReel(cell % 5).IsStickySymbol(3 - cell / 5);
  }
  // An answer of the run, queued before the machine asks for it.
  void Answer(int spin, const std::vector<int>& board, const std::string& extras) {
    m_handler.plainSpin = JsonObject{{"kind", 50}, {"bet", 10}};
    m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 8, "freeindx": {}, "syms": [{}],
                                    "extras": {})",
                                 spin, fmt::join(board, ","), extras));
  }
};

// A wild that a free spin marks sticks as the next spin starts, once; reel 0 waits the longer
// for it while a marked cell is still free, and the short time otherwise.
TEST_F(Slot50Test, AMarkedWildSticksFromTheNextSpinOn) {
  Answer(4, With(kPlain, {{6, W}}), Marks({6}));
  Answer(5, With(kPlain, {{6, W}, {13, W}}), Marks({6, 13}));  // The same cell, and a new one.
  Enter(50, kRunUnderWay);
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(StickyAt(6));
  EXPECT_TRUE(Game()->IsSticky());
  EXPECT_FLOAT_EQ(m_machine->reelController()->GetReelStopDelay(0), 1.5f);

  RunToState(SlotState::SpinState);
  RunFor(kWoundUp);
  EXPECT_TRUE(StickyAt(6));
  EXPECT_TRUE(Game()->stickyWildIndex()[6]);
  EXPECT_FALSE(StickyAt(13));

  RunToState(SlotState::ResultState);
  EXPECT_TRUE(Game()->IsSticky());
  RunToState(SlotState::SpinState);
  RunFor(kWoundUp);
  EXPECT_TRUE(StickyAt(6));
  EXPECT_TRUE(StickyAt(13));
}

// Without `extras` nothing sticks, and reel 0 waits the short time.
TEST_F(Slot50Test, AFreeSpinWithoutMarksLaysNothing) {
  m_handler.plainSpin = JsonObject{{"kind", 50}, {"bet", 10}};
  m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 8, "freeindx": 4, "syms": [{}])",
                               fmt::join(With(kPlain, {{6, W}}), ",")));
  Enter(50, kRunUnderWay);
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Game()->IsSticky());
  EXPECT_FLOAT_EQ(m_machine->reelController()->GetReelStopDelay(0), 0.5f);
  RunToState(SlotState::SpinState);
  RunFor(kWoundUp);
  EXPECT_FALSE(StickyAt(6));
}

// Coming back into the run lays the wilds that the enter answer marks, at once.
TEST_F(Slot50Test, ReentryLaysTheMarkedWilds) {
  Enter(50, fmt::format(R"({}, "extras": {})", kRunUnderWay, Marks({0, 13})));
  EXPECT_TRUE(StickyAt(0));
  EXPECT_TRUE(StickyAt(13));
  EXPECT_FALSE(StickyAt(6));
  EXPECT_TRUE(Game()->stickyWildIndex()[13]);
}

// Moons count on the first reel, and on the third and the fifth while the one before showed one.
TEST_F(Slot50Test, MoonsLightInAChainOverTheFirstThirdAndFifthReels) {
  Enter(50);
  std::vector<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reelIndex, Reel&) {
    for (const int cell : CellsIn(SymbolState::ETC_1)) {
      if (cell % 5 == reelIndex) lit.push_back(cell);
    }
  });
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{M, 1, M, 2, M}, {0, 2, 4}},
      {{M, 1, 2, 4, M}, {0}},  // None on the third: the fifth is not looked at.
      {{1, 2, M, 4, M}, {}},
      {{M, M, 2, M, 4}, {0}},  // The second and fourth never count.
  };
  for (const auto& [topRow, expected] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), kPlain.begin() + 5, kPlain.end());
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(lit, {}), expected) << testing::PrintToString(topRow);
  }
}

// The three spin sounds take turns, and a new visit starts again from the first.
TEST_F(Slot50Test, TheSpinSoundsTakeTurns) {
  Enter(50);
  std::vector<int> order;
  for (int spin = 0; spin < 4; ++spin) {
    order.push_back(Game()->spinSoundIndex());
    SpinTo(kPlain);
    RunToState(SlotState::IdleState);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

// The end's buttons fade in at 0.3 s, those of the win live at once and its own X, and Space, at
// 0.6 s. Space shares, which closes the popup once, and its timer closes nothing later.
TEST_F(Slot50Test, TheEndPopupsWinButtonsComeAliveBeforeItsOwn) {
  Enter(50);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  m_model.isFreeSpinStart.Set(false);
  m_model.totalFreespinWinCoin.Set(500);
  m_model.totalBet.Set(100);
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot50_FreespinsPopup>(
      "FreespinsPopup",
      [&](Slot50_FreespinsPopup& popup) { popup.Init(m_model, 0, 30.0f, counted); }));
  const auto usable = [] {
    std::vector<std::string> names;
    Popup& top = *PopupManager::Instance().GetPopup(0);
    for (const Ref<Button>& button : top.GetNode().GetAllInChildren<Button>()) {
      if (button->IsUsable()) names.push_back(button->GetNode().Name());
    }
    return names;
  };
  RunFor(0.2);
  EXPECT_THAT(usable(), testing::ElementsAre());
  RunFor(0.15);
  EXPECT_THAT(usable(), testing::ElementsAre("Share", "Collect"));
  RunFor(0.3);
  EXPECT_THAT(usable(), testing::ElementsAre("Share", "Collect", "End"));
  const Ref<Node> collect =
      PopupManager::Instance().GetPopup(0)->GetNode().Find("Body/Panel/Buttons/Collect");
  EXPECT_FLOAT_EQ(collect->Get<CanvasGroup>()->Alpha(), 1);  // Faded in over 0.3 s.
  Press(Key::Space);
  RunFor(0.2);
  EXPECT_FALSE(showing.IsRunning());
  EXPECT_EQ(closes, 1);
  RunFor(31);
  EXPECT_EQ(closes, 1);
}

// In the run a free spin that pays nothing leaves the box on the run's total, without counting it
// again; a spin that pays counts it on to the new total.
TEST_F(Slot50Test, AFreeSpinThatPaysNothingLeavesTheBox) {
  m_handler.plainSpin = JsonObject{{"kind", 50}, {"bet", 10}};
  m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 8, "freeindx": 4, "totwin": 250,
                                  "syms": [{}])",
                               fmt::join(kPlain, ",")));
  m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 8, "freeindx": 5, "totwin": 270,
                                  "syms": [{}], "pays": [{{"line": 1, "pos": 224, "pay": 20}}])",
                               fmt::join(kPlain, ",")));
  Enter(50, kRunUnderWay);
  m_handler.TakeLog();
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"win"}), testing::ElementsAre());
  RunToState(SlotState::SpinState);
  RunToState(SlotState::EndResultState);
  EXPECT_THAT(m_handler.TakeLog({"win"}), testing::ElementsAre("win 270"));
}

// A run whose last spin was a big win stops replaying that spin's pays as it ends: the board that
// comes back lights none of them.
TEST_F(Slot50Test, TheEndOfARunStopsTheReplayOfItsLastPays) {
  m_handler.plainSpin = JsonObject{{"kind", 50}, {"bet", 10}};
  m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 5, "freeindx": 4, "totwin": 250,
                                  "syms": [{}])",
                               fmt::join(kPlain, ",")));
  m_handler.Script(fmt::format(R"("freegame": 1, "freespin": 5, "freeindx": 5, "totwin": 5250,
                                  "syms": [{}], "pays": [{{"line": 1, "pos": 224, "pay": 5000}}])",
                               fmt::join(kPlain, ",")));
  Enter(50, R"("freegame": 1, "freespin": 5, "freeindx": 3, "totwin": 250)");
  const auto endPopup = [] {
    const Ref<Slot50_FreespinsPopup> popup =
        PopupManager::Instance().GetPopup<Slot50_FreespinsPopup>();
    return popup && popup->popupType() == 1;
  };
  ASSERT_TRUE(RunUntil(endPopup, 60));
  RunFor(1);
  ASSERT_FALSE(CellsIn(SymbolState::HIT).empty()) << "the big win's pays are replayed meanwhile";
  PopupManager::Instance().GetPopup<Slot50_FreespinsPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return !endPopup(); }, 5));
  RunFor(0.1);  // The sticky wilds go, a frame.
  int litFrames = 0;
  for (int frame = 0; frame < 180; ++frame) {
    RunFor(1.0 / 60);
    if (!CellsIn(SymbolState::HIT).empty()) ++litFrames;
  }
  EXPECT_EQ(litFrames, 0);
}

// A share closes the end popup a tenth of a second after the press, as its other buttons do, also
// while the share is still under way; nothing closes it again later.
TEST_F(Slot50Test, TheEndPopupClosesATenthOfASecondAfterASharePress) {
  Enter(50);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  Service<Facebook>().LogIn({}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  // The share's request is never answered.
  Provide<HttpTransport>(
      std::make_unique<LocalTransport>([](const HttpRequest&) { return HttpResponse{}; }));
  Node::Create("Requests").Add<LMHTTP>().Init("http://localhost/", "1", 0);
  m_model.isFreeSpinStart.Set(false);
  m_model.totalFreespinWinCoin.Set(500);
  m_model.totalBet.Set(100);
  int closes = 0;
  const AutoClosePopup::CloseCallback counted(this, [&](AutoClosePopup::CloseType) { ++closes; });
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopupWith<Slot50_FreespinsPopup>(
      "FreespinsPopup",
      [&](Slot50_FreespinsPopup& popup) { popup.Init(m_model, 0, 30.0f, counted); }));
  RunFor(0.7);
  Press(Key::Space);
  RunFor(0.05);
  EXPECT_TRUE(showing.IsRunning());
  RunFor(0.1);
  EXPECT_FALSE(showing.IsRunning());
  EXPECT_EQ(closes, 1);
  RunFor(31);
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace lumora
