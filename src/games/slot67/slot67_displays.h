#pragma once

#include <vector>

#include "framework/counting/animated_number_count.h"
#include "platform/base/geometry.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// The jackpot displays' counting number: the framework's, under the game's name.
class Slot67_AnimatedNumberCount final : public AnimatedNumberCount {};

// The four jackpots above the reels. Their numbers shrink together once the MINI amount reaches
// ten digits, and again at eleven; a tier that the Skyhall celebrates loops its "win".
class Slot67_JackpotUI final : public JackpotHUD {
 public:
  static constexpr int kSizedBy = 3;   // The MINI amount sets the size of all four.
  static constexpr int kJackpots = 4;  // A list without all four amounts is not shown.

  Slot67_JackpotUI();
  void OnInitSlotUI(SlotUI& slotUI) override;

  // What the numbers' scale gains, on x and y, for a MINI amount: 0, -0.1 from ten digits and
  // -0.15 from eleven.
  static float ScaleStepFor(Coins mini);

  // "win" loops on the tier's skeleton.
  void PlayWinAni(int targetIdx);
  // The loop ends after its current pass.
  void PlayStopAni(int targetIdx);

 private:
  void SizeNumbers(const Progs& progs);

  std::vector<Vec2> m_JackpotFontSize;  // The numbers' scales as the template has them.
};

}  // namespace lumora
