/*
 * Feeds server answers, written as JSON text, to the client's model and checks the state its parts
 * end up in. Tests send the text through Apply under a request name, through ProcessSpinResult as
 * a spin's result, or straight to a part's own setter. Answers within a test build on one another,
 * so a later expectation often depends on what an earlier answer left behind. The recurring
 * question is which values a sparse answer resets and which it keeps. The last test runs on the
 * whole client, because free game winnings go to the root's current slot.
 */
#include "app/core/model/lm_model.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/slot_info.h"
#include "app/framework/settings/project_info.h"
#include "app/net/http/wait_for_http_req.h"
#include "app/net/user/user.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// value() is called without a check, so the text has to be well-formed JSON. The tests vary
// missing and odd fields, not broken syntax.
Json Parsed(const std::string& text) { return Json::Parse(text).value(); }

class ModelTest : public PlatformTest {
 protected:
  // Countdowns are looked up in the checker, not in the model, so the fixture has to attach one
  // before an answer brings remaining seconds.
  ModelTest() { m_model.TimeChecker = Node::Create("Root").Add<RemainTimeChecker>(); }

  // Apply and ProcessSpinResult are separate entry points. What a test sends through Answer does
  // not also pass through the spin result step, and the choice of helper is part of what it
  // checks.
  void Answer(const char* proto, const std::string& data) { m_model.Apply(proto, Parsed(data)); }
  void Spin(const std::string& data) { m_model.ProcessSpinResult("spin", Parsed(data)); }
  // Returns -1 for a type without a countdown, which keeps that case apart from a countdown
  // standing at 0.
  int SecondsOf(RemainTimeType type) const {
    const auto countdown = m_model.TimeChecker->Get(type);
    return countdown ? countdown->Second : -1;
  }

  LMModel m_model;
};

TEST_F(ModelTest, OnlyLoginAndTheReturnToTheLobbySetTheShownBalance) {
  const User& player = User::Me();
  Answer("lobby/start", R"({"balance": 500})");
  EXPECT_EQ(player.DBBalance, 500u);
  EXPECT_EQ(player.Coin.Get(), 0u);

  // 18,000,000,000,000,000,000 lies above the signed 64-bit limit of about 9.22e18 and below the
  // unsigned one of about 1.84e19. It arrives as a string and has to come out exact, so a detour
  // through a signed integer would break it.
  Answer("lobby/tolobby", R"({"balance": "18000000000000000000", "gems": 7})");
  EXPECT_EQ(player.Coin.Get(), 18'000'000'000'000'000'000u);
  EXPECT_EQ(player.Gem.Get(), 7);

  // An answer without them leaves them alone.
  Answer("lobby/tolobby", R"({"userInfo": {}})");
  EXPECT_EQ(player.Coin.Get(), 18'000'000'000'000'000'000u);
  EXPECT_EQ(player.Gem.Get(), 7);

  // This request failed but still carries data. Were the data applied, a balance of 1 would part
  // DBBalance from Coin, and the alert would land in the popup list.
  WaitForHTTPReq failed;
  failed.Proto = "login";
  failed.Data = Parsed(R"({"balance": 1, "popups": [{"type": "alert"}]})");
  failed.Fail("refused");
  m_model.OnResponse(failed);
  EXPECT_EQ(player.DBBalance, player.Coin.Get());
  EXPECT_THAT(m_model.PopupList, IsEmpty());
}

