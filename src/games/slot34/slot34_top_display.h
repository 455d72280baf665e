#pragma once

#include <string>
#include <vector>

#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Text;

// The message board above the reels: good luck while the reels spin, game over after a spin that
// paid nothing, each winning line with its pay while the pays go round, and the free spins left.
// One message shows at a time. Below them it shows the jackpot, the first amount at once and
// later ones counted.
class Slot34_TopDisplay final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void SetSpin();
  void SetIdle();
  // `line` counts from 1.
  void SetLinePay(int line, Coins pay);
  void SetFreeSpin(int count);

  // `val` in full with thousands separators up to `checkDiv` thousands; above that in thousands,
  // millions, billions or trillions, rounded to a whole one, half away from zero: with 10,
  // 10,000 is "10,000", 10,001 "10K" and 15,500 "16K".
  static std::string ToUnitD(Coins val, Coins checkDiv);

 private:
  enum Message { kGameOver, kGoodLuck, kLinePays, kFreeSpin };
  void Show(Message message);

  Ref<Node> m_UI_GameOver;
  Ref<Node> m_UI_GoodLuck;
  Ref<Node> m_UI_LinePays;
  Ref<Text> m_UI_LinePays_Text;
  Ref<Node> m_UI_FreeSpin;
  Ref<Text> m_UI_FreeSpin_Count;
};

}  // namespace lumora
