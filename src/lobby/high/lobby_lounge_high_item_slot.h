#pragma once

#include "app/core/model/slot_info.h"
#include "lobby/tiles/slot_entrance.h"
#include "platform/events/event.h"

namespace lumora {

class IconSlot;
class Text;

// One game's place in a group's skin.
class LobbyLoungeHighItemSlot final : public Component {
 public:
  void Bind(Binder& b) override;

  void Active();
  void Deactive();
  void OnSlotClick();

  Ref<lumora::SlotInfo> SlotInfo;  // None where the skin has more places than the group has games.
  Event<LobbyLoungeHighItemSlot&> OnLoadSlot;  // A tap on a game that is ready to be played.

 private:
  void OnCreate() override;

  Ref<Node> _newTag;
  Ref<Node> _idContainer;
  Ref<Text> _idText;
  Ref<IconSlot> _icon;
  SlotEntrance m_entrance;
};

}  // namespace lumora
