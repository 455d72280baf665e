#include "games/slot89/slot89.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot89/slot89_parts.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/live_objects.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using FeatureInfo = Slot89::FeatureInfo;
using WildTriggerInfo = Slot89::WildTriggerInfo;
using Direction = Slot89::WildTriggerDirection;
using JackpotType = Slot89::JackpotType;

constexpr int W = Slot89::SYMBOL_WILD_ID;

Extras ExtrasOf(std::vector<int64_t> values) { return Extras(values); }

std::vector<int64_t> Golden(const std::vector<int>& cells, int size) {
  std::vector<int64_t> values(size, 0);
  for (const int cell : cells) values[cell] = 1;
  return values;
}

// By reel, each from the top.
SharedList<SharedList<int>> Columns(const std::vector<std::vector<int>>& reels) {
  std::vector<SharedList<int>> columns;
  for (const std::vector<int>& reel : reels) columns.emplace_back(reel);
  return columns;
}

// ---- The extras

// The mask stands at 15 only in the layout of 16 values; in that of 34, 15 is the first cell's
// coins and no spread is read from it.
TEST(Slot89FeatureTest, TheMaskIsReadOnlyInTheShortLayout) {
  std::vector<int64_t> shortList = Golden({2}, 16);
  shortList[15] = (1 << 5) | (1 << 14);
  const FeatureInfo spread{ExtrasOf(shortList)};
  EXPECT_TRUE(spread.hasWildExtends);
  ASSERT_EQ(spread.wildPosList.size(), 15U);
  EXPECT_EQ(spread.wildPosList[5], 1);
  EXPECT_EQ(spread.wildPosList[14], 1);
  EXPECT_EQ(spread.wildPosList[4], 0);
  EXPECT_THAT(spread.coinArr, IsEmpty());
  EXPECT_EQ(spread.GetCoinValueInExtra(0, 0), 0);  // No coins in this layout: read as 0.

  std::vector<int64_t> longList = Golden({2}, 34);
  longList[15] = 700;  // The first cell's coins.
  longList[29] = 900;  // The last cell's.
  longList[31] = 2;    // MAJOR won.
  const FeatureInfo coins{ExtrasOf(longList)};
  EXPECT_FALSE(coins.hasWildExtends);
  EXPECT_THAT(coins.wildPosList, IsEmpty());
  EXPECT_EQ(coins.GetCoinValueInExtra(0, 0), 700);
  EXPECT_EQ(coins.GetCoinValueInExtra(4, 2), 900);
  EXPECT_THAT(coins.jackpotArr, ElementsAre(0, 2, 0, 0));
  EXPECT_TRUE(coins.IsGolden(2, 0));
  EXPECT_FALSE(coins.IsGolden(2, 1));

  const FeatureInfo none{Extras()};
  EXPECT_FALSE(none.hasWildExtends);
  EXPECT_EQ(none.GetGoldenValueInExtra(1, 1), 0);
  EXPECT_EQ(FeatureInfo{ExtrasOf({})}.GetGoldenValueInExtra(0, 0), 0);
}

// ---- The wild spread

