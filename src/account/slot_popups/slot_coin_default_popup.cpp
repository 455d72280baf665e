#include "account/slot_popups/slot_coin_default_popup.h"

#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kPauseOnWin = 1;  // Between the end of the count and the close.
constexpr int kSoundRepeats = 10;

}  // namespace

LUMORA_COMPONENT(SlotCoinDefaultPopup);

void SlotCoinDefaultPopup::Bind(Binder& b) {
  SlotCountPopup::Bind(b);
  b.Field("_sfxSound", _sfxSound);
}

void SlotCoinDefaultPopup::SetArguments(const SlotCoinArguments& arguments) {
  SetWin(arguments.winCoin, arguments.durationTime);
  // Its count starts with the opening, from nothing.
  ShowNothingWon();
  _autoCloseTime = _duration = arguments.duration;
  if (arguments.useDefaultSound) {
    m_sounds = {_sfxSound};
  } else {
    m_sounds = {{"coin_popup_music", arguments.bgmAudio},
                {"coin_popup_count", arguments.winCountAudio}};
  }
}

void SlotCoinDefaultPopup::OpenAction() {
  SlotCountPopup::OpenAction();
  // Not before: a counter that is hidden takes its amount without counting.
  StartCount(_duration - kPauseOnWin);
  for (const SFXAudioClipInfo& sound : m_sounds) {
    SoundManager::Instance().PlayFX(sound.id, sound.audioClip, {.repeat = kSoundRepeats});
  }
}

void SlotCoinDefaultPopup::Skip() {
  if (!_skipable) return;
  SkipCount();
  StartRoutine(SkipClose());
}

Routine SlotCoinDefaultPopup::SkipClose() {
  co_await Seconds(kPauseOnWin);
  Close();
}

void SlotCoinDefaultPopup::CloseAction() {
  for (const SFXAudioClipInfo& sound : m_sounds) SoundManager::Instance().StopFX(sound.id);
  SlotCountPopup::CloseAction();
}

}  // namespace lumora
