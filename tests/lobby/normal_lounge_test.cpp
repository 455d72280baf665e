/*
 * Checks the normal lounge: how games are laid out in columns and pages, which tiles are live, and
 * what tiles, banner, category selector and daily spin show. A test sets the list of games first
 * and then enters, because the tiles are built from that list. Column 0 belongs to the banner and
 * games start at column 1, two to a column, with five columns to a page on the default screen.
 * Tiles are addressed by their order in the list, fillers last.
 */
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/images/my_load.h"
#include "lobby/banners/lobby_lounge_banner_item.h"
#include "lobby/banners/lobby_lounge_banner_page.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/normal/lobby_lounge_normal.h"
#include "lobby/normal/lobby_lounge_normal_item.h"
#include "lobby/tiles/slot_bundle_element.h"
#include "platform/scene/screen.h"
#include "platform/ui/button.h"
#include "tests/lobby/lobby_test.h"
#include "tests/support/catalogue_entries.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using enum DownloadElementState;
using testing::ElementsAre;

class NormalLoungeTest : public LobbyTest {
 protected:
  void EnterWith(JsonArray popular) {
    // Answers every request, so a lobby loaded again after a game gets the same list.
    m_network.Answer("lobby/slotlist", SlotLists(std::move(popular)), TestNetwork::kAlways);
    EnterLobby();
  }
  static Json Entry(int id, const char* key, Json value) {
    return JsonObject{{"slotID", id}, {key, value}};
  }
  static LobbyLoungeNormal& Lounge() { return *All<LobbyLoungeNormal>().at(0); }
  // Includes inactive tiles by default, unlike All, so an index stays valid for a tile that has
  // left the view.
  static std::vector<Ref<LobbyLoungeNormalItem>> Tiles(Inactive inactive = Inactive::Include) {
    return Part("LoungeNormal/Canvas/Panel")->GetAllInChildren<LobbyLoungeNormalItem>(inactive);
  }
  static bool Shows(int tile, const char* path) {
    return Tiles().at(tile)->GetNode().Find(path)->IsActiveInScene();
  }
  static DownloadElementState StateOf(int tile) {
    return Tiles().at(tile)->GetNode().Find("Download")->Get<SlotBundleElement>()->State();
  }
};

TEST_F(NormalLoungeTest, FillsColumnByColumnAndPadsTheLastPage) {
  JsonArray list = CatalogueEntries(1, 11);
  // The big game cannot share a column. It leaves 1.1 empty and takes the whole of column 2, so
  // the next game starts at 3.0.
  list[1].Set("bigIcon", true);
  EnterWith(list);

  std::vector<std::string> cells;
  for (const auto& tile : Tiles()) {
    cells.push_back(std::to_string(tile->Col) + "." + std::to_string(tile->Row) +
                    (tile->SlotInfo ? "" : " filler"));
  }
  EXPECT_THAT(cells, ElementsAre("1.0", "2.0", "3.0", "3.1", "4.0", "4.1", "5.0", "5.1", "6.0",
                                 "6.1", "7.0", "7.1 filler", "8.0 filler", "8.1 filler",
                                 "9.0 filler", "9.1 filler"));
  // Page 0 ends with column 4 and page 1 starts with column 5. The fillers complete page 1 down to
  // 9.1.
  EXPECT_EQ(std::pair(Tiles()[5]->PageIndex, Tiles()[5]->PageOrder), std::pair(0, 6));
  EXPECT_EQ(std::pair(Tiles()[6]->PageIndex, Tiles()[6]->PageOrder), std::pair(1, 0));

  // On a narrower screen a page holds fewer columns, so column 4 moves from page 0 to page 1.
  Screen::Resize(1024, 768);
  RunFor(1);
  EXPECT_EQ(Tiles()[4]->PageIndex, 1);
  EXPECT_FLOAT_EQ(Part("LoungeNormal/Canvas/Panel")->LocalScale().x, 0.9f);
}

TEST_F(NormalLoungeTest, OnlyTheTilesNearTheViewAreLive) {
  EnterWith(CatalogueEntries(1, 120));
  EXPECT_EQ(Tiles(Inactive::Skip).size(), 10u);  // Columns 1 to 5.

  // Two games to a column put game 60 at the bottom of column 30, and 30 / 5 = 6 is the index of
  // the seventh page.
  Lounge().MoveToSlot(60);  // Column 30, the first of page 7.
  Step(2);
  EXPECT_EQ(TextOf("LoungeNormal/Canvas/Pages/Plate/Number"), "7");
  const auto live = Tiles(Inactive::Skip);
  // The page's columns 30 to 34 and one more on each side are live: 7 columns of 2 tiles. The
  // banner in column 0 is far outside.
  ASSERT_EQ(live.size(), 14u);
  EXPECT_EQ(live.front()->Col, 29);
  EXPECT_EQ(live.back()->Col, 35);
  EXPECT_TRUE(All<LobbyLoungeBannerItem>().empty());
}

