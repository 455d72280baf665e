#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot56/slot56_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using testing::ElementsAreArray;

class Slot56Test : public GameTest {
 protected:
  static constexpr int S = 2048;  // Star.
  static constexpr int P = 4096;  // Potion.
  static constexpr int C = 8192;  // Comet.
  static constexpr int W = 128;   // Wild.

  Node& Find(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return *node;
  }
  bool Shows(const std::string& path) const { return Find(path).IsActiveInScene(); }
  std::string TextAt(const std::string& path) const {
    const Ref<Text> text = Find(path).GetInChildren<Text>();
    return text ? text->GetText() : "";
  }
  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }
  // The cameras of the slot scene, so that a shot shows the machine as a player sees it.
  static void Look() {
    Node& main = Node::Create("Main Camera");
    main.SetLocalPosition({0, 0, -10});
    Camera& world = main.Add<Camera>();
    world.layerMask = MaskOf(Layer::Default) | MaskOf(Layer::Reel) | MaskOf(Layer::Paylines);
    world.clear = Camera::Clear::Color;
    Node& over = Node::Create("UI Camera");
    over.SetLocalPosition({0, 0, -10});
    Camera& ui = over.Add<Camera>();
    ui.layerMask = MaskOf(Layer::UI) | MaskOf(Layer::Effect);
    ui.depth = 1;
  }
  // A board of ordinary symbols that pays nothing on its rows.
  static Cells Plain() { return {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4}; }
  // An answer of two comets, on the first and the third reels, with these further members.
  static std::string Comets(const std::string& members) {
    Cells board = Plain();
    board[5] = C;
    board[12] = C;
    return fmt::format(R"("syms": [{}], {})", fmt::join(board, ","), members);
  }
};

// The cells that `extras` name turn into their symbols, all at once; a cell of 0 keeps its own.
TEST_F(Slot56Test, TheWitchTurnsTheCellsThatTheAnswerNames) {
  Look();
  Enter(56);
  Cells extras(22, 0);
  extras[2 + 7] = W;
  extras[2 + 19] = 64;
  SpinTo(Plain(), fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([this] { return Shows("Stage/Board/DarkWall"); }, 20));
  EXPECT_EQ(ShownIds(), Plain());
  RunFor(3.2);  // The witch is there, and the cells have come forward over the dark wall.
  Shot("slot56-witch");
  const Ref<Camera> camera = Camera::Main();
  const SortKey wall = Find("Stage/Board/DarkWall").Get<Sprite>()->KeyFor(camera.Get());
  const auto face = [&](int cell) {
    const Ref<Symbol> symbol =
        m_machine->reelController()->FindSymbol(m_machine->model->board().FromServerIndex(cell));
    return symbol->GetNode().Find("Still/Picture")->Get<Sprite>()->KeyFor(camera.Get());
  };
  EXPECT_GT(face(7), wall);
  EXPECT_GT(face(19), wall);
  EXPECT_LT(face(8), wall);
  EXPECT_LT(face(0), wall);
  RunFor(1.7);  // They change.
  Shot("slot56-witch-changing");
  EXPECT_EQ(CellsIn(SymbolState::ETC_1), (Cells{7, 19}));
  RunToState(SlotState::IdleState);
  Cells expected = Plain();
  expected[7] = W;
  expected[19] = 64;
  EXPECT_THAT(ShownIds(), ElementsAreArray(expected));
  EXPECT_FALSE(Shows("Stage/Board/DarkWall"));

  // Two entries are no spell.
  SpinTo(Plain(), R"("extras": [0, 0])");
  RunFor(1);
  EXPECT_FALSE(Shows("Stage/Board/DarkWall"));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(ShownIds(), Plain());
}

// The dark wall comes and goes at an even pace, and the witch is left where she stands: her own
// animation takes her away as the wall goes.
TEST_F(Slot56Test, TheDarkWallFadesEvenlyAndTheWitchStays) {
  Look();
  Enter(56);
  Cells extras(22, 0);
  extras[2 + 7] = W;
  SpinTo(Plain(), fmt::format(R"("extras": [{}])", fmt::join(extras, ",")));
  ASSERT_TRUE(RunUntil([this] { return Shows("Stage/Board/DarkWall"); }, 20));
  const Ref<Sprite> wall = Find("Stage/Board/DarkWall").Get<Sprite>();
  const double shown = Clock::Time();
  RunFor(0.25);
  EXPECT_NEAR(wall->color.a, 0.7 * (Clock::Time() - shown) / 0.5, 0.03);
  ASSERT_TRUE(RunUntil([this] { return !Shows("Stage/Board/DarkWall"); }, 10));
  const double gone = Clock::Time();
  RunFor(0.25);
  EXPECT_NEAR(wall->color.a, 0.7 * (1 - (Clock::Time() - gone) / 0.5), 0.03);
  EXPECT_TRUE(Find("Front/Witch").IsActiveSelf());
  RunFor(0.5);
  Shot("slot56-witch-gone");
  RunToState(SlotState::IdleState);
}