TEST_F(ModelTest, ALaterLoginOverwritesOnlyWhatItMust) {
  // The slot list mixes a number with a numeric string, and both are read as integers: [4, "9"]
  // becomes 4 and 9.
  Answer("login", R"({"cdnurl": "https://cdn.example", "nruslot": {"slotID": [4, "9"]},
    "broadcast": {"level": 12}, "stamp": 1, "inbox": 2, "bonus": 3,
    "shareChecked": {"hugewin": true}, "shopBonus": {"remainSeconds": 60}})");
  EXPECT_TRUE(User::Me().IsLogin);
  EXPECT_THAT(m_model.NruSlotRewardIDs, ElementsAre(4, 9));
  EXPECT_THAT((std::vector{m_model.StampCollection.HasNew.Get(), m_model.Inbox.IndicateCount.Get(),
                           m_model.BonusCount.Get()}),
              ElementsAre(1, 2, 3));
  EXPECT_EQ(SecondsOf(RemainTimeType::ShopBonus), 60);
  EXPECT_EQ(m_model.Shop.CurrentShopType, ShopType::Normal);

  // An empty login clears the reward slots but keeps the path, the broadcast level and the share
  // flags. The path was sent without a final slash and is stored with one.
  Answer("login", "{}");
  EXPECT_EQ(ProjectInfo::Instance()->cdnPath, "https://cdn.example/");
  EXPECT_THAT(m_model.NruSlotRewardIDs, IsEmpty());
  EXPECT_EQ(m_model.BroadCastUnlock, 12);
  EXPECT_TRUE(m_model.ShareChecked.GetShareInfo(WinType::HUGEWIN));
  EXPECT_FALSE(m_model.ShareChecked.GetShareInfo(WinType::BIGWIN));
}

TEST_F(ModelTest, PopupsAreQueuedOnceForEachTypeInboxIdAndAction) {
  Answer("heartbeat", R"({"popups": [{"type": "freegift", "inboxID": 1}, {"type": "coinshop"}]})");
  // Of these four, two are new. The first repeats freegift 1, as a different scene does not make
  // it distinct, and the second repeats coinshop, as inboxID 0 counts like a missing one. The new
  // ID 2 and the action "sale" bring the list from two entries to four.
  Answer("spin", R"({"popups": [
    {"type": "freegift", "inboxID": 1, "scene": "Slot"}, {"type": "coinshop", "inboxID": 0},
    {"type": "freegift", "inboxID": 2}, {"type": "coinshop", "action": "sale", "scene": "Lobby"}]})");
  ASSERT_EQ(m_model.PopupList.size(), 4u);
  EXPECT_EQ(m_model.PopupList[2].data["inboxID"].AsInt(), 2);
  EXPECT_EQ(m_model.PopupList[3].scene, "Lobby");
}

TEST_F(ModelTest, ASpinsLevelWaitsAndItsWinsQueueUp) {
  // The level from a spin is held back until ApplyLevelInfo is called, so the player stays at 0
  // until then.
  Spin(R"({"levelInfo": {"level": 3}, "win": {"winID": 8, "type": "bigwin"}})");
  EXPECT_EQ(User::Me().LevelInfo.Level, 0);
  m_model.ApplyLevelInfo();
  EXPECT_EQ(User::Me().LevelInfo.Level, 3);

  Spin(R"({"levelInfo": {"level": 4}, "win": {"winID": 9}})");
  // A spin without levelInfo discards the level still waiting. Level 4 is therefore never applied,
  // and the player stays at 3.
  Spin("{}");
  m_model.ApplyLevelInfo();
  EXPECT_EQ(User::Me().LevelInfo.Level, 3);
  // Each GetWinData call takes the oldest win off the queue. Wins 8 and 9 come out in order of
  // arrival, and an empty queue yields a winID of 0.
  for (const int winID : {8, 9, 0}) EXPECT_EQ(m_model.GetWinData().winID, winID);
}

