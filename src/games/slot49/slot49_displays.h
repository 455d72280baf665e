#pragma once

#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/input/pointer.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

class Text;

// A payline each, drawn while it is a win line or while the pointer rests on its button.
class Slot49_Paylines final : public Component, public IPaylines {
 public:
  void Bind(Binder& b) override;
  void Init(ReelController& reelController, const PaylineList& paylineList) override;
  void Draw(int lineIndex, int length, bool clear) override;
  void Clear() override;
  void OnPointerEnter(int idx);
  void OnPointerExit(int idx);

 private:
  bool Shows(int idx) const { return _bArrIsWinline[idx] || _bArrIsPointerEnter[idx]; }
  void Refresh(int idx);

  std::vector<Ref<Node>> _objArrPayline = std::vector<Ref<Node>>(9);
  SFXAudioClipInfo _sndOnEnter;
  std::vector<bool> _bArrIsWinline;
  std::vector<bool> _bArrIsPointerEnter;
};

// Swaps the reel frames for a run, counts its spins down and writes the jackpots.
class Slot49_SlotUIModule final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool active) override;
  void OnFreespinProgress(int current, int total) override;
  void InitJackpotText(SlotUI& slotUI);

 private:
  Ref<Text> _txtFreespinCount;
  Ref<Node> _objNormalReelFrame;
  Ref<Node> _objFreespinReelFrame;
  Ref<Node> _objLeftRollingRoot;
  std::vector<Ref<Text>> _txtArrJackpotAmount;
};

class Slot49_XButtonOver final : public Component, public PointerHoverHandler {
 public:
  void Bind(Binder& b) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void OnCreate() override;

 private:
  Vec2 _origin{};
  Vec2 _offSet{0, 2};
};

class Slot49_PlayClickSound final : public Component, public PointerClickHandler {
 public:
  void Bind(Binder& b) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  SFXAudioClipInfo _sndClick;
};

// Anticipation that counts as reels enter their full spin and as they land, and that always
// anticipates after a 64 and a 128 at the foot of the first two reels.
class Slot49_ReelAccEffect final : public ReelAccEffect {
 public:
  static constexpr int kFirstPairId = 64;
  static constexpr int kSecondPairId = 128;

 protected:
  void OnReelControllerInit() override;
  void ResetCounts() override;
  void OnSpin(int reelIndex) override;
  void OnSlowdownEnd(int reelIndex) override;
  void OnSkip(int /*reelIndex*/) override {}
  void HideEffect(int reelIndex) override;

 private:
  // What the rule counts on one reel.
  int CountOnReel(int ruleIndex, int reelIndex);
  bool ShowsOnPayline(int line, int reelIndex, int id);
  bool OpensWithThePair() const;

  std::vector<int> m_PaylineIndexList;
};

}  // namespace lumora
