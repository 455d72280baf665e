#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/popups/custom_popup.h"
#include "app/framework/widgets/vesk_button.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

// Invites the player into the puzzle, to the puzzle's music.
class PuzzleRemindPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override {
    CustomPopup::Bind(b);
    b.Field("_bgmPuzzle", _bgmPuzzle);
  }

 private:
  void OpenAction() override {
    PlayBGM();
    CustomPopup::OpenAction();
  }

  void CloseAction() override {
    StopBGM();
    StopAllRoutines();
    CustomPopup::CloseAction();
  }

  void PlayBGM() { SoundManager::Instance().ChangeBGM(_bgmPuzzle.audioClip); }
  void StopBGM() { SoundManager::Instance().RestoredBGM(); }

  SFXAudioClipInfo _bgmPuzzle;
};

// Leads from the reminder into the puzzle, and holds back the server's popups while that is open.
class PuzzleRemindButton final : public VeskButton {
 public:
  void Bind(Binder& b) override {
    VeskButton::Bind(b);
    b.Field("_mainPopup", _mainPopup);
  }

 private:
  void ClickAction() override {
    if (_mainPopup) _mainPopup->Close();
    LMPopupManager& popups = *Lumora::Instance().Popup;
    popups.StopQueue();
    popups.OpenPuzzle(
        {&popups, [&popups] { popups.StartQueue(Lumora::Instance().Model->PopupList); }});
  }

  Ref<CustomPopup> _mainPopup;
};

LUMORA_COMPONENT(PuzzleRemindPopup);
LUMORA_COMPONENT(PuzzleRemindButton);

}  // namespace lumora