TEST_F(ModelTest, TheCatalogueKeepsAGameAsItWasFirstListed) {
  const auto slot = SlotInfo::GetSlotInfo(
      Parsed(R"({"slotID": 1015, "name": "Fox", "tag": "New", "jackpot": [5, "x"]})"));
  // The ID alone decides the match: the second listing returns the first object, and its name
  // "Hen" is ignored.
  EXPECT_EQ(SlotInfo::GetSlotInfo(Parsed(R"({"slotID": 1015, "name": "Hen"})")), slot);
  EXPECT_EQ(SlotInfo::GetSlotInfo(1015), slot);
  // The catalogue is keyed by the full ID 1015. The 15 in the bundle name is not a key, so looking
  // it up finds nothing.
  EXPECT_FALSE(SlotInfo::GetSlotInfo(15));
  EXPECT_EQ(slot->ToString(), "1015 (Fox)");
  EXPECT_EQ(slot->BundleName(), "slot_15");
  EXPECT_EQ(slot->AvaiableAppVersion, "0.00.000");
  // A jackpot that is not a number is read as 0 and keeps its place, so the later ones do not
  // shift.
  EXPECT_THAT(slot->Jackpots, ElementsAre(5, 0));
  EXPECT_TRUE(slot->IsHighRoller());
  EXPECT_FALSE(SlotInfo(1000).IsHighRoller());
  EXPECT_FALSE(slot->IsNew());
  EXPECT_FALSE(slot->IsDownloaded());
}

TEST_F(ModelTest, TheInboxCountsAllButTheInvitationToConnect) {
  InboxModel& inbox = m_model.Inbox;
  Answer("user/inbox", R"({"action": "query", "list": [
    {"inboxID": 1, "cat": "notice", "scat": "connectfb"},
    {"inboxID": 2, "cat": "coins", "reward": {"coins": 70}}, {"inboxID": 2, "reward": {"vipUP": true}}]})");
  // This answer has no list, and a claim leaves the loaded items as they were. Get takes a
  // position and not an inboxID: position 1 holds the first item with ID 2.
  Answer("user/inbox", R"({"action": "claim"})");
  EXPECT_EQ(inbox.ItemCount, 3);
  EXPECT_EQ(inbox.IndicateCount.Get(), 2);
  EXPECT_EQ(inbox.Get(1)->Reward.coins, 70u);
  EXPECT_EQ(inbox.Get(1)->Reward.Category, "coins");
  EXPECT_FALSE(inbox.Get(-1) || inbox.Get(3));

  // Two items share ID 2, and only the first is removed. The second moves up to position 1. Its
  // reward counts as empty although vipUP is set.
  inbox.Remove(2);
  EXPECT_TRUE(inbox.Get(1)->Reward.vipUP);
  EXPECT_TRUE(inbox.Get(1)->Reward.IsEmpty());

  // Unlike a claim, a query without a list empties the items. ItemCount is not a measure of what
  // Get can reach: it is 3 after a single item is put in front.
  Answer("user/inbox", R"({"action": "query"})");
  EXPECT_FALSE(inbox.Get(0));
  inbox.UnshiftItemInfo({.InboxID = 9});
  EXPECT_EQ(inbox.ItemCount, 3);
  EXPECT_EQ(inbox.Get(0)->InboxID, 9);
}

TEST_F(ModelTest, TheShopFilesProductsByCategoryAndEndsSalesThatAreNotRepeated) {
  const ShopModel& shop = m_model.Shop;
  // Products are unique within a category, and the first one wins: the second "a" with 99 coins is
  // dropped. The same ID under type 7 is filed separately, and the tab without a type does not end
  // up under Normal.
  Answer("pay/coinshop", R"({"tabIndex": 2, "tab": [
      {"type": 0, "list": [{"productID": "a", "coins": 10, "wasCoins": 5}, {"productID": "a", "coins": 99}]},
      {"type": 7, "list": [{"productID": "a"}]}, {"list": [{"productID": "b"}]}],
    "shopBonus": {"initCoins": 30, "remainSeconds": 9, "inbox": {"inboxID": 4}},
    "coinShop": {"sale": 2, "coinsale": 1, "offer": "first", "sale_bg": "bg.png", "nrusale": 3}})");
  const auto normal = shop.GetProducts(ShopCategory::Normal);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].coin, 10u);
  EXPECT_EQ(normal[0].originCoin, 5u);
  EXPECT_EQ(shop.GetProducts(ShopCategory{7}).at(0).category, "7");
  EXPECT_EQ(shop.DefaultShopTapIndex, ShopTapIndex::Sale);
  EXPECT_TRUE(shop.IsSale() && shop.HasOffer() && !shop.IsCoinSale());

  // Leaving out coinShop ends the sale and the offer, while the nrusale state and the background
  // stay. The claimable bonus changes neither the next amount of 30 nor the running countdown,
  // which remains at 9 instead of 1.
  Answer("pay/coinshop", R"({"shopBonus": {"claimable": true, "coins": 40, "remainSeconds": 1}})");
  EXPECT_THAT(shop.GetProducts(ShopCategory::Normal), IsEmpty());
  EXPECT_FALSE(shop.IsSale() || shop.HasOffer());
  EXPECT_TRUE(shop.IsNRUSale());
  EXPECT_EQ(shop.SaleBGPath, "bg.png");
  EXPECT_EQ(shop.ShopBonusNextCoin, 30u);
  EXPECT_EQ(shop.ShopBonusInboxID, 4);
  EXPECT_EQ(SecondsOf(RemainTimeType::ShopBonus), 9);

  Answer("pay/offer", "{}");
  EXPECT_EQ(shop.SaleBGPath, "");
}

