#pragma once

#include <string>

#include "account/slot_popups/slot_count_popup.h"
#include "app/core/sharing/share_feed.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

class Animator;
class Toggle;

// A count that runs beside a state of the popup's animator, after which the player may close the
// popup and share the win. The close callback waits for the share.
class SlotCelebrationPopup : public SlotCountPopup {
 public:
  void Bind(Binder& b) override;
  void Skip() override;

  // The animation calls these: at the end of the count, and then to go on to its loop.
  void MoveUP();
  void GoLoop();

 protected:
  // What one showing plays. Times are in seconds.
  struct Show {
    std::string parameter;  // The animator's flag that leads to `state`.
    std::string state;
    float countTime = 0;
    float skipTime = 0;  // Where in the state a skip goes on.
    SFXAudioClipInfo sound;
    SFXAudioClipInfo endSound;  // For a count that was skipped.
    ShareFeed::FeedType feed = ShareFeed::FeedType::None;
  };

  // One without a state closes the popup again.
  virtual Show ChooseShow() const = 0;
  // Lets the player close the popup, and starts its timer, some time after `UntilCounted`.
  virtual Routine CheckAutoCloseCoroutine() = 0;

  void OnCreate() override;
  void OpenAction() override;
  void CloseAction() override;
  void OnOpenAnimCompleteListener() override {}

  // Locks the close button, and offers a player who is no guest to share.
  void PrepareControls(bool share);
  // Looks once a second whether the count has ended or was skipped.
  Routine UntilCounted();
  void UnlockCloseButton();
  bool IsShowPlaying() const;
  // The show of the last opening, until the next one is chosen.
  const Show& PreviousShow() const { return m_show; }

  bool _isShareCheck = false;

 private:
  Routine WinAnim();

  Ref<Node> _share;
  Ref<Toggle> _shareToggle;
  Ref<Animator> _animator;
  Show m_show;
  RoutineHandle m_showing;
};

}  // namespace lumora
