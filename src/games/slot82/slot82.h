#pragma once

#include <optional>
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Skeleton;
class SkeletonBoneChaser;
class Text;

// Firework Harbour: free spins always begin with a choice of runs. Three lanterns anywhere bring
// the choice; the answer to the pick is the run's first spin. A spin of the run may carry a
// multiplier, which a firework writes on its badge, and a run retriggered counts on a badge of its
// own and may offer the choice again.
class Slot82 final : public VeskSlotMachine {
 public:
  static constexpr int kHighMultiplier = 77;  // The top one, with a sound of its own.

  void Bind(Binder& b) override;

  // For the tests.
  int retriggerNum() const { return m_RetriggerNum; }
  bool isRetrigger() const { return m_IsRetrigger; }
  bool isMulti() const { return m_IsMulti; }
  Coins freespinTotalCoin() const { return m_FreespinTotalCoin; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  // The sequences play the music themselves.
  void OnChangeMode(const std::string& /*mode*/) override {}

  Routine EnterState() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void HandlingReentryFreespins() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;

  void PlayIntroSFX() override;
  void PlayScatterHitSFX() override;

 private:
  Routine IntroReel();
  Routine DelayedPlayNormalBGM();
  Routine PlayChoiceBGM();
  Routine MultiplyBadgeCoroutine(SpinResult spinData);
  Routine RetriggerBadgeCoroutine(int retriggerNum);
  Routine FreespineChoiceCoroutine();
  Routine RetriggerChoiceCoroutine();
  Routine OpenChoiceFreeGamePopup();
  Routine AnswerChoice(int choice);
  Routine PlayRunTransition();
  void PlayReelStopSFX(int reelIndex);
  // Marks the wilds of a landing reel that pay, or on the first two reels all of them when the
  // reel has no paying cell. Tells whether it marked any.
  bool MarkWaitingWilds(const Reel& reel);
  void HideRetriggerBadge();

  // Set in the template.
  int m_WildSymbolID = 0;
  Ref<Skeleton> m_BgAni;
  Ref<Skeleton> m_ReelAni;
  Ref<Skeleton> m_MultiAni;
  Ref<Skeleton> m_MultiUI;
  Ref<Skeleton> m_RetriggerUI;
  Ref<Text> m_RetriggerText;
  SoundClip m_ChoiceBGM;
  float m_IntroDelay = 0;
  float m_ShowSymbolTime = 0.5f;
  float m_TransDelay = 1;
  float m_MultiDelay = 1;
  float m_MultiEndDelay = 0.5f;
  float m_RetriggerDelay = 1;
  float m_NoHitDelay = 0.3f;

  Ref<SkeletonBoneChaser> m_BoneChaser;

  // Of the run.
  bool m_IsMulti = false;
  bool m_IsRetrigger = false;
  int m_RetriggerNum = 0;
  Coins m_FreespinTotalCoin = 0;
  int m_ScatterNum = 0;
  bool m_ChoiceContinue = false;
  bool m_ChoiceEnd = false;
  bool m_choiceSent = false;
  Json m_choiceReply;  // Null until the server has answered the pick.
  // The answer to the pick as the model read it, which its spin then plays without reading it
  // again: reading an answer twice would count its win into the run's total twice.
  std::optional<SpinResult> m_parsedReply;
};

}  // namespace lumora
