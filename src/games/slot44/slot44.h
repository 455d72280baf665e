#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/tweens/tween.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/runs/choice.h"

namespace lumora {

class Skeleton;
class Text;

// Riverboat Royale: bucks worth 1, 2 and 3 whose total of 5 to 9 on one pay wins the jackpot of
// that rank in place of the big win, and bells that start a choice of three kinds of free spins,
// each with its own strips and multiplier. The answer to the choice is the first free spin; a
// choice left open is offered again as the game is entered.
class Slot44 : public OffersPendingChoice<VeskSlotMachine> {
 public:
  static constexpr int kLowestJackpot = BucksLadder::kLowestRank;
  static constexpr int kHighestJackpot = BucksLadder::kHighestRank;

  void Bind(Binder& b) override;

  // The meters of ranks 5 and 6, or else those of 7 and 8.
  void ShowJackpotUIHigh(bool bShow);

  Routine OpenFreeGamePopup() override;
  Routine OpenBucksPopup(int bucks) override;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;

  Routine StartFreeSpins() override;
  Routine EndFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void LoadSymbols() override;

 private:
  bool IsJackpotWon() const { return BucksLadder::WinsJackpot(nBucksCnt); }
  Ref<Skeleton> RankAnimation() const;  // Of `nBucksCnt`; none below a jackpot.
  void ShowWonRank();
  void UseModeOfChoice(int choice);
  void LandSpecialSymbols(int reelIndex, const Reel& reel);

  Routine JackpotUIRotation();
  // The counter's text pops, and takes `value` on the way.
  void AniEffect(const Ref<Text>& text, std::string value);

  ChoiceOfThreeRuns m_runs;
  float nAutoCloseTimeForPopup = 30;

  Ref<Node> FREESPIN_BG;
  Ref<Text> freespinCnt;
  std::array<Ref<Node>, 3> m_mulBadges;  // mul_1x, mul_2x and mul_3x.
  Ref<Skeleton> FreeNeoSign;
  // Ranks 5 to 8; the meter of rank 9 always shows.
  std::array<Ref<Node>, 4> m_jackpotUIs;
  std::array<Ref<Node>, 4> m_jackpotTexts;
  std::array<Ref<Skeleton>, kHighestJackpot - kLowestJackpot + 1> m_rankAnimations;  // 5 first.

  std::function<bool(int)> m_isScatter;
  int nScatterCnt = 0;
  int nBucksCnt = 0;
  int nExistBucksTotalAllReel = 0;
  bool bExistScatter = false;  // These two tell of the reel that landed last.
  bool bExistBucks = false;
  Tween m_counterTween;
};

}  // namespace lumora
