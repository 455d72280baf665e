#pragma once

#include <functional>
#include <optional>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Skeleton;
class Slot40_FreespinHUD;

// Chilli Drop Cantina: scatters on the middle reels start free spins, and bonus peppers on the
// first, third and fifth reels start a bonus game of respins on a board of its own, played in a
// popup over the hidden reels. Each pepper that stays on that board shows a value of the server's,
// and one of them may be the jackpot.
class Slot40 final : public VeskSlotMachine {
 public:
  static constexpr char POPUP_MINIGAME[] = "Slot40_MinigamePopup";
  // The value that stands for the jackpot symbol among `extras`.
  static constexpr int64_t kJackpotValue = -2;

  void Bind(Binder& b) override;

  // The anticipation effect's start and end, by reel. The template binds them.
  void OnStartReelAcc(int reelIndex);
  void OnEndReelAcc(int reelIndex);
  // A slowdown end with the symbol that landed; nothing here.
  void OnSlowDownEnd(int reelIndex, int symbolID);

  // The result's `extras` exist and hold the jackpot's value.
  static bool IsJackpot(const SpinResult& result);
  // A pepper's value as the bonus game adds it up: the jackpot's, or an amount from 0 to 2^53 - 1.
  // Anything else can only be damage, and is dropped.
  static std::optional<int64_t> BonusValue(int64_t value);
  // The values that the bonus game adds up, the dropped ones left out.
  static int64_t SumOfBonusValues(const Extras& values);
  // The reels and their backdrop.
  void ShowReelController(bool active);

  ObjectPool<Skeleton>& bonusSymbolPool() { return *_bonusSymbolPool; }
  int scatterCount() const { return _scatterCount; }
  int bonusCount() const { return _bonusCount; }
  bool scatterWaiting() const { return _scatterWaiting; }
  bool bonusWaiting() const { return _bonusWaiting; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void PlaySpinSFX() override;
  void StopSpinSFX() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;

  Routine ResultState() override;
  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine OpenExtraPopup() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void CountAnticipation(const SharedList<SharedList<int>>& columns);
  Routine MinigameCoroutine(SpinResult result);
  Routine ShowBonusSymbols(bool isMiniGameStart);
  Routine OpenMinigamePopup(SpinResult result);
  void OnMinigameClosed();
  void ShowBaseGameTitles();
  void ShowFeatureTitles();

  Ref<Slot40_FreespinHUD> _freespinHUD;
  Ref<Node> _bannerInfoHUD;
  Ref<Node> _reelShadow;
  Ref<Node> _titleNormal;
  Ref<Node> _titleWinSkel;

  std::function<bool(int)> m_isScatter;
  std::function<bool(int)> m_isBonus;  // The data file's `extra` symbols.
  std::optional<ObjectPool<Skeleton>> _bonusSymbolPool;
  int _scatterCount = 0;
  int _bonusCount = 0;
  bool _scatterWaiting = false;
  bool _bonusWaiting = false;
};

}  // namespace lumora
