/*
 * Checks which picture each kind of icon shows for given numbers, types and grades. Icons are
 * built alone, without a lobby, on a node that also carries an Image and a Text. Expected pictures
 * are either put in the loader under the address the icon should ask for, or read from the icons
 * bundle, and are then compared with the icon's sprite.
 */
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/images/my_load.h"
#include "app/framework/settings/project_info.h"
#include "lobby/icons/icon_avatar.h"
#include "lobby/icons/icon_inbox.h"
#include "lobby/icons/icon_item.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

class IconsTest : public ClientTest {
 protected:
  void SetUp() override { LogIn(); }

  // The component named in the JSON must be the one T stands for, since the result of Get is
  // dereferenced unchecked.
  template <class T>
  T& MakeIcon(const std::string& component) {
    return *Build(R"({"components": {"Image": {}, "Text": {}, )" + component + "}}").Get<T>();
  }
  // Makes `emoji` the picture at that path of the content server.
  static Picture Serve(const std::string& path, const char* emoji) {
    // The key is the full address, so an icon that builds its path differently by a single
    // character does not get this picture.
    MyLoad::SetRemoteObject(ProjectInfo::Instance()->cdnPath + path, Picture::Emoji(emoji));
    return Picture::Emoji(emoji);
  }
  static Picture Bundled(const std::string& asset, const std::string& name) {
    return ABManager::Instance().GetAsset<Picture>("icons", asset, name).value();
  }
};

TEST_F(IconsTest, SlotIconsFindTheirPictures) {
  struct Case {
    const char* type;
    int slot;
    Picture expected;
  };
  // Ids are padded to two digits, so 7 becomes 07. The H type drops the thousand, so 1004 becomes
  // 04, while S and L keep 1004. BroadCast reads from the bundle instead of the content server.
  // All the pictures are in place before the first icon asks.
  for (const Case& c : {Case{"SlotIcon_S", 7, Serve("images/slotIcons/slot_07_icon_S.png", "🍒")},
                        {"SlotIcon_L", 1004, Serve("images/slotIcons/slot_1004_icon_L.png", "🍋")},
                        {"SlotIcon_H", 1004, Serve("images/slotIcons/slot_04_icon_H.png", "🍇")},
                        {"BroadCast", 1004, Bundled("BroadcastIcon", "slot_1004_icon_B")}}) {
    IconSlot& icon = MakeIcon<IconSlot>(std::string(R"("IconSlot": {"_type": ")") + c.type + "\"}");
    icon.UpdateIcon(c.slot);
    Step();
    EXPECT_EQ(icon.GetSprite(), c.expected) << c.type;
  }
}

TEST_F(IconsTest, CollectionIconsFindTheirPictures) {
  const std::string set = "images/collection/season03/stage01/set02/";
  const Picture stamp = Serve(set + "item04_b.png", "🍒");
  const Picture flag = Serve(set + "set_flag_s.png", "🍋");
  IconItem& icon = MakeIcon<IconItem>(R"("IconItem": {})");
  // Season 3, stage 1, set 2 and item 4 make season03/stage01/set02/item04. With -1 for the item,
  // the next call gets the flag of the set.
  icon.UpdateIcon(3, 1, 2, 4, true, false);
  EXPECT_EQ(icon.GetSprite(), stamp);
  icon.UpdateIcon(3, 1, 2, -1, false, true);
  EXPECT_EQ(icon.GetSprite(), flag);
  // A stage of -1 has no picture, and the flag shown before must go too.
  icon.UpdateIcon(3, -1, 2, 4, true, false);
  EXPECT_FALSE(icon.GetSprite());
}

TEST_F(IconsTest, APictureThatArrivesLateDoesNotReplaceAChosenAvatar) {
  IconAvatar& icon = MakeIcon<IconAvatar>(R"("IconAvatar": {})");
  // Nothing is served at this address yet, so the default avatar stands in while the icon waits.
  icon.UpdateIcon(0, ProjectInfo::Instance()->cdnPath + "late.png");
  EXPECT_EQ(icon.GetSprite(), Bundled("icon_avatar", "avatar_000"));
  // Chosen while the first picture is still awaited. When that one arrives it belongs to an
  // outdated request and must be dropped.
  icon.UpdateIcon(12);
  const Picture own = Serve("late.png", "🍒");
  RunFor(1);
  EXPECT_EQ(icon.GetSprite(), Bundled("icon_avatar", "avatar_012"));

  Serve("own.png", "🍒");
  icon.UpdateIcon(0, ProjectInfo::Instance()->cdnPath + "own.png");
  // A picture that is already there shows at once, without a step. It equals the one served as
  // late.png because both are made from the same emoji.
  EXPECT_EQ(icon.GetSprite(), own);
}

TEST_F(IconsTest, BundledIconsShowTheirKindOrNothing) {
  IconInbox& inbox = MakeIcon<IconInbox>(R"("IconInbox": {})");
  inbox.UpdateIcon(IconInbox::IconType::LuckyMachine);
  EXPECT_EQ(inbox.GetSprite(), Bundled("icon_inbox", "Inbox_Icon_DailyMachine"));
  // A kind without a picture switches the Image off, so the picture of the former kind does not
  // stay.
  inbox.UpdateIcon(IconInbox::IconType{5});
  EXPECT_FALSE(inbox.GetNode().Get<Image>()->IsEnabled());

  IconVIPCard& card =
      MakeIcon<IconVIPCard>(R"("IconVIPCard": {"_gradeName": ".", "_size": "Big"})");
  // The card shows grade 0 before any update, and its size "Big" appears in lower case in the
  // asset's name.
  EXPECT_EQ(card.GetSprite(), Bundled("Icons", "VIPCard_big_0"));
  card.UpdateIcon(VIPGrade::BLACKDIAMOND);
  EXPECT_EQ(card.GetSprite(), Bundled("Icons", "VIPCard_big_9"));
  EXPECT_EQ(card.GetNode().Get<Text>()->GetText(), "BLACKDIAMOND");
}

}  // namespace
}  // namespace lumora