TEST_F(ModelTest, ABingoClaimReplacesTheCardAndKeepsThePrizes) {
  BingoModel& bingo = m_model.Bingo;
  // Stage numbers count from 1, so stage 2 reads the second reward, 20, and the next stage the
  // third, 30.
  Answer("login", R"({"events": {"bingo": {"isActive": true, "stageNo": 2, "remainSeconds": 50,
    "stage": [{"no": 1}], "reward": [10, 20, 30, 40, 50], "info": [{"count": 3}]}}})");
  EXPECT_EQ(bingo.completeLine, -1);
  EXPECT_EQ(bingo.GetCurrentStagePrize(), 20);
  EXPECT_EQ(bingo.GetNextStagePrize(), 30);
  EXPECT_EQ(SecondsOf(RemainTimeType::Event), 50);

  // The claim sends no rewards or products, and the earlier ones are kept. At stage 5 there is no
  // sixth reward, so the next prize stays at the last one, 50.
  bingo.SetClaimData(
      Parsed(R"({"isActive": true, "stageNo": 5, "ballNo": 8, "inbox": {"inboxID": 6},
    "stage": [{"no": 7}, {"no": 8, "pick": true}]})"));
  EXPECT_THAT(bingo.matrix, ElementsAre(7, 8));
  EXPECT_THAT(bingo.numbers, ElementsAre(8));
  EXPECT_EQ(bingo.inboxID, 6);
  EXPECT_EQ(bingo.GetNextStagePrize(), 50);
  EXPECT_EQ(bingo.productList.size(), 1u);

  Spin(R"({"events": {"bingo": {"gauge": 40, "draw": 2}}})");
  // An empty query switches the event off and brings the current prize to 0, but the two draws
  // from the spin remain.
  bingo.SetQueryData(Parsed("{}"));
  EXPECT_FALSE(bingo.isEnable);
  EXPECT_EQ(bingo.leftdraws, 2);
  EXPECT_EQ(bingo.GetCurrentStagePrize(), 0);
}

TEST_F(ModelTest, ABingoClaimKeepsNoLineThatTheCardLacksNorAnEarlierLinesPrize) {
  BingoModel& bingo = m_model.Bingo;
  // Line and inbox ID are returned as a pair because they depend on each other. Doubled braces are
  // fmt's escape for literal ones.
  const auto claim = [&](std::string_view fields) {
    bingo.SetClaimData(Parsed(fmt::format(R"({{"isActive": true, {}}})", fields)));
    return std::pair(bingo.completeLine, bingo.inboxID);
  };
  EXPECT_EQ(claim(R"("completeLine": 12, "inbox": {"inboxID": 6})"), std::pair(12, 6));
  EXPECT_EQ(claim(R"("completeLine": -1)"), std::pair(-1, 6));
  // 12 is the highest line accepted. 13, 20021 and -2 become 0, whereas -1 is kept as it is.
  EXPECT_EQ(claim(R"("completeLine": 13, "inbox": {"inboxID": 7})"), std::pair(0, 7));
  EXPECT_EQ(claim(R"("completeLine": 20021)"), std::pair(0, 7));
  EXPECT_EQ(claim(R"("completeLine": -2)"), std::pair(0, 7));
  // A valid new line without an inbox drops the old ID, so 7 becomes 0. The answers with -1 or a
  // rejected line kept the ID they had.
  EXPECT_EQ(claim(R"("completeLine": 3)"), std::pair(3, 0));
}

