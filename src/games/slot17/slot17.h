#pragma once

#include <functional>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;

// Tumbleweed Nine: nine reels of one cell read as one line. Five to nine bucks on the reels win the
// progressive of their count, which takes the place of the big-win popup; sunsets start free spins.
class Slot17 : public VeskSlotMachine {
 public:
  // The bucks of the lowest and of the highest progressive.
  static constexpr int kLeastPrizeBucks = 5;
  static constexpr int kMostPrizeBucks = 9;

  void Bind(Binder& b) override;

  // Hides the titles of the ladder.
  void initJackpotAni();

  Routine OpenBucksPopup(int bucks) override;

 protected:
  void OnSlotMachineEnter() override;
  void PlayIntroSFX() override;
  void OnChangeMode(const std::string& mode) override;
  RunPopups GetRunPopups() const override;

  Routine SpinState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;

 private:
  static constexpr int kLastReel = 8;

  // The title of the bucks counted, half a second after the last reel.
  Routine showJackpotTitleAni();

  Ref<Skeleton> jackpot9;
  Ref<Skeleton> jackpot8;
  Ref<Skeleton> jackpot7;
  Ref<Skeleton> jackpot6;
  Ref<Skeleton> jackpot5;
  Ref<Node> jackpot9Base;
  Ref<Node> bgNormal;
  Ref<Node> bgFree;

  std::function<bool(int)> m_isSunset;
  std::function<bool(int)> m_isBucks;

  bool bExsitsScatter = false;  // On the reel that has just stopped.
  bool bExistsBucks = false;
  int nScatterCnt = 0;  // So far in this spin.
  int nBucksCnt = 0;
  float nAutoCloseTimeForPopup = 30;
};

// The high-roller edition: the same machine under its own kind, on the same bundle, popups and
// display.
class Slot1017 final : public Slot17 {};

}  // namespace lumora
