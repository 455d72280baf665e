#pragma once

#include <array>
#include <optional>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Animator;
class ParticleEmitter;
class Slot65_FreespinHUD;
class Slot65_GameInfoHUD;
class Slot65_InstantWinCoinHUD;
class Slot65_JackpotHUD;

// Thunderhoof Ranch: five lines of their own, a jackpot by the count of horseshoes in a pay (two
// for MINOR up to five for GRAND), and free games with a bonus pay and an extra count that the
// server raises. The later reels slow down whenever the pays go on onto them.
class Slot65 : public VeskSlotMachine {
 public:
  static constexpr int kReels = 5;
  static constexpr int kRows = 3;
  static constexpr int kWildLine = -1;
  static constexpr int kBonusLine = -3;
  static constexpr int kWild = 512;
  static constexpr int kBonus = 1024;
  static constexpr int kJackpot = 2048;

  void Bind(Binder& b) override;

  using SlotMachine::Spin;
  // Refused, with the callback told so, until the intro has played.
  void Spin(SpinOptions options) override;

  // The run of reels from the first on that hold a cell of the pay.
  static int GetSymbolHitCount(const PaylineHitInfo& pay);
  // Sets the anticipation of the pays for a hit count; false when it sets none.
  bool SetScatterAccel(int hitCount);
  void ParseExtras(const Extras& extras);
  // Whether any pay is on the jackpot symbols; it also sums and tiers them.
  bool IsJackpot(const SpinResult& result);
  // Whether the wild cells collected since the run began hold this cell.
  bool IsIncludedPayedSymbol(int row, int reel) const;
  bool IsLineHitSymbol(int line, int reel, int row) const;
  bool IsLineHitJackpotSymbol(int reel, int row) const;

  // All dimming off; then for a reel above 0 every reel's but its own.
  void ShowDimmedReel(int reel);
  void ShowAllPayLines(bool active);
  // Hits the cells of the first pay of that line.
  void ShowScatterJackpotWin(int line);

  bool IsIntroComplete() const { return m_bCompleteIntro; }
  const std::array<bool, kReels>& ScatterAccel() const { return _scatterAccel; }
  const std::array<bool, kReels>& JackpotAccel() const { return _jackpotAccel; }
  Coins JackpotPay() const { return _jackpotPay; }
  int JackpotCount() const { return _jackpotCount; }
  int64_t ExtraCount() const { return _extraCount; }
  int64_t BonusPay() const { return _bonusPay; }
  int64_t NextPay() const { return _nextPay; }

 protected:
  void OnSlotMachineEnter() override;
  Routine EnterState() override;
  void OnChangeMode(const std::string& mode) override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult result) override;
  Routine BucksCoroutine(SpinResult result) override;
  void DrawPaylinesAll() override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  bool PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;
  bool DrawsLinesInReplay() const override { return false; }

  Routine FreespinCoroutine(SpinResult result) override;
  Routine ShowScatterSymbols() override;
  Routine ShowScatterSymbolsMute() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenBucksPopup;
  Routine OpenBucksPopup(int bucks, Coins coin);

  void PlayBucksSFX() override {}
  void StopBucksSFX() override {}

  void ShowInstantWinCoins2(Coins coins);
  void ShowJackpotEffect(const SpinResult& result);
  Routine ShowFreespinExtraEffect();
  Routine ShowExtraCountEffect();
  // Counts a bonus pay up, symbol by symbol, over the scatters.
  Routine ShowScatterIntro(SpinResult result);

 private:
  void HideReelDimmed(int reelIndex);
  void CheckAccelCondition(int reelIndex);
  void ShowScatterJackpotAccel(int reelIndex, int nextReel, const std::array<bool, kReels>& flags);
  void ShowAccel(int reelIndex, float xPos, float time);
  // The pay that the free games show: the next one where it is sent, else the bonus pay.
  int64_t ShownPay() const { return _nextPay > 0 ? _nextPay : _bonusPay; }
  // The collected wild cells of every reel, or none before the first run.
  RowsByReel CollectedWilds() const;
  Routine PlaySlotEnterSound(std::string mode);
  Routine ExtraCountStep();

  // From the template.
  Ref<Node> _accel;
  Ref<Node> _effect;
  std::vector<Ref<Node>> _dimmedReels;
  std::vector<Ref<Node>> _paylines;
  Ref<Slot65_InstantWinCoinHUD> _instantWinCoinHUD;
  // From the machine's own node, at entry.
  Ref<Slot65_FreespinHUD> _freespinHUD;
  Ref<Slot65_GameInfoHUD> _gameInfoHUD;
  Ref<Slot65_JackpotHUD> _jackpotHUD;

  bool _isJackpot = false;
  Coins _jackpotPay = 0;
  int _jackpotCount = 0;
  bool _jackpotWaiting = false;
  std::array<bool, kReels> _jackpotAccel{};

  std::optional<std::vector<std::vector<int>>> _scatterPayLine;
  bool _scatterWaiting = false;
  std::array<bool, kReels> _scatterAccel{};
  Coins _scatterPay = 0;
  int _scatterCount = 0;

  int64_t _extraCount = 0;
  int64_t _extraNextCount = 0;
  bool _extraChanged = false;
  int64_t _bonusPay = 0;
  int64_t _nextPay = 0;

  // The symbols that count light as they land.
  LandingCue m_wilds;
  LandingCue m_bonuses;
  LandingCue m_jackpots;
  LandingCue m_onPaylines;

  bool _enterStatus = true;
  bool m_bCompleteEntry = false;
  bool m_bCompleteIntro = false;
};

}  // namespace lumora