TEST_F(ModelTest, ThePuzzleRunsUntilItIsFinishedOrInactive) {
  PuzzleModel& puzzle = m_model.Puzzle;
  const auto state = [&] {
    return std::tuple(puzzle.isEnable, puzzle.IsComplete(), puzzle.Gauge());
  };
  Answer("login", R"({"events": {"puzzle": {"gauge": 10}}})");
  EXPECT_EQ(state(), std::tuple(true, false, 10));
  // A direct query without isActive disables the puzzle, even with finish false. Login and spin
  // events enable it without that field, as the next spin shows.
  puzzle.SetQueryData(Parsed(R"({"finish": false, "gauge": 20})"));
  EXPECT_EQ(state(), std::tuple(false, false, 20));
  Spin(R"({"events": {"puzzle": {"gauge": 30}}})");
  EXPECT_EQ(state(), std::tuple(true, false, 30));
  // A finished puzzle does not take the gauge sent with it: 40 is ignored and 30 stays.
  Answer("login", R"({"events": {"puzzle": {"finish": true, "gauge": 40}}})");
  EXPECT_EQ(state(), std::tuple(false, true, 30));
}

TEST_F(ModelTest, AChallengeHasCardsOnlyAfterAClaim) {
  ChallengeModel& challenge = m_model.Challenge;
  // The three list entries cover a cleared challenge, one at 1 of 4, which is 0.25, and one
  // without a maximum, whose progress is 0 and not a division by zero. Low and high coins add up
  // to 55.
  Answer("mission/challenge", R"({"action": "claim", "pack": 3, "inboxID": 11,
    "list": [{"clear": true}, {"amount": 1, "maxAmount": 4}, {"inboxID": 57}],
    "cards": [{"type": "lowCoins", "amount": 5}, {"type": "highCoins", "amount": 50},
              {"type": "lowGems", "amount": 2}, {"type": "dailySpin", "amount": 3}]})");
  Spin("{}");
  EXPECT_EQ(challenge.NextPackType, PackType::SILVER);
  EXPECT_EQ(challenge.GetChallengeInboxID(), 57);
  EXPECT_EQ(challenge.GetChallenge(1)->Progress(), 0.25f);
  EXPECT_EQ(challenge.GetChallenge(2)->Progress(), 0);
  EXPECT_EQ(challenge.GetRewardCoin(), 55u);
  EXPECT_EQ(challenge.GetRewardGems(), 2u);
  EXPECT_EQ(challenge.GetBonusReward()->amount, 3u);

  // A query without lists removes cards and challenges, but the collected count and the pack's
  // inbox ID survive it.
  Answer("mission/challenge", R"({"action": "query"})");
  EXPECT_EQ(challenge.CardCount() + challenge.ChallengeCount(), 0);
  EXPECT_EQ(challenge.CollectedCount, 1);
  EXPECT_EQ(challenge.PackInboxID, 11);
}

TEST_F(ModelTest, TheDevelopmentPackHasItsTenCardsOnly) {
  ChallengeModel& challenge = m_model.Challenge;
  Answer("mission/challenge", R"({"action": "claim", "pack": 3,
    "cards": [{"type": "lowCoins", "amount": 5}, {"type": "highCoins", "amount": 50}]})");
  // The call replaces the cards instead of adding to them. After two calls there are 10 and not
  // 20, and the 55 coins of the claimed pack are missing from the sum of 125,000.
  challenge.TestComplete();
  challenge.TestComplete();
  EXPECT_EQ(challenge.CardCount(), 10);
  EXPECT_EQ(challenge.GetRewardCoin(), 4000u + 5000 + 13000 + 13000 + 90000);
  EXPECT_TRUE(challenge.IsComplted());
}

