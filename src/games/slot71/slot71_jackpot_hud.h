#pragma once

#include <vector>

#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Image;
class Skeleton;

// The five jackpots, one for each count of lanterns from 5 to 9: amount k, picture k and frame k
// belong to 5 + k lanterns, so the model's `progs` are shown the other way round (entry 0 is the
// jackpot of 9). The frame of the count reached lights as the reels land; a won jackpot's amount
// turns with its winner picture until the result ends.
class Slot71_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kLeastCount = 5;
  static constexpr int kNone = -1;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // From five on, lights the frame of that count; the same count again changes nothing.
  void ShowJackpotFrameEffect(int jackpotNum);
  void StopJackpotFrameEffect();
  // The won amount and its winner picture take turns, a second each, until `HideWinner`.
  void ShowWinner(int jackpotNum);
  void HideWinner() { endShowWinner = false; }

  int litFrame() const { return m_ExJackpot; }
  bool showsWinner() const { return endShowWinner; }

 private:
  Routine ShowWinnerCouroutine(int index);

  std::vector<Ref<AnimatedNumberCount>> m_JackpotText;
  std::vector<Ref<Image>> m_WinnerImg;
  std::vector<Ref<Skeleton>> m_JackpotFrame;
  int m_ExJackpot = kNone;
  bool endShowWinner = false;
};

}  // namespace lumora