// Every target finds a wild of the board as its source, searched by its reel's order; a wild
// serves two targets at most, never itself, and never from the first reel.
TEST(Slot89WildSpreadTest, SourcesAreFoundByTheReelsOrderAndServeTwoTargetsAtMost) {
  const auto mask = [](std::vector<int> cells) {
    std::vector<int> list(15, 0);
    for (const int cell : cells) list[cell] = 1;
    return list;
  };
  const auto plain = std::vector<int>{1, 2, 4};
  // One wild, on reel 2's middle row.
  const auto oneWild = Columns({plain, plain, {1, W, 4}, plain, plain});
  const struct {
    const char* name;
    std::vector<int> targets;
    SharedList<SharedList<int>> board;
    bool fromLeft;
    std::vector<Direction> flights;
  } cases[] = {
      {"one wild, two targets", mask({0, 4}), oneWild, true, {{{2, 1}, {0, 0}}, {{2, 1}, {4, 0}}}},
      {"a third target is left alone",
       mask({0, 4, 10}),
       oneWild,
       true,
       {{{2, 1}, {0, 0}}, {{2, 1}, {0, 2}}}},
      {"from the right the right ones come first",
       mask({0, 4, 10}),
       oneWild,
       false,
       {{{2, 1}, {4, 0}}, {{2, 1}, {0, 2}}}},
      {"the first reel's wild serves none",
       mask({3}),
       Columns({{W, 2, 4}, plain, plain, plain, plain}),
       true,
       {}},
      {"a target without a wild anywhere",
       mask({7}),
       Columns({plain, plain, plain, plain, plain}),
       true,
       {}},
      // The target's own wild is passed over; the next one serves.
      {"never its own source",
       mask({7}),
       Columns({plain, {1, W, 4}, {1, W, 4}, plain, plain}),
       true,
       {{{1, 1}, {2, 1}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildTriggerInfo(c.targets, c.board, c.fromLeft).directionList(), c.flights) << c.name;
  }
  EXPECT_THAT(WildTriggerInfo::GetColumnOrder(4), ElementsAre(3, 2, 1, 4));
  EXPECT_THAT(WildTriggerInfo::GetColumnOrder(0), ElementsAre(1, 2, 3, 4));
}

// ---- The pot rows and the small parts

// A row empties at the end of a result once it holds as many as its pots or more: four jars in a
// row of three would otherwise keep it full until the bonus ends.
class Slot89PartsTest : public FrameworkTest {};

TEST_F(Slot89PartsTest, AFullOrOverfullRowEmptiesAndAShortOneKeepsItsPots) {
  Node& display = Node::Create("Jackpots");
  const Ref<Slot89_JackpotHUD> hud = display.Add<Slot89_JackpotHUD>();
  for (const int count : {2, 3, 4}) {
    hud->_items.clear();
    Node& row = Node::Create("Pots", display);
    const Ref<Slot89_Jackpotitem> pots = row.Add<Slot89_Jackpotitem>();
    for (int i = 0; i < 3; ++i) pots->_activePots.push_back(Ref<Node>(&Node::Create("Pot", row)));
    hud->_items.push_back(pots);
    hud->SetBonusTrigger(true);
    for (int i = 0; i < count; ++i) hud->UpdateItemCount(0);
    hud->CheckFullCount();
    EXPECT_EQ(hud->GetCurrentCountInPot(0), count < 3 ? count : 0) << count;
  }
  hud->UpdateItemCount(7);  // No such row: nothing.
  EXPECT_EQ(hud->GetNextPotPosition(-1), Vec3{});
}

// The bend of a flight by its curve value: the least values bend least, 0 the most.
TEST(Slot89MoverTest, ABendGrowsAsTheCurveValueNearsZero) {
  const Slot89_CurveMotion mover;
  const std::pair<float, float> cases[] = {{0, 20}, {1, 10}, {2, 0}, {-1, -10}, {-2, 0}};
  for (const auto& [curve, bend] : cases) {
    EXPECT_FLOAT_EQ(mover.BendOf(curve), bend) << curve;
  }
}

TEST(Slot89PopupTest, TheStartPopupsPictureFollowsTheCount) {
  const std::pair<int, int> cases[] = {{10, 1}, {12, 1}, {20, 2}, {8, 0}, {15, 0}};
  for (const auto& [count, index] : cases) {
    EXPECT_EQ(Slot89_StartPopup::GetIndexByCount(count), index) << count;
  }
}

// The picture digits keep the point, and show B as B.
TEST_F(Slot89PartsTest, UnitAmountsKeepTheirPointAndLetter) {
  Node& node = Node::Create("Amount");
  node.Add<Text>();
  const Ref<Slot89_SpriteNumberCount> count = node.Add<Slot89_SpriteNumberCount>();
  count->numberFormat = AnimatedNumber::NumberFormat::UNIT;
  count->SetNumber(1'500'000, false);
  EXPECT_EQ(count->GetEmojiString(), SpriteDigitTags("1.5M", kPictureDigits));
  EXPECT_NE(count->GetEmojiString().find(SpriteDigitTags(".", kPictureDigits)), std::string::npos);
  count->SetNumber(2'000'000'000, false);
  EXPECT_EQ(count->GetEmojiString(), SpriteDigitTags("2B", kPictureDigits));
}

// The picture digits draw no thousands separators: a comma amount is its digits alone.
TEST_F(Slot89PartsTest, SeparatorsAreNotDrawn) {
  Node& node = Node::Create("Amount");
  node.Add<Text>();
  const Ref<Slot89_SpriteNumberCount> count = node.Add<Slot89_SpriteNumberCount>();
  count->numberFormat = AnimatedNumber::NumberFormat::COMMA;
  count->SetNumber(1'234'567, false);
  EXPECT_EQ(count->GetEmojiString(), SpriteDigitTags("1234567", kPictureDigits));
  EXPECT_EQ(count->GetEmoji(','), "");
  EXPECT_EQ(count->GetEmoji('7'), "<sprite=7>");
}

// ---- The machine

class Slot89Test : public GameTest {
 protected:
  void SetUp() override {
    Enter(89, R"("progn": 4, "progs": [5000, 1000, 300, 100])");
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }
  Slot89& Machine() const { return *m_machine.As<Slot89>(); }
  Symbol& At(int cell) const {
    return m_machine->reelController()->GetReel(cell % 5).GetSymbol(2 - cell / 5);
  }
  static Cells Plain() { return {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}; }
  static std::string ExtrasOf(const std::vector<int64_t>& values) {
    return fmt::format(R"("extras": [{}])", fmt::join(values, ","));
  }
};

// A cell's golden value is read from the top row down, on the strip and on the symbol alike.
TEST_F(Slot89Test, SymbolsOnGoldenCellsWearGoldRowsFromTheTop) {
  SpinTo(Plain(), ExtrasOf(Golden({1, 7, 13}, 16)));
  RunToState(SlotState::IdleState);
  for (int cell = 0; cell < 15; ++cell) {
    const bool golden = cell == 1 || cell == 7 || cell == 13;
    EXPECT_EQ(At(cell).value() > 0, golden) << cell;
    const Ref<Slot89_BrisdelSkin> skin = At(cell).GetNode().Get<Slot89_BrisdelSkin>();
    ASSERT_TRUE(skin) << cell;
    EXPECT_EQ(std::string(skin->skin()), golden ? "gold" : "nomal") << cell;
  }
}

// The bee turns the marked cell it can serve; a marked cell that no wild serves keeps its symbol.
TEST_F(Slot89Test, TheSpreadTurnsServedTargetsWildAndLeavesTheOthers) {
  Cells board = Plain();
  board[7] = W;                                   // Reel 2, middle row.
  std::vector<int64_t> extras = Golden({5}, 16);  // The first target is golden.
  extras[15] = (1 << 5) | (1 << 9) | (1 << 3);    // Three targets for one wild.
  SpinTo(board, ExtrasOf(extras));
  RunToState(SlotState::IdleState);
  ASSERT_TRUE(Machine().wildInfo());
  EXPECT_EQ(Machine().wildInfo()->directionList().size(), 2U);
  const Cells shown = ShownIds();
  const int turned = (shown[5] == W) + (shown[9] == W) + (shown[3] == W);
  EXPECT_EQ(turned, 2);
  if (shown[5] == W) EXPECT_GT(At(5).value(), 0);  // The new wild takes its cell's gold.
}

// Movers come only from a template that carries one; any other is reported and gives none, and
// leaves nothing behind in the scene.
TEST_F(Slot89Test, MoversOfATemplateThatCannotBeMadeAreNone) {
  const std::string bundle = m_model.assetBundleName;
  EXPECT_FALSE(Slot89::MakeMovers(bundle, "NoSuchTemplate", 3));
  EXPECT_FALSE(Slot89::MakeMovers(bundle, Slot89::POPUP_JACKPOT, 3));
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("NoSuchTemplate"),
                                        testing::HasSubstr(Slot89::POPUP_JACKPOT)));
  // Once the bundle has read the template.
  const int64_t objects = LiveObjectCount();
  EXPECT_FALSE(Slot89::MakeMovers(bundle, Slot89::POPUP_JACKPOT, 3));
  EXPECT_EQ(TakeFaults().size(), 1u);
  EXPECT_EQ(LiveObjectCount(), objects);
  std::optional<ObjectPool<Slot89_CurveMotion>> movers =
      Slot89::MakeMovers(bundle, Slot89::MOVE_WILD, 1);
  ASSERT_TRUE(movers);
  EXPECT_TRUE(movers->Get());
  EXPECT_TRUE(movers->Get());  // Grown by one.
}

// The first jackpot marked 2 is the one won; without the long layout there is none.
TEST_F(Slot89Test, TheJackpotWonIsTheFirstMarkOfTwo) {
  std::vector<int64_t> extras = Golden({}, 34);
  extras[30] = 0;
  extras[31] = 2;
  extras[32] = 2;
  SpinTo(Plain(), ExtrasOf(extras) + R"(, "pays": [{"line": -3, "pay": 1000}])");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().GetJackpotTypeInExtra(), JackpotType::major);
  EXPECT_EQ(Machine().GetJackpotCoin(), 1000U);
}