// Potions turn the start wheel onto the run's 10 spins, the third segment, and the one facing it;
// the multiplier of the answer then shows, and the count of the spins left.
TEST_F(Slot56Test, TheStartWheelStopsOnTheSegmentOfTheRunsSpins) {
  Look();
  Enter(56);
  SpinTo({P, 2, P, 8, P, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4},
         R"("freegame": 1, "freespin": 10, "freeindx": 0, "extras": [2, 2])");
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/Needle"); }, 60));
  RunFor(2.5);
  Shot("slot56-wheel-turning");
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/Failed"); }, 60));
  RunFor(0.8);
  Shot("slot56-wheel-won");
  for (int child = 1; child <= 8; ++child) {
    EXPECT_EQ(Shows(fmt::format("Front/Wheel/Failed/{}", child)), child != 3 && child != 7)
        << child;
  }
  // One whole turn and two segments, clockwise.
  const float rotation = Find("Front/Wheel/Needle").LocalRotation().z;
  EXPECT_NEAR(std::fmod(rotation + 3600, 360.0f), 360 - 90, 0.5f);
  ASSERT_TRUE(RunUntil([this] { return !Shows("Front/Wheel/Start"); }, 20));
  EXPECT_TRUE(Shows("Front/FreeMul/2"));
  EXPECT_FALSE(Shows("Front/FreeMul/1"));
  EXPECT_EQ(TextAt("Front/FreeCount/Count"), "9");
  EXPECT_FALSE(Shows("Front/Wheel/Needle"));
  EXPECT_FLOAT_EQ(Find("Front/Wheel/Needle").LocalRotation().z, 0);
}

// Cells count row by row from the top: reel r holds cells r, r + 5, r + 10 and r + 15. A symbol is
// counted wherever it lands, and lights, with its sound, only where it can still make a trigger.
TEST_F(Slot56Test, StarsPotionsAndCometsLightWhereTheyCanStillCount) {
  Enter(56);
  Cells lit;
  std::vector<std::string> sounds;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_5)) {
      if (std::ranges::count(lit, cell) == 0) lit.push_back(cell);
    }
    for (const char* sound : {"scatter2", "bonus1_3", "bonus5"}) {
      if (IsPlaying(sound)) sounds.emplace_back(sound);
    }
    SoundManager::Instance().StopFxAll();
  });
  // Each symbol on its reel, in the second row.
  const auto board = [](std::initializer_list<std::pair<int, int>> placed) {
    Cells cells = Plain();
    for (const auto& [reel, id] : placed) cells[5 + reel] = id;
    return cells;
  };
  const struct {
    Cells board;
    Cells lit;
    std::vector<std::string> sounds;
  } cases[] = {
      // A star on the first reel counts unlit, so that the third reel's is the second.
      {board({{0, S}, {2, S}, {3, S}}), {7, 8}, {"scatter2", "scatter2"}},
      // The second reel's star always lights; on the fourth a star needs two before it, and the
      // fifth's never lights.
      {board({{1, S}, {3, S}, {4, S}}), {6}, {"scatter2"}},
      {board({{2, S}, {3, S}}), {}, {}},
      {board({{1, S}, {2, S}, {3, S}, {4, S}}), {6, 7, 8}, {"scatter2", "scatter2", "scatter2"}},
      // Potions on the first, third and fifth reels; the fifth's only as the third.
      {board({{0, P}, {2, P}, {4, P}}), {5, 7, 9}, {"bonus1_3", "bonus1_3", "bonus5"}},
      {board({{0, P}, {4, P}}), {5}, {"bonus1_3"}},
      {board({{2, P}, {4, P}}), {}, {}},
      // Comets light on the first three reels, on the fourth after another, and never on the fifth.
      {board({{3, C}, {4, C}}), {}, {}},
      {board({{1, C}, {3, C}, {4, C}}), {6, 8}, {"scatter2", "scatter2"}},
  };
  for (const auto& each : cases) {
    SpinTo(each.board);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(std::exchange(lit, {}), each.lit);
    EXPECT_EQ(std::exchange(sounds, {}), each.sounds);
    RunToState(SlotState::IdleState);
  }
}

// Back in a run without a word on its multiplier, the run's is 1. The run goes on at once: of 8
// spins 3 were played and the fourth is under way, which leaves 4.
TEST_F(Slot56Test, ReentryWithoutEnterExtrasShowsTheMultiplierOne) {
  Enter(56, R"("freegame": 1, "freespin": 8, "freeindx": 3)");
  EXPECT_TRUE(Shows("Front/FreeMul/1"));
  EXPECT_FALSE(Shows("Front/FreeMul/2"));
  EXPECT_EQ(TextAt("Front/FreeCount/Count"), "4");
}

