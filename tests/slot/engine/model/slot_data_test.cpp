/*
 * Checks the data around a slot game: cell numbers, bundle names, the catalogue of games and how
 * long changes to a game's data last. Tests that load JSON or the built-in catalogue run on the
 * platform fixture, and the others work on plain values. Several expected values rest on an
 * edition's id being its base game's id plus 1000.
 */
#include <gmock/gmock.h>

#include <tuple>

#include "slot/engine/model/slot_data_list.h"
#include "slot/engine/model/slot_model.h"
#include "slot/engine/model/slot_util.h"
#include "slot/engine/symbols/symbol.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using SlotDataTest = PlatformTest;

TEST(SlotUtilTest, TurnsCellNumbersOver) {
  // The row is mirrored and the column kept. With 5 columns and 4 rows, cell 7 is in row 1, column
  // 2, and moves to row 2: 2 * 5 + 2 = 12.
  EXPECT_EQ(SlotUtil::ConvertPosIndex(0, 5, 3), 10);
  EXPECT_EQ(SlotUtil::ConvertPosIndex(10, 5, 3), 0);
  EXPECT_EQ(SlotUtil::ConvertPosIndex(14, 5, 3), 4);
  EXPECT_EQ(SlotUtil::ConvertPosIndex(7, 5, 4), 12);
}

TEST(SlotUtilTest, AVipEditionUsesItsBaseGamesBundle) {
  // The id 1000 itself is no edition and keeps its number; 1001 is the first, for game 1.
  EXPECT_EQ(SlotUtil::GetAssetBundleName(1000), "slot_1000");
  EXPECT_EQ(SlotUtil::GetAssetBundleName(1001), "slot_1");
}

TEST_F(SlotDataTest, TheCatalogueIsBuiltIn) {
  const SlotDataList& catalogue = SlotDataList::Current();
  ASSERT_NE(catalogue.GetItem(1004), nullptr);
  EXPECT_TRUE(catalogue.GetItem(1004)->deploy);
  EXPECT_TRUE(catalogue.GetItem(1004)->IsVIP());
  EXPECT_EQ(catalogue.GetItem(1002), nullptr);
  // An edition that plays as its game, with no class of its own.
  ASSERT_NE(catalogue.GetItem(1013), nullptr);
  EXPECT_TRUE(catalogue.GetItem(1013)->deploy);
}

TEST_F(SlotDataTest, EachGameAndEditionOfTheContentIsOneUnlessListed) {
  Library& library = MakeLibrary(
      {{"SlotDataList.json",
        R"({"slotList": [{"kind": 7, "name": "Seven", "lm1_id": 70, "deploy": false}]})"},
       {"SlotBundles.json", R"({"games": [4, 7], "highRoller": [4, 7]})"}});
  const SlotDataList catalogue = SlotDataList::From(library);

  std::vector<std::tuple<int, std::string, int, bool>> items;
  for (const SlotDataListItem& item : catalogue.slotList)
    items.emplace_back(item.kind, item.name, item.lm1_id, item.deploy);
  // The listed entry comes first and keeps its deploy of false although the content names 7 too.
  // The others get a name and ids made from their kind.
  EXPECT_THAT(items, testing::ElementsAre(std::tuple(7, "Seven", 70, false),
                                          std::tuple(4, "Slot4", 4, true),
                                          std::tuple(1004, "Slot1004", 1004, true),
                                          std::tuple(1007, "Slot1007", 1007, true)));
}

TEST(SlotDataListTest, ConvertsIdsBetweenEditions) {
  const SlotDataList catalogue{.slotList = {{.kind = 4, .lm1_id = 40}}};
  EXPECT_EQ(catalogue.ConvertLM2ToLM1(4), 40);
  EXPECT_EQ(catalogue.ConvertLM1ToLM2(40), 4);
  // An id that is unknown in the asked direction comes back negated, so it cannot be mistaken for
  // a converted one.
  EXPECT_EQ(catalogue.ConvertLM2ToLM1(40), -40);
  EXPECT_EQ(catalogue.ConvertLM1ToLM2(4), -4);
}

TEST_F(SlotDataTest, WhatAGameChangesInItsDataLastsForOneVisit) {
  const auto asset = MakeLibrary({{"SlotDataInfo.json", R"({
    "general": {"activeRows": [{"list": [true, false]}]},
    "symbolList": [{"id": 3, "wild": true, "symbol": {"extends": "kit/slot/symbol"}}],
    "reelAccEffectList": [{"accStartCount": 3, "itemList": [{"id": 3}]}]})"}})
                         .Data<SlotDataInfo>("SlotDataInfo");
  EXPECT_TRUE(asset.symbolList[0].symbol);

  SlotModel visit;
  visit.Init(asset, "", 0, 100);
  visit.reelAccEffectInfoList()[0].accStartCount = 2;
  visit.activeRows()[0].list[1] = true;
  // The visit sees its own 2 while the asset keeps 3. If they shared the lists, one visit's
  // changes would leak into the next.
  EXPECT_EQ(visit.reelAccEffectInfoList()[0].accStartCount, 2);
  EXPECT_EQ(asset.reelAccEffectList[0].accStartCount, 3);
  EXPECT_FALSE(asset.general.activeRows[0].list[1]);
}

}  // namespace
}  // namespace lumora