TEST_F(ModelTest, StampsLastUntilTheNextSpin) {
  const StampCollectionModel& stamps = m_model.StampCollection;
  Spin(R"({"stampCollection": {"popuptype": "B", "season": 2, "stage": 3,
    "stamps": [{"groups": 4, "stampNo": 5}], "inbox": {"inboxID": 6}}})");
  ASSERT_TRUE(stamps.bReceiveStamp);
  const auto& stamp = stamps.m_stampInfos.at(0);
  EXPECT_THAT(
      (std::vector{stamp.season, stamp.stageId, stamp.setId, stamp.stampId, stamps.m_inboxID}),
      ElementsAre(2, 3, 4, 5, 6));

  // With no stamps in the list, the popup type "B" is not taken either: the type returns to "A"
  // and the inbox ID to -1.
  Spin(R"({"stampCollection": {"popuptype": "B", "stamps": []}})");
  EXPECT_FALSE(stamps.bReceiveStamp);
  EXPECT_EQ(stamps.m_popupType, "A");
  EXPECT_EQ(stamps.m_inboxID, -1);
}

TEST_F(ModelTest, AWheelClaimBringsRoundsWithTheirMultipliersAndJackpots) {
  // Round one points at "MINOR 2" and at multiplier 5, so 1000 splits into 200 and the 800 that
  // the multiplier added. A missing bonus index means a multiplier of 1 and nothing added. Index 9
  // lies outside both lists and gives no jackpot and no multiplier.
  Answer("bonus/megawheel",
         R"({"action": "claim", "normalInfo": ["500", "MINOR 2", "Mini"], "bonusInfo": [2, 5],
    "winInfo": [{"coin": 1000, "normalIdx": 1, "bonusIdx": 1}, {"coin": 30, "normalIdx": 2},
                {"coin": 500}, {"coin": 7, "normalIdx": 9, "bonusIdx": 9}]})");
  using Round = std::tuple<std::string, int, Coins, Coins>;
  std::vector<Round> rounds;
  while (m_model.MegaWheel.HasNextRound()) {
    const auto round = m_model.MegaWheel.NextRound();
    rounds.emplace_back(round.jackpotType, round.Multiplier, round.originalCoin,
                        round.multipliedCoin);
  }
  EXPECT_THAT(rounds, ElementsAre(Round("minor", 5, 200, 800), Round("mini", 1, 30, 0),
                                  Round("", 1, 500, 0), Round("", 1, 7, 0)));
}

TEST_F(ModelTest, DuringPlayOnlyAnExactlyFullVaultIsOffered) {
  VaultModel& vault = m_model.Vault;
  // At login a vault above its maximum, 500 of 400, counts as full. During play the same amounts
  // do not.
  Answer("login", R"({"vault": {"coins": 500, "maxCoins": 400, "payment": {"productID": "v"}}})");
  EXPECT_TRUE(vault.IsMaxOutNow && vault.IsCompleted);
  vault.PaymentCompleted();

  for (const char* notFull :
       {R"({"vault": {"coins": 500, "maxCoins": 400, "payment": {"productID": "w"}}})",
        R"({"vault": {"coins": 400, "maxCoins": 400}})", R"({"vault": {"locked": true}})"}) {
    Answer("spin", notFull);
    EXPECT_FALSE(vault.IsMaxOutNow) << notFull;
  }
  // This locked vault at exactly 400 is offered without a payment of its own. Its product is still
  // "w", taken from the overfull answer that was not itself offered.
  Answer("spin", R"({"vault": {"locked": true, "coins": 400, "maxCoins": 400}})");
  EXPECT_TRUE(vault.IsMaxOutNow);
  EXPECT_EQ(vault.VaultInfo->productInfo.Key(), "Vaultw");
}

