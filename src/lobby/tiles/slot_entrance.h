#pragma once

#include <string>

#include "platform/events/callback.h"
#include "platform/scene/node.h"

namespace lumora {

class Button;
class SlotBundleElement;
class SlotInfo;

// What a tile of either lounge does between a tap and its game: it downloads the bundle, reports a
// failure, or offers the update that the game needs.
class SlotEntrance final : public Object {
 public:
  // Takes the button of `tile`, and the download element below it.
  void AttachTo(const Node& tile);
  Button& GetButton() const { return *_button; }

  void Show(SlotInfo& slot);
  void Hide();
  // For a tile that has no game.
  void Disable();
  // Calls `enter` when the game is ready to be played.
  void Tap(const Callback<>& enter);

 private:
  void CheckDownload();
  void DownloadSlotBundle();
  void OnSlotBundleLoaded(bool success, const std::string& errorMessage);
  void OpenUpdatePopup();

  Ref<Button> _button;
  Ref<SlotBundleElement> _downloadElement;
  Ref<SlotInfo> m_slot;
};

}  // namespace lumora
