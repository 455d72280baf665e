#pragma once

#include <array>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Slot36_FreespinHUD;
class Slot36_JackpotHUD;
class Slot36_WheelBonusHUD;

// Starlight Fairground: the server awards stacks of big wheels (bonus symbols), and the reels that
// carry one stop three symbols short and nudge it in; the stacks on reels 2 to 4 choose one of
// three prize wheels, the third of which holds the jackpot. Tickets on reels 1, 3 and 5 start
// free spins, and each reel's frame lights while they still can.
class Slot36 final : public VeskSlotMachine {
 public:
  static constexpr int kBonusSymbol = 2048;
  static constexpr int kFreeSymbol = 4096;
  // The pays of the wheel bonus are on this line: `bucks` marks the reels of the stacks, bit i
  // for reel i, and `multiply` is the wheel's value.
  static constexpr int kBonusLine = -3;
  static constexpr int kNudgeSteps = 3;

  void Bind(Binder& b) override;

  // Draws each spin's nudges once, at the first stop once the answer is there.
  void StopSpin(bool forceStop) override;
  using VeskSlotMachine::StopSpin;

  // Of the model's result: the first bonus pay's reels with stacks, the last one's amount.
  int GetBucks() const;
  bool IsJackpot() const;
  Coins GetJackpotPay() const;

  // The nudge that each reel stops with in this spin: 0, 3 or -3.
  const std::vector<int>& NudgeCounts() const { return m_NudgeCountArray; }
  bool NudgesDrawn() const { return m_nudgesDrawn; }
  void SetFreeReelBG(bool active);
  bool IsFreeReelBGActive(int reelIndex) const;

  // Bound to the anticipation's and the reels' events in the template.
  void OnNudgeStart(int reelIndex);
  void OnNudgeEnd(int reelIndex);
  void OnStartReelAcc(int reelIndex);
  void OnEndReelAcc(int reelIndex);
  void OnSlowDownEnd(int reelIndex, int symbolID);

  // The whole symbol list of a reel that nudges gets the stack where the nudge brings it in.
  static std::array<int, kNudgeSteps> StackPositions(int nudge, int extraRows);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  void OnReelsStarted(ReelFlags reelIndexFlag) override;
  Routine SpinState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine ResultState() override;
  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine ShowScatterSymbols() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  Routine WheelBonusCoroutine(SpinResult spinData);
  Routine ShowBonusSymbols();
  void PlayReelStopSound(int reelIndex);
  void PlayFreegameIntro(bool fadeIn);
  // Nothing starts or runs, no reel nudges and no stack was awarded: the frames go out.
  bool KeepsFrames() const;
  bool IsFreeReelBGIndex(int reelIndex) const;

  std::vector<Ref<Node>> _reelFreespinBG;
  Ref<Slot36_FreespinHUD> _freespinHUD;
  Ref<Node> _bannerInfoHUD;
  Ref<Slot36_JackpotHUD> _jackpotHUD;
  Ref<Slot36_WheelBonusHUD> _wheelBonusHUD;

  std::vector<int> m_NudgeCountArray;
  bool m_nudgesDrawn = false;  // Once a spin: a forced stop keeps the directions drawn.
  int _jackpotBucks = 0;
  int _freeCount = 0;
  bool _freeEnableReel = false;
  int _wildCount = 0;
  int _bonusCount = 0;
  bool _isNudgeState = false;
};

}  // namespace lumora