TEST_F(NormalLoungeTest, AnEmptyListIsOnePageOfTheBannerAndFillers) {
  const JsonArray oneBanner{JsonObject{{"url", "images/banners/shop.png"}, {"action", "coinshop"}}};
  m_network.Answer("lobby/slotlist", SlotLists({}, {}, oneBanner), TestNetwork::kAlways);
  EnterLobby();
  ASSERT_EQ(Tiles().size(), 8u);  // Columns 1 to 4, both rows.
  for (const auto& tile : Tiles()) EXPECT_FALSE(tile->SlotInfo);
  EXPECT_EQ(TextOf("LoungeNormal/Canvas/Pages/Plate/Number"), "1");
  // The only page is both the first and the last, so no button has anywhere to go.
  for (const char* button : {"First", "Prev", "Next", "Last"}) {
    EXPECT_FALSE(
        Part(std::string("LoungeNormal/Canvas/Pages/") + button)->Get<Button>()->Interactable())
        << button;
  }

  // A lone banner stays, with its dot on.
  RunFor(12);
  const Ref<Node> banner = Part("LoungeNormal/Canvas/Panel/View/Port/Content/Banner");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->Find("Window/Slides/banner 0"));
  EXPECT_FALSE(banner->Find("Window/Slides/banner 1"));
  const auto dots = banner->Find("Dots")->GetAllInChildren<LobbyLoungeBannerPage>();
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_TRUE(dots[0]->GetNode().Find("On")->IsActiveInScene());
}