// The start and result popups open and close by their animators' bools, and go one second (start)
// or two (result) after the bool falls.
TEST_F(Slot89Test, PopupsOpenAndCloseByTheirAnimatorsBool) {
  const auto check = [&]<class T>(const char* name, const char* flag, float closing, auto init) {
    Ref<T> popup;
    m_machine->StartRoutine(ShowNewPopupWith<T>(Machine(), name, [&](T& shown) {
      popup = shown;
      init(shown);
    }));
    RunFor(2.5);
    ASSERT_TRUE(popup) << name;
    const Ref<Animator> animator = popup->GetNode().template Get<Animator>();
    ASSERT_TRUE(animator) << name;
    EXPECT_TRUE(animator->GetBool(flag)) << name;
    popup->Close();
    RunFor(0.1);
    EXPECT_FALSE(animator->GetBool(flag)) << name;
    RunFor(closing - 0.3f);
    EXPECT_TRUE(PopupManager::Instance().GetPopup<T>()) << name;
    RunFor(0.4);
    EXPECT_FALSE(PopupManager::Instance().GetPopup<T>()) << name;
  };
  check.operator()<Slot89_FreespinStartPopup>(Slot89::POPUP_FREE_START, "isOpen", 1,
                                              [](auto& popup) { popup.Init(10, 30); });
  check.operator()<Slot89_RespinStartPopup>(Slot89::POPUP_RESPIN_START, "isOpen", 1,
                                            [](auto& popup) { popup.Init(20, 30); });
  check.operator()<Slot89_FreespinEndPopup>(Slot89::POPUP_FREE_END, "IsOpen", 2, [](auto& popup) {
    popup.Init(Coins{500}, Coins{100}, 30);
  });
}

