#pragma once

#include <array>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

namespace lumora {

class Skeleton;
class Text;

// The panel of free games: the games left, and the gold rhinos collected towards the next middle
// symbol that turns into a rhino. It only shows what the machine tells it.
class Slot72_FreespinHUD final : public SlotUIModule {
 public:
  // Collected gold rhinos at which the middle symbols turn high.
  static constexpr int GOLDHIGH_MID4_COUNT = 3;
  static constexpr int GOLDHIGH_MID3_COUNT = 7;
  static constexpr int GOLDHIGH_MID2_COUNT = 13;
  static constexpr int GOLDHIGH_MID1_COUNT = 20;

  // The looks of a middle symbol.
  static constexpr std::string_view kAhead = "stop_s";
  static constexpr std::string_view kNext = "trans_gb";
  static constexpr std::string_view kTurning = "trans_g";
  static constexpr std::string_view kReached = "stop_g";

  void Bind(Binder& b) override;

  // `bAni` false shows the state of `count` at once; true plays what one more gold rhino changes.
  void SetGoldHighCount(int count, bool bAni);
  // Shows the games still to play.
  void SetFreespinCount(int cnt, int totalCnt);
  void DelayCall(float delay, Callback<> callback);

  // The gold rhinos still needed for the next step; 3 once every step is reached.
  static int NextHighCount(int count);

 private:
  // The markers and symbols by step: MID4, MID3, MID2 and MID1.
  static constexpr int kSteps = 4;

  Routine _DelayCall(float delay, Callback<> callback);
  // One marker shown, or none for -1; the completed mark with none.
  void ShowNextMarker(int step);
  void SetLooks(std::array<std::string_view, kSteps> looks);

  Ref<Skeleton> m_CollectedHighSymbol;
  Ref<Text> m_CollectedHighCount;
  Ref<Node> m_CollectTxt;
  Ref<Text> m_NextHighCount;
  std::array<Ref<Node>, kSteps> m_NextMid;
  Ref<Node> m_CompletedCollect;
  Ref<Text> m_FreespinCount;
  std::array<Ref<Skeleton>, kSteps> m_SkelMid;
  SFXAudioClipInfo CollectCompleteMidSFX;
  SFXAudioClipInfo CollectNextMidSFX;
};

// The win over the reels: it pops in, counts, rests 1.1 s, and shrinks as it hops and drops away.
class Slot72_InstantWinCoinHUD final : public PulseDropInstantWinHUD {
 public:
  using PulseDropInstantWinHUD::ShowInstantMultiflyCoins;
  // Pulses higher for a tripled win.
  void ShowInstantMultiflyCoins(Coins coins, int multi, float durationTime);

 protected:
  Style GetStyle() const override {
    return {.fall = {.to = -120, .seconds = 0.4f, .delay = 0.2f}, .hidesAfter = 1};
  }
  PulseStyle GetPulseStyle() const override {
    return {.restAfterCount = 1.1f, .scale = 1.25f, .hidesAfter = 1.25f};
  }
};

}  // namespace lumora
