#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

namespace lumora {

class Skeleton;
class Playback;

// A nugget: its amount, or one of the four jackpot faces, over a nugget that pulses with the
// symbol's animations. The machine decides what it shows (Slot63::SetSymbolBet).
class Slot63_NuggetSymbol final : public PrizeSymbol {
 public:
  // A key of a pulse: the frame, at 60 a second, and the scale there.
  struct Key {
    float frame;
    float scale;
  };

  void Bind(Binder& b) override;

  // Face 0 is the amount, amount x total bet; faces 1 to 4 the jackpots, the top one first. A
  // face that the nugget does not have changes nothing.
  void SetSymbolUneven(int amntIdx, int64_t amount, int64_t totalBet);
  void SetTotalBet(int64_t totalBet);
  void StopUnevenAnimation();
  static float GetTargetRatio(float startFrame, float endFrame, float startValue, float endValue,
                              float curFrame);
  // The pulse that an animation of that name starts; none for other names.
  static std::span<const Key> PulseOf(std::string_view animation);

  int shownFace() const { return m_idxAmount; }
  int64_t amount() const { return m_lAmount; }

 protected:
  void OnCreate() override;

 private:
  void OnChangeSymbolState(SymbolParam param);
  void OnAnimation(Playback& playback);
  Routine Pulse(std::vector<Key> keys);
  Node* ShownFace() const;

  Ref<Skeleton> m_Nugget;
  Ref<Node> m_Uneven;
  std::vector<Vec3> m_szUneven;
  int m_idxAmount = 0;
  int64_t m_lAmount = 1;
  RoutineHandle UnevenCor;
};

// The four jackpots over the reels. A won jackpot is highlighted above a mask, once or looping,
// and its amount pulses as its animation starts and at each loop.
class Slot63_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // -1 switches every highlight off.
  void SetJackpotState(int targetIndex, bool bLoop);
  void SetJackpotState(int tier) override { SetJackpotState(tier, true); }

 protected:
  // A highlight stays until the game switches it off.
  void OnSpinStart() override {}

 private:
  void OnAnimation(int jackpot);
  void PulseAmount(int jackpot);
  void StopPulse(int jackpot);

  std::vector<std::string> m_SkelAniNameArray;
  Ref<Node> m_Mask;
  bool m_IsFirst = true;
};

// The instant win, which rests for its count and a hide delay and then drops away.
class Slot63_InstantWinCoinHUD final : public PulseDropInstantWinHUD {};

// On the wild: tells the machine of each landing, as the nugget does of its own.
class Slot63_SymbolStateTrigger final : public SymbolStateRelay {};

}  // namespace lumora
