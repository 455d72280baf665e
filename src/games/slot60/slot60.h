#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class AnimatedNumberCount;
class ParticleEmitter;
class Skeleton;
class Slot60_JackpotHUD;
class Slot60_VerticalSpin;
class Text;

// Starfall Vault: five reels of three rows. Three comets start free spins on a grid of three reels,
// whose middle one is a single big reel over the three middle columns. Coins (4000 and above)
// carry multiples of the total bet or a jackpot; when the server marks a coin bonus the board
// turns into one-cell reels that the client respins itself: the coins stay, new ones land where
// the server's script says, and the spins left start again at 3 whenever coins land. Then every
// coin is collected, and MINI, MINOR and MAJOR coins pay their jackpots; a spin whose win reaches
// the GRAND fills the board with grand coins instead.
class Slot60 : public VeskSlotMachine {
 public:
  static constexpr int RANDOM_SYMBOL_INDEX = 1;
  static constexpr int SCATTER_SYMBOL_INDEX = 1024;
  static constexpr int WILD_SYMBOL_INDEX = 512;
  static constexpr int BIG_PLACEHOLDER_INDEX = 10;  // The placeholder on the big reel.
  static constexpr int FIRST_COIN_INDEX = 4000;     // Every id from here on is a coin.
  static constexpr int GRAND_COIN_INDEX = 4000;
  static constexpr int MINI_COIN_INDEX = 4096;
  static constexpr int MINOR_COIN_INDEX = 8192;
  static constexpr int MAJOR_COIN_INDEX = 16384;
  static constexpr int LAST_JACKPOT_COIN_INDEX = 16385;
  static constexpr int FIRST_HIGH_SYMBOL_INDEX = 32;
  static constexpr int LAST_HIGH_SYMBOL_INDEX = 257;
  static constexpr int PLAIN_SYMBOL_KINDS = 8;  // 1 to 128, one bit each.

  static constexpr int GRAND = 0;
  static constexpr int MAJOR = 1;
  static constexpr int MINOR = 2;
  static constexpr int MINI = 3;

  static constexpr int COIN_CELLS = 15;  // The coin grid; the server's cells of the whole board.
  static constexpr int BIG_COIN_CELLS = 7;
  static constexpr int BIG_CENTRE_REEL = 3;  // Of the big coin grid.
  static constexpr int EXTRAS_LANDINGS_INDEX = 15;
  static constexpr int COIN_SPINS_AFTER_LANDING = 3;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot60FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot60FreespinsResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot60JackpotPopup";
  static constexpr float SLOT_EXTRA_POPUP_AUTOCLOSE_TIME = 3.0f;
  static constexpr float JACKPOT_SOUNT_PLAY_TIME = 13.0f;

  static bool IsCoin(int id) { return id >= FIRST_COIN_INDEX; }
  // The jackpot that a coin pays, or none for a coin of another kind.
  static std::optional<int> JackpotOfCoin(int id);
  // A plain symbol at random: 1 shifted left by 0 to 7.
  static int RandomPlainSymbol();
  // The cell of the whole board, column + 5 x row from the top, that a reel of a coin grid stands
  // for; -1 for the big centre.
  static int CellOfCoinReel(int reel, bool big);
  // The reels that an array of active entries names, an entry of -1 being no reel.
  static ReelFlags ActiveReelFlags(std::span<const int> activeReels);

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;
  void OnBetChange(Coins value) override;

  // Listeners for the template: the anticipation's start, a coin reel's stop and the intro's
  // start button.
  void OnStartReelAccHandler();
  void OnCoinReelStopSound();
  void OnCoinBonusStartButton();

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(Coins winCoins, int jackpotState);
  Routine OpenCoinBonusResultPopup(Coins winCoin);

  // What a test of the game reads.
  const Ref<ReelController>& mainGrid() const { return OriReelController; }
  const Ref<ReelController>& bigGrid() const { return BigReelController; }
  const Ref<ReelController>& coinGrid() const { return CoinReelController; }
  const Ref<ReelController>& bigCoinGrid() const { return BigCoinReelController; }
  const std::vector<int>& stopCoinReelSymbols() const { return StopCoinReelSymbolList; }
  Coins collectedTotal() const { return bonusTotalCoin; }
  Coins answerEarn() const { return Slot60_earn; }

 protected:
  // What an edition does differently, as values.
  struct Edition {
    bool readsEarn = true;  // The answer's "earn" and "totwin"; else the result's own pays.
    bool stopsReplayForRunSteps = true;      // At a run's start and where spins are added.
    bool clearsWinMeterForBonus = false;     // Outside free spins, after the bonus's first second.
    bool bonusResultShowsCollected = false;  // Else it shows what the spin earned.
    bool collectTotalStartsAtOne = true;     // Else the total shows with the first coin.
  };
  virtual Edition GetEdition() const { return {}; }

  void OnSlotMachineEnter() override;
  RunPopups GetRunPopups() const override;