// The enter answer's `extras` name the run's multiplier second.
TEST_F(Slot56Test, ReentryShowsTheMultiplierOfTheEnterExtras) {
  Enter(56, R"("freegame": 1, "freespin": 8, "freeindx": 3, "extras": [2, 3])");
  EXPECT_TRUE(Shows("Front/FreeMul/3"));
  EXPECT_FALSE(Shows("Front/FreeMul/1"));
}

// In a run at ×2, a win is first shown as it was before the multiplier, and then doubled on the
// instant win, which swells under the multiplier's effect. At ×1 the instant win stays away.
TEST_F(Slot56Test, ARunsMultiplierDoublesTheWinThatWasShownFirst) {
  Look();
  Enter(56);
  const Ref<Slot56_InstantWinCoinHUD> display =
      Find("Front/InstantWin").Get<Slot56_InstantWinCoinHUD>();
  const auto shown = [&] {
    return display->m_InstantWinCoinsText->GetNode().IsActiveInScene()
               ? display->m_InstantWinCoinsText->GetNumber()
               : -1;
  };
  constexpr char kRun[] = R"("freegame": 1, "freespin": 10, "freeindx": 2, )";
  constexpr char kPay[] = R"(, "pays": [{"line": 0, "pos": 7, "pay": 200, "ori": 100}])";
  SpinTo(Plain(), std::string(kRun) + R"("extras": [2, 2])" + kPay);
  ASSERT_TRUE(RunUntil([&] { return shown() == 100; }, 20));
  EXPECT_FALSE(Shows("Front/MultiEffect"));
  ASSERT_TRUE(RunUntil([&] { return Shows("Front/MultiEffect"); }, 10));
  EXPECT_EQ(shown(), 200);
  EXPECT_FLOAT_EQ(display->GetNode().LocalScale().x, 1.4f);
  Shot("slot56-multiplied-win");
  ASSERT_TRUE(RunUntil([&] { return !Shows("Front/MultiEffect"); }, 2));
  EXPECT_EQ(shown(), -1);
}

TEST_F(Slot56Test, ARunAtOneShowsItsWinPlainly) {
  Enter(56);
  const Ref<Slot56_InstantWinCoinHUD> display =
      Find("Front/InstantWin").Get<Slot56_InstantWinCoinHUD>();
  SpinTo(Plain(), R"("freegame": 1, "freespin": 10, "freeindx": 2, "extras": [2, 1], )"
                  R"("pays": [{"line": 0, "pos": 7, "pay": 200, "ori": 100}])");
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(RunUntil(
      [&] {
        return Shows("Front/MultiEffect") ||
               display->m_InstantWinCoinsText->GetNode().IsActiveInScene();
      },
      8));
}

// The popups that tell of a wheel and of added spins go by themselves, 2.5 s and 3.5 s after they
// open; the latter's Share only closes it.
TEST_F(Slot56Test, TheWheelAndRetriggerPopupsCloseByThemselves) {
  Enter(56);
  bool closed = false;
  const auto closes = [&closed] {
    return AutoClosePopup::CloseCallback::Unowned(
        [&closed](AutoClosePopup::CloseType) { closed = true; });
  };
  m_machine->StartRoutine(ShowPopupWith<Slot56_WheelBonusFreespinsPopup>(
      "WheelBonusFreespinsPopup",
      [&](Slot56_WheelBonusFreespinsPopup& popup) { popup.Init(10, 2, 30, closes()); }));
  RunFor(2.4);
  EXPECT_FALSE(closed);
  RunFor(0.2);
  EXPECT_TRUE(std::exchange(closed, false));

  m_machine->StartRoutine(ShowPopupWith<Slot56_FreespinsRetriggerPopup>(
      "FreespinsRetriggerPopup",
      [&](Slot56_FreespinsRetriggerPopup& popup) { popup.Init(3, 5, 30, closes()); }));
  RunFor(3.4);
  EXPECT_FALSE(closed);
  RunFor(0.2);
  EXPECT_TRUE(std::exchange(closed, false));

  Ref<Slot56_FreespinsRetriggerPopup> shown;
  m_machine->StartRoutine(ShowPopupWith<Slot56_FreespinsRetriggerPopup>(
      "FreespinsRetriggerPopup", [&](Slot56_FreespinsRetriggerPopup& popup) {
        shown = popup;
        popup.Init(3, 5, 30, closes());
      }));
  RunFor(0.5);
  ASSERT_TRUE(shown);
  const HandlerCall share = Binder::HandlerOf(*shown, "Share");
  ASSERT_TRUE(share);
  share(Argument());
  RunFor(0.1);
  EXPECT_TRUE(closed);
}

