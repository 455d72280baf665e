#pragma once

#include <optional>
#include <vector>

#include "lobby/high/item_group_info.h"
#include "platform/scene/node.h"

namespace lumora {

class LobbyLoungeHighItemJackpot;
class LobbyLoungeHighItemSlot;

// A group's tile in the high-roller lounge. It is made in code, and takes its look from a skin.
class LobbyLoungeHighItem final : public Component {
 public:
  // The node must be active in the scene.
  void SetInfo(ItemGroupInfo info);

  void Active();
  void Deactive();
  void PauseAnim();
  void ResumeAnim();

  bool IsLinkSlot() const { return _slots.size() > 1; }
  bool HasSlot(int slotID) const;
  float GetX() const { return GetNode().AnchoredPosition().x; }
  float GetWidth() const { return GetNode().Size().x; }
  float GetRight() const { return GetX() + GetWidth(); }

  int Index = 0;

 private:
  void OnCreate() override;
  bool AreSlotsUsable() const;
  void CreateSkin();
  void FillPlaces();
  void FillJackpot();
  void OnLoadSlot(LobbyLoungeHighItemSlot& place);

  ItemGroupInfo _info;
  Ref<Node> _skin;
  std::vector<Ref<LobbyLoungeHighItemSlot>> _slots;
  Ref<LobbyLoungeHighItemJackpot> _jackpot;  // Optional.
  bool _isAvailable = false;
  std::optional<bool> _isActive;
};

}  // namespace lumora
