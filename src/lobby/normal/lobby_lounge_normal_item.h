#pragma once

#include "lobby/lounge/lobby_lounge_item.h"
#include "lobby/tiles/slot_entrance.h"

namespace lumora {

class IconSlot;
class LobbyLoungeNormalJackpot;
struct LobbyLoungeItemInfo;

// A game's tile in the normal lounge. Without a game it fills a gap on the last page.
class LobbyLoungeNormalItem final : public LobbyLoungeItem {
 public:
  void Bind(Binder& b) override;

  void SetInfo(const LobbyLoungeItemInfo& info);
  void Active() override;
  void Deactive() override;
  bool IsSmall() const override { return _isSmall; }
  void OnSlotClick();

 private:
  void OnCreate() override;
  void ShowMarks();

  // These are optional.
  Ref<Node> _newTag;
  Ref<Node> _hotTag;
  Ref<Node> _featuredTag;
  Ref<Node> _nruRewrad;
  Ref<LobbyLoungeNormalJackpot> _jackpotObject;

  Ref<Node> _idContainer;
  Ref<IconSlot> _icon;
  bool _isSmall = true;
  SlotEntrance m_entrance;
};

}  // namespace lumora
