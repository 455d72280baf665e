#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

class Skeleton;
class Slot73_FrogPot;
class Slot73_JackpotHUD;
class Slot73_MiniGame;

// Lantern Frog Festival: fireworks that land fly into the frog's pot, which grows with the
// server's gauge. The frog may throw wilds onto the reels, or open a pick of twelve coins for
// one of four jackpots; three scatters start free spins.
class Slot73 : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_FIREWORK_ID = 256;
  static constexpr int SYMBOL_WILD_ID = 2048;
  static constexpr int SYMBOL_SCATTER_ID = 4096;
  // The ids under which the popups are cached, equal to their templates' names.
  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot73_FreespinsPopup";
  static constexpr char SLOT_EXTRA_POPUP_ID[] = "Slot73_ExtraPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot73_JackpotPopup";
  static constexpr char SLOT_TOTAL_POPUP_ID[] = "Slot73_TotalPopup";
  static constexpr int kFlightPoolSize = 9;

  // Also the index of the jackpot's amount in `progs`.
  enum class JackpotType { NONE = -1, GRAND = 0, MEGA = 1, MAJOR = 2, MINOR = 3 };
  // The feature that a spin's extras[0] announces.
  enum class FeatureType { NONE = 0, FEATURE_RANDOM = 2, FEATURE_JACKPOT = 3 };

  // One wild that the frog throws: its id, reel and row from the bottom.
  struct RandomWildInfo {
    int symbolId = 0;
    int reelIndex = 0;
    int symbolIndex = 0;
  };

  // The feature of a spin: extras[0], none when `extras` is empty or missing.
  static FeatureType FeatureOf(const Extras& extras);
  // The jackpot whose amount in `progs` (the model's, which an answer without amounts leaves as
  // they were) a line -2 pay equals; a later matching pay replaces an earlier one.
  static JackpotType JackpotTypeOf(const Progs& progs, const SpinResult& result);
  // `progs` after a jackpot win: the first pay whose `jackpot` is above 0 writes its `prog` into
  // the entry of that jackpot (6 MINOR, 7 MAJOR, 8 MEGA, 9 GRAND). None without such a pay.
  static std::optional<Progs> ProgsAfterWin(const SpinResult& result, const Progs& progs);
  // The wilds of the cell block from extras[2] on, by reel and row from the bottom; every cell
  // that the block leaves out holds 0.
  static std::vector<std::vector<int>> FeatureSymbolsOf(const Extras& extras, int columns,
                                                        int rows);
  // The wilds to throw, column by column from the left and in each from the top row down.
  static std::vector<RandomWildInfo> WildsOf(const std::vector<std::vector<int>>& symbols);

  void Bind(Binder& b) override;

  // A flight from a landed firework to the pot.
  void ShowAnimateOmberlyMoving(Vec3 fromPos, const Ref<Symbol>& wildSymbol);
  JackpotType GetJackpotType() const;
  void UpdateJackpotProgressNumber();
  // Its wild sounds once for a reel that shows one; no operation of the game calls it.
  void WildSymbolTrigger(int reelIndex);
  void PlayFrogCryingSFX();

  bool AreFlightsUnderWay() const;
  const std::vector<std::vector<int>>& featureSymbolIds() const { return m_FeatureSymbolIdList; }
  int scatterCount() const { return m_scatters.tally().reels; }
  bool isIntroPending() const { return slotIntro; }

  float _randomFeatureDelayTime = 1.5f;
  float _randomWildStartDelay = 1.5f;
  float _randomWildFixedStartDelay = 1;
  float _randomWildFixedDelay = 0.09f;
  float _randomWildEndDelay = 1.5f;
  float _randomWildScatterDelay = 0.4f;
  float _omberlyMoveTime = 0.4333f;
  float _OmberlyOffsetY = 0.2f;
  float _jackpotStartDelayTime = 0.5f;
  float _jackpotFrogScatterDelayTime = 0.2f;
  float noHitWaitTime = 1;
  float miniGameHideDuration = 0.5f;
  float freespinResultDelay = 0.5f;
  float drawHitSymbolDelay = 0.1f;
  float extraPopupDelay = 1.5f;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine EnterState() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  Routine ShowScatterSymbols() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  Routine OpenFreespinsResultPopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;

 private:
  Routine ReadyToPlaySlot();
  Routine WaitForFlights();
  Routine ShowJackpotWin(SpinResult result, int jackpotType);
  void ShowJackpotWinAmounts(const SpinResult& result);
  Routine FreeSpinStep(SpinResult result);
  void NoHitScatterSymbol();
  void PlayModeBGM();

  // The features.
  Routine AnimateOmberlyMoving(Vec3 from, Ref<Symbol> symbol);
  Routine SequenceRandomWildFeature(int featureIndex);
  Routine AnimateRandomWildFeatureStart();
  Routine AnimateFixedWild();
  Routine SequenceJackpotFeature(int jackpotType);
  Routine MiniGameSequence(int jackpotType);

  // The backgrounds.
  Routine AnimateNormalModeBGIntro();
  Routine AnimateNormalModeReel();
  Routine AnimateNormalModeBGChange();
  Routine AnimateFreeModeBGChange();

  Ref<Skeleton> m_MainBg;
  Ref<Skeleton> m_ReelBGSkeleton;
  Ref<Node> m_ReelUI;
  Ref<Slot73_JackpotHUD> m_JackpotHUD;
  Ref<Slot73_FrogPot> m_FrogPot;
  Ref<Slot73_MiniGame> m_MiniGame;
  SoundClip m_MiniGameBGM;

  LandingCue m_scatters;  // The scatters heard in this stop.
  bool _IsFireworkSFXPlay = false;
  bool slotIntro = true;
  std::vector<std::vector<int>> m_FeatureSymbolIdList;
  std::optional<ObjectPool<Skeleton>> m_OmberlyObjectPool;
  std::optional<Flights> m_omberlies;
};

}  // namespace lumora