// The vault's panels redraw as the answer arrives, which is before its result reaches the machine.
TEST_F(ModelTest, ASpinsVaultIsTakenWithItsAnswer) {
  Answer("login", R"({"vault": {"coins": 100, "maxCoins": 400, "payment": {"productID": "v"}}})");
  Answer("spin", R"({"vault": {"coins": 400, "maxCoins": 400, "payment": {"productID": "v"}}})");
  EXPECT_EQ(m_model.Vault.VaultInfo->coin, 400u);
  EXPECT_TRUE(m_model.Vault.IsMaxOutNow);
}

TEST_F(ModelTest, TheLinkJackpotsReelsWrapAndLowBetsLockItsTopTiers) {
  LinkJackpotModel& link = m_model.LinkJackpot;
  EXPECT_THAT(link.GetNormalSymbols(), IsEmpty());
  // Each reel shows the winning entry between its neighbours and wraps at the ends. Index 0 of
  // five gives 4, 0, 1, and index 3 of four gives 2, 3, 0, added to the reel's base number.
  Spin(
      R"({"linkjackpot": {"winInfo": {"normal": {"normalIdx": 0}, "normalReel": [{}, {}, {}, {}, {}],
    "jackpot": {"jackpotIdx": 3},
    "jackpotReel": [{"type": "GRAND"}, {"type": "MAJOR"}, {"type": "MINOR"}, {"type": "MINI"}]}}})");
  EXPECT_TRUE(link.HasLinkJackpotWin);
  EXPECT_THAT(link.GetNormalSymbols(), ElementsAre(9000004, 9000000, 9000001));
  EXPECT_THAT(link.GetJackpotSymbols(), ElementsAre(9001002, 9001003, 9001000));

  // Grade 2 locks the first two symbols, GRAND and MAJOR. 9001004 lies past the four entries of
  // the reel and is reported as locked too.
  link.JackpotLockGrade = 2;
  std::vector<bool> locks;
  for (int symbol = 9001000; symbol < 9001005; ++symbol)
    locks.push_back(link.IsJackpotLock(symbol));
  EXPECT_THAT(locks, ElementsAre(true, true, false, false, true));

  Spin(R"({"linkjackpot": {"groupID": 3, "progressiveInfo": [9, 8]}})");
  EXPECT_FALSE(link.HasLinkJackpotWin);
  EXPECT_THAT(link.progs.Get(), ElementsAre(9, 8));

  // What an answer leaves out is kept.
  Spin(R"({"linkjackpot": {"progressiveInfo": "none"}})");
  EXPECT_EQ(link.groupID, 3);
  EXPECT_THAT(link.progs.Get(), ElementsAre(9, 8));
}

using GiftedGameTest = ClientTest;

TEST_F(GiftedGameTest, EachAnswersWinIsAddedOnce) {
  LogIn();
  SlotInfo slot(4);
  slot.IsFreegame = true;
  // The assertions read the local slot, so what the model changes through the root has to reach
  // this same object.
  Root().CurrentSlotInfo = slot;
  const auto play = [](const char* proto, const char* data) {
    Root().Model->ProcessSpinResult(proto, Parsed(data));
  };

  play("freegame", R"({"gameServer": {"earn": 1}, "freegame": {"count": 3, "totalcount": 10}})");
  EXPECT_EQ(slot.FreegameRemain.Get(), 7);
  play("next", R"({"gameServer": {"earn": 20}})");
  // The 5000 of a "spin" answer stays out of the free game total, which is 1 + 20 + 300 = 321. The
  // game ends when count reaches totalcount.
  play("spin", R"({"gameServer": {"earn": 5000}})");
  EXPECT_FALSE(slot.IsFreegameEnd);
  play("next", R"({"gameServer": {"earn": 300}, "freegame": {"count": 10, "totalcount": 10}})");
  EXPECT_EQ(slot.FreegameCoin, 321u);
  EXPECT_TRUE(slot.IsFreegameEnd);
}

}  // namespace
}  // namespace lumora