TEST_F(NormalLoungeTest, OnlyAnotherCategoryChangesTheList) {
  EnterWith(CatalogueEntries(1, 4));
  SlotCategorySelector& selector = *All<SlotCategorySelector>().at(0);
  int changes = 0;
  selector.OnUpdate.Subscribe(&selector, [&changes] { ++changes; });
  const Ref<Node> window = Part("LoungeNormal/Canvas/Selector/Over/Window");

  Click(Part("LoungeNormal/Canvas/Selector/Tab"));
  RunFor(1);
  EXPECT_TRUE(window->IsActiveInScene());
  // Popular is the current category already: the choice closes the window but must not announce a
  // change.
  Click(window->Find("Popular"));
  RunFor(1);
  EXPECT_FALSE(window->IsActiveInScene());
  EXPECT_EQ(changes, 0);

  Click(Part("LoungeNormal/Canvas/Selector/Tab"));
  RunFor(1);
  Click(window->Find("Classic"));
  RunFor(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(selector.CurrentCategory, SlotListCategory::CLASSIC);
  EXPECT_EQ(Tiles().size(), 8u);  // No classic games: fillers only.
}

TEST_F(NormalLoungeTest, ComesBackOnThePageOfTheLastGame) {
  JsonArray list = CatalogueEntries(5, 20);
  list.push_back(JsonObject{{"slotID", 4}});
  EnterWith(list);
  // A first entry does not send this request; only the return from a game does.
  EXPECT_EQ(m_network.Count("lobby/tolobby"), 0);
  Root().LoadSlot(4);
  ASSERT_TRUE(WaitForScene("Slot"));
  Root().LoadLobby();
  ASSERT_TRUE(WaitForScene("Lobby"));
  EXPECT_EQ(m_network.Count("lobby/tolobby"), 1);
  // Games 5 to 20 fill columns 1 to 8, so game 4, added last, is the 17th and sits in column 9, on
  // the second page.
  EXPECT_EQ(TextOf("LoungeNormal/Canvas/Pages/Plate/Number"), "2");
}

TEST_F(NormalLoungeTest, ATagTakesThePlaceOfTheJackpots) {
  const JsonArray two{2'000'000, 50'000};
  // Two amounts light two of the jackpot marks, Grand and Major, and leave Minor off. The second
  // entry has the same amounts, but its tag hides the jackpots altogether.
  EnterWith({Entry(1, "jackpot", two).Set("bigIcon", true),
             Entry(4, "jackpot", two).Set("tag", "hot"), Entry(2, "tag", "featured"),
             Entry(3, "tag", "new").Set("ver", "99.0.0")});
  Shot("lobby-marks");
  EXPECT_TRUE(Shows(0, "Jackpot/Grand") && Shows(0, "Jackpot/Major"));
  EXPECT_FALSE(Shows(0, "Jackpot/Minor") || Shows(0, "Hot"));
  EXPECT_TRUE(Shows(1, "Hot"));
  EXPECT_FALSE(Shows(1, "Jackpot"));
}

TEST_F(NormalLoungeTest, AGameThatNeedsAnUpdateOffersTheStore) {
  // Asks for a version above the client's own, so the tile offers the store and not a download.
  EnterWith({Entry(4, "ver", "99.0.0")});
  EXPECT_EQ(StateOf(0), NeedToUpdate);
  Click(Tiles()[0]->GetNode());
  ASSERT_TRUE(WaitForText("UPDATE AVAILABLE"));
  RunFor(1);
  ClickText("UPDATE");
  EXPECT_THAT(m_openedUrl, testing::StartsWith("market://details?id="));
}

TEST_F(NormalLoungeTest, APrefetchOutlivesItsTileAndAClearedCacheShows) {
  // Set before the lounge opens, since the prefetch starts with its tile and would otherwise be
  // over too soon to be watched.
  m_network.Delay("Lumora_1/slot_4", 20);
  JsonArray list = CatalogueEntries(4, 40);
  list[0].Set("prefetch", true);
  EnterWith(list);
  EXPECT_EQ(StateOf(0), Progress);
  // The bar starts at 1 % and follows the download, of which nothing has come yet.
  EXPECT_EQ(Tiles()[0]->GetNode().Find("Download/Progress/Percent")->Get<Text>()->GetText(), "0%");

  Lounge().MovePage(3, false);
  Step(2);
  // The tile is out of view and shows no state, while the download goes on without it.
  EXPECT_EQ(StateOf(0), NoneData);
  Lounge().MovePage(1, false);
  EXPECT_TRUE(RunUntil([] { return StateOf(0) == Downloaded; }));
  // One request in all: the tile that came back joined the running download and did not start
  // another.
  EXPECT_EQ(m_network.Count("Lumora_1/slot_4"), 1);

  ABManager::ClearCache();
  // The tiles learn of the emptied cache through this notice.
  ABManager::Instance().DispatchOnClearCache();
  EXPECT_EQ(StateOf(0), NotLoaded);
}

// Pictures that are on disk already come at once, so the loader goes through them in one frame.
TEST_F(NormalLoungeTest, TheBackgroundLoaderTakesPicturesOnDiskWithoutWaiting) {
  EnterWith(CatalogueEntries(1, 80));
  const std::string far = IconSlot::IconUrl(70, 'S');
  // Game 70 is in column 35, far from the view, so it is the background loader and not a tile that
  // brings its picture to disk.
  ASSERT_TRUE(RunUntil([&far] { return static_cast<bool>(MyLoad::GetLocalCache(far)); }));
  Root().LoadSlot(4);
  ASSERT_TRUE(WaitForScene("Slot"));
  Root().LoadLobby();
  ASSERT_TRUE(RunUntil([] {
    // All dereferences the lobby scene, which does not exist for part of the way back from the
    // game.
    if (!VeskScene::GetScene<LobbyScene>()) return false;
    const auto lounges = All<LobbyLoungeNormal>();
    return !lounges.empty() && lounges[0]->IsOpen;
  }));
  // Still unloaded at the moment the lounge opens, so the two steps below are all the time the
  // loader gets to reach it.
  EXPECT_FALSE(MyLoad::GetRemoteObject(far)->IsLoadingCompleted());
  Step(2);
  EXPECT_TRUE(MyLoad::GetRemoteObject(far)->IsLoadingCompleted());
}

TEST_F(NormalLoungeTest, TheDailySpinCountsDownAndTurnsReady) {
  m_network.Answer("bonus/info", JsonObject{{"dailyspin", JsonObject{{"remainSeconds", 59}}}},
                   TestNetwork::kAlways);
  EnterLobby();
  const Ref<Node> badge = Part("LoungeNormal/Canvas/DailySpin/Badge/Mark");
  // Entering takes a few seconds of the 59, so only the tens are compared.
  EXPECT_THAT(TextOf("LoungeNormal/Canvas/DailySpin/Time"), testing::StartsWith("00:00:5"));
  EXPECT_FALSE(badge->IsActiveInScene());
  // Longer than the whole countdown, so the badge must be on by then.
  RunFor(61);
  EXPECT_TRUE(badge->IsActiveInScene());
}

}  // namespace

}  // namespace lumora