  Routine SpinState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols) override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void HandlingReentryFreespins() override;
  void LoadSymbols() override;

  bool CarriesSoundEarn(const Json& answer) const;
  bool CarriesPlayableScript(const Json& answer) const;
  // The coins that the spin earned, as the answer tells them.
  Coins SpinEarn(const SpinResult& result) const;
  // The spin's own win as the win meter counts it, before the coin bonus.
  Coins SpinWinOf(const SpinResult& result) const;

 private:
  // ---- Set-up
  void InitReelControllers();
  void InitGrid(ReelController& grid, const std::string& mode);
  void UpdateBet();
  void SetBetCoinController(ReelController& grid);
  void SetFirstReelRandomSymbol();
  void AddCachedAllSound();
  void UseGrid(const Ref<ReelController>& grid);
  static void ShowGrid(const Ref<ReelController>& grid, bool shown);
  static Ref<Slot60_VerticalSpin> SpinOf(const Reel& reel);

  // ---- The result
  // Marks the coin feature and sums the scatter pays.
  bool ScanPays(const SpinResult& result);
  void PlayHighSymbolSound(const RowsByReel& hits);
  void HideReelAccEffects();
  bool InBigLayout() const;
  void UpdateInfoText(int bonusCount, Coins totalCoin, float delay);
  Ref<Node> TopInfoPart(int index) const;
  void WriteCount(int index, int count) const;
  void FadeInSymbol();
  Routine ChangeColor(Ref<Text> text);
  void OnCoinReelSlowdownEndHandler(int reelIndex, Reel& reel);

  // ---- The coin bonus
  Routine DoCoinFeature();
  Routine ShowBonusIntro();
  Routine CoinSpin();
  Routine CoinFeatureSpin(bool isDone, int AppearPos);
  Routine BigCoinFeatureSpin(bool isDone, int AppearPos);
  Routine CoinRespin(bool isDone, int AppearPos, bool big);
  Routine StartAndStopSpin(std::span<const int> activeReels);
  Routine ShowCollectCoin();
  Routine ShowGrandJackpot(bool isDirect);
  Routine ShowHitAndNormal();
  void SetCoinActiveReelArray(std::span<int> activeReels, bool isBigReel);
  void FindSpinPos(bool isDone, int AppearPos);
  void CreateStopReelStrips(bool isDone);
  void CreateBigStopReelStrips(bool isDone);
  void PlanStopSymbol(int r, bool big, bool firstRespin, bool isDone);
  void SetCoinReelStrips(const ReelStripsHelper& strips);
  void CopySymbols(ReelController& grid);
  void SetCoinSymbolText(Symbol& symbol);
  void SetCoinSymbolState(SymbolState state);
  void ClearCoinFeatureSetup();
  // The result's symbol that a reel of the coin grid in play stands for.
  int ResultIdOfCoinReel(const SpinResult& result, int reel, bool big) const;
  bool CoinLandsIn(int cell, bool isDone) const;
  Coins Prog(int jackpot) const;
  bool ReachesGrand(const SpinResult& result) const;
  void PlayMusic(std::string_view name);
  void PlayRunMusic(bool big);

  // ---- Set on the template
  Ref<Node> freeSpinInfo;
  Ref<Node> CoinBonusIntro;
  Ref<Slot60_JackpotHUD> JackpotHUD;
  Ref<ParticleEmitter> PopCoinPS;
  std::vector<Ref<Skeleton>> ReelAccBgEff;
  std::vector<Ref<Node>> TopInfo;
  Ref<ReelController> BigReelController;
  Ref<ReelController> CoinReelController;
  Ref<ReelController> BigCoinReelController;

  // ---- Run time
  Coins scatterWinPay = 0;
  int _scatterSymbolCount = 0;
  Ref<ReelController> OriReelController;
  bool isPlayCoinSFX = false;
  Coins Slot60_earn = 0;
  Coins Slot60_totwin = 0;

  std::vector<int> StopCoinReelSymbolList;
  std::vector<int> SymbolIdList;
  std::vector<int> AppearReelIndex;
  std::array<int, COIN_CELLS> coinSpinActiveReel{};
  std::array<int, BIG_COIN_CELLS> bigCoinSpinActiveReel{};
  bool isClick = false;
  Ref<ReelController> backupReelController;
  Coins bonusTotalCoin = 0;
  LandingCue m_scatters;                    // Lit while three are still possible; driven by hand.
  std::optional<SpinResult> m_bonusResult;  // The result that the bonus plays.
};

// The high-roller edition: the answer's "earn" and "totwin" are not read, the replay of the pays
// goes on through a run's steps, and the coin bonus clears the win meter and shows what it
// collected.
class Slot1060 final : public Slot60 {
 protected:
  Edition GetEdition() const override {
    return {.readsEarn = false,
            .stopsReplayForRunSteps = false,
            .clearsWinMeterForBonus = true,
            .bonusResultShowsCollected = true,
            .collectTotalStartsAtOne = false};
  }
};

}  // namespace lumora
