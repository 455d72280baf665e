#pragma once

#include "platform/events/observable.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/multiplier_instant_win_hud.h"

namespace lumora {

class Text;

// The banner above the reels: the jackpot in the main game, its first amount at once and later
// ones counted; during a run the spins left, which pulse as they change.
class Slot45_TopDisplay final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void SetFreeSpin(int count);
  void SetNormal();

  int freeSpinRemainCount() const { return m_FreeSpinRemainCount.Get(); }

 protected:
  void OnCreate() override;

 private:
  void OnRemainCount(int count);

  Ref<Node> m_UI_Normal;
  Ref<Node> m_UI_FreeSpin;
  Ref<Text> m_UI_FreeSpin_Count;
  Observable<int> m_FreeSpinRemainCount{0};
};

// The win near the reels, which each hammer makes swell as it adds its share.
class Slot45_InstantWinCoinHUD final : public MultiplierInstantWinHUD {
 protected:
  Style GetStyle() const override { return {.hidesAfter = kHidesAfterDrop}; }

 private:
  static constexpr float kHidesAfterDrop = 1.5f;
};

}  // namespace lumora