// The start, respin and result popups leave their frame at rest: only their animators move them.
TEST_F(Slot89Test, TheRunPopupsFramesStayAtRest) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot89_FreespinStartPopup>(
                  Machine(), Slot89::POPUP_FREE_START, 10, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopup<Slot89_RespinStartPopup>(
                  Machine(), Slot89::POPUP_RESPIN_START, 20, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot89_FreespinEndPopup>(
                  Machine(), Slot89::POPUP_FREE_END,
                  [](Slot89_FreespinEndPopup& popup) { popup.Init(Coins{500}, Coins{100}, 30); })),
              testing::Each(""));
}

// The jackpot popup tells its tier by the skin of its art alone.
TEST_F(Slot89Test, TheJackpotPopupWearsTheSkinOfItsTier) {
  Ref<Slot89_JackpotPopup> popup;
  m_machine->StartRoutine(ShowNewPopupWith<Slot89_JackpotPopup>(
      Machine(), Slot89::POPUP_JACKPOT, [&](Slot89_JackpotPopup& shown) {
        popup = shown;
        shown.Init(static_cast<int>(JackpotType::minor), Coins{1000}, 30);
      }));
  RunFor(0.5);
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->_skel);
  EXPECT_EQ(popup->_skel->Skin(), "minor");
  for (const char* skin : {"grand", "major", "minor", "mini", "default"}) {
    const Ref<Node> shown = popup->GetNode().Find(fmt::format("Body/Panel/Skins/{}", skin));
    ASSERT_TRUE(shown) << skin;
    EXPECT_EQ(shown->IsActiveInScene(), std::string_view(skin) == "minor") << skin;
  }
}