// Only the start's intro plays, on its own art ("win", once); the frames of the start and of the
// run's total stay at rest while they are shown.
TEST_F(Slot56Test, OnlyTheStartsIntroPlays) {
  Enter(56);
  m_machine->StartRoutine(ShowPopup<Slot56_FreespinsPopup>("FreespinsPopup", 10, 30.0f));
  RunFor(0.2);
  const auto start = PopupManager::Instance().GetPopup(0);
  ASSERT_TRUE(start);
  const std::shared_ptr<Playback> intro =
      start->GetNode().Find("Body/Intro")->Get<Skeleton>()->Current();
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->Name(), "win");
  EXPECT_FALSE(intro->loop);
  start->Close();
  RunFor(1);

  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot56_FreespinsPopup>("FreespinsPopup", 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot56_FreespinsResultPopup>("FreespinsResultPopup",
                                                                           Coins{1000}, 30.0f)),
              testing::Each(""));
}

// A multiplier that does not agree with the answer's own totals (x3 named, the win doubled) never
// shows a multiplied amount that was not paid: the instant win ends on the win itself.
TEST_F(Slot56Test, TheMultipliedWinShownIsTheWinPaid) {
  Enter(56);
  const Ref<Slot56_InstantWinCoinHUD> display =
      Find("Front/InstantWin").Get<Slot56_InstantWinCoinHUD>();
  SpinTo(Plain(), R"("freegame": 1, "freespin": 10, "freeindx": 2, "extras": [2, 3], )"
                  R"("pays": [{"line": 0, "pos": 7, "pay": 200, "ori": 100}])");
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/MultiEffect"); }, 30));
  EXPECT_EQ(display->m_InstantWinCoinsText->GetNumber(), 200);
}

// Back in a run after a restart no wheel has been seen: two comets that add 5 spins turn the small
// wheel onto its 5, the third segment, rather than look up the run's whole 15.
TEST_F(Slot56Test, AnExtraWheelAfterReentryFindsTheSpinsItAdds) {
  Enter(56, R"("freegame": 1, "freespin": 10, "freeindx": 3, "extras": [2, 2])");
  m_handler.AnswerWaiting(
      Comets(R"("freegame": 1, "freespin": 15, "freeindx": 4, "extras": [2, 2])"));
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/Failed"); }, 60));
  for (int child = 1; child <= 8; ++child) {
    EXPECT_EQ(Shows(fmt::format("Front/Wheel/Failed/{}", child)), child != 3 && child != 7)
        << child;
  }
}

// An extra wheel stands in for the start wheel while it turns; the next run's start wheel is the
// start wheel again, with its own segments.
TEST_F(Slot56Test, TheStartWheelComesBackAfterAnExtraWheel) {
  Enter(56, R"("freegame": 1, "freespin": 10, "freeindx": 3, "extras": [2, 2])");
  m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freespin": 15, "freeindx": 15, )"
                               R"("extras": [2, 2])",
                               fmt::join(Plain(), ",")));
  m_handler.AnswerWaiting(
      Comets(R"("freegame": 1, "freespin": 15, "freeindx": 4, "extras": [2, 2])"));
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/OfTwo"); }, 60));
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot56_FreespinsResultPopup>()); }, 60));
  RunFor(1);
  Popup<Slot56_FreespinsResultPopup>()->Close();
  RunToState(SlotState::IdleState);
  SpinTo({P, 2, P, 8, P, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2, 8, 16, 1, 2, 4},
         R"("freegame": 1, "freespin": 10, "freeindx": 0, "extras": [2, 2])");
  ASSERT_TRUE(RunUntil([this] { return Shows("Front/Wheel/Needle"); }, 60));
  EXPECT_TRUE(Shows("Front/Wheel/Start"));
  EXPECT_FALSE(Shows("Front/Wheel/OfTwo"));
}

// The instant win stays `DURATION` from its latest showing.
TEST_F(Slot56Test, AnotherInstantWinStartsItsTimeAgain) {
  Enter(56);
  const Ref<Slot56_InstantWinCoinHUD> display =
      Find("Front/InstantWin").Get<Slot56_InstantWinCoinHUD>();
  display->ShowInstantWinCoins(500, 0.3f);
  RunFor(1.5);
  display->ShowInstantWinCoins(700, 0.3f);
  RunFor(1.5);
  EXPECT_TRUE(display->m_InstantWinCoinsText->GetNode().IsActiveInScene());
  RunFor(0.7);
  EXPECT_FALSE(display->m_InstantWinCoinsText->GetNode().IsActiveInScene());
}

}  // namespace
}  // namespace lumora