// The jackpot popup shows share and collect as it opens, and takes their presses from 2 s on,
// as its open loop begins. Its close waits for the loop to come round, and it goes 2 s after it.
TEST_F(Slot89Test, TheJackpotPopupsButtonsShowAtOnceAndWakeAtTwoSeconds) {
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  Ref<Slot89_JackpotPopup> popup;
  m_machine->StartRoutine(ShowNewPopupWith<Slot89_JackpotPopup>(
      Machine(), Slot89::POPUP_JACKPOT, [&](Slot89_JackpotPopup& shown) {
        popup = shown;
        shown.Init(static_cast<int>(JackpotType::grand), Coins{1'234'567}, 30);
      }));
  ASSERT_TRUE(RunUntil([&] { return bool(popup); }, 2));
  RunFor(0.1);
  const Node& node = popup->GetNode();
  EXPECT_THAT(ShownButtons(node), testing::ElementsAre("Share", "Collect"));
  EXPECT_FALSE(IsButtonUsable(node, "Share"));
  EXPECT_FALSE(IsButtonUsable(node, "Collect"));
  EXPECT_NE(popup->_skel->Current()->Name(), "Open");
  RunFor(2);
  EXPECT_THAT(ShownButtons(node), testing::ElementsAre("Share", "Collect"));
  EXPECT_TRUE(IsButtonUsable(node, "Share"));
  EXPECT_TRUE(IsButtonUsable(node, "Collect"));
  ASSERT_EQ(popup->_skel->Current()->Name(), "Open");
  RunFor(0.25);  // A quarter into the loop.
  popup->Close();
  RunFor(0.1);
  EXPECT_EQ(popup->_skel->Current()->Name(), "Open");
  RunFor(0.8);
  EXPECT_EQ(popup->_skel->Current()->Name(), "Toclose");
  RunFor(1.0);
  EXPECT_TRUE(PopupManager::Instance().GetPopup<Slot89_JackpotPopup>());
  RunFor(0.2);
  EXPECT_FALSE(PopupManager::Instance().GetPopup<Slot89_JackpotPopup>());
}

// The start and the result of a run fade the music out over half a second as they open.
TEST_F(Slot89Test, TheRunsPopupsFadeTheMusicOverHalfASecond) {
  SoundManager& sound = SoundManager::Instance();
  const auto fadesForHalfASecond = [&]<class T>(const char* name) {
    ASSERT_TRUE(RunUntil([] { return bool(PopupManager::Instance().GetPopup<T>()); }, 30)) << name;
    RunFor(0.35f);
    EXPECT_TRUE(sound.HasBGM()) << name;  // Still fading.
    RunFor(0.3f);
    EXPECT_FALSE(sound.HasBGM()) << name;
  };
  RunFor(3.5f);  // The normal music comes after the intro.
  ASSERT_TRUE(sound.HasBGM());
  Cells board = Plain();
  board[0] = board[7] = board[14] = Slot89::SYMBOL_SCATTER_ID;
  SpinTo(board, R"("freegame": 1, "freespin": 1, "freeindx": 0, "freekind": 1)");
  m_handler.Script(R"("syms": [1,2,4,8,16, 2,4,8,16,1, 4,8,16,1,2], "freegame": 1, "freespin": 1,
                      "freeindx": 1, "freekind": 1, "totwin": 0)");
  fadesForHalfASecond.operator()<Slot89_FreespinStartPopup>("start");
  ASSERT_TRUE(
      RunUntil([] { return !PopupManager::Instance().GetPopup<Slot89_FreespinStartPopup>(); }, 40));
  sound.PlayBGM(m_machine->freespinBGM);  // Nothing brings music back after the start.
  fadesForHalfASecond.operator()<Slot89_FreespinEndPopup>("result");
}

TEST_F(Slot89Test, TheShortLayoutWinsNoJackpot) {
  SpinTo(Plain(), ExtrasOf(Golden({}, 16)));
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().GetJackpotTypeInExtra(), JackpotType::NONE);
}

}  // namespace
}  // namespace lumora
