#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "framework/sound/sound_map.h"
#include "framework/sound/sound_options.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/machine/interlude_event.h"
#include "slot/engine/machine/multiply_data.h"
#include "slot/engine/machine/run_phase.h"
#include "slot/engine/machine/run_popups.h"
#include "slot/engine/machine/win_amounts.h"
#include "slot/engine/reels/landing_watcher.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"

namespace lumora {

class IHighlightPanel;
class IInstantWinCoinHUD;
class IPaylines;

// How a spin is to be played. The defaults are those of the spin button.
//
//   Spin({.enableAutoPay = false, .jsonData = answerToChoice});
//   Spin({.reelIndexFlag = ReelController::ConvertIndexFlag({0, 4})});
struct SpinOptions {
  bool enableAutoPay = true;  // Takes the bet, unless the spin belongs to a run.
  Json jsonData;              // An answer to play instead of asking the server.
  ReelFlags reelIndexFlag = kAllReels;
  SpinDebug developer;
  // False when the spin was refused; otherwise whether the answer could be read.
  Callback<bool> onCompleteCallback;
};

// The machine that every game extends; docs/slot-engine.md shows how.
//
// It runs the routine that is named like `m_State`, again and again. A routine ends its state by
// writing the next one and returning. A write from elsewhere shows at once, but the next routine
// starts only when the running one has ended.
//
// Every state is a short list of steps, and each step can be called or overridden on its own. A
// class that overrides one form of an overloaded operation brings the others back with `using`.
class SlotMachine : public BaseSlotMachine {
 public:
  // Seconds, for the games' popups.
  static constexpr float SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME = 30;
  static constexpr float SLOT_WIN_POPUP_AUTOCLOSE_TIME = 30;
  static constexpr float SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME = 30;
  static constexpr float SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME = 30;

  void Bind(Binder& b) override;

  // ---- Life cycle

  // Ends by broadcasting "OnSlotMachineInit" with the machine.
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;
  void InitSymbolsManager();
  // Asks for the enter and bet answers, and broadcasts "OnSlotMachineEnter", which starts the play.
  void Enter() override;
  // An enter answer that the game cannot stage is refused as one the model cannot read.
  virtual bool EnterAnswerFits(const Json& /*answer*/) const { return true; }
  // Unless it is forced, leaving an unfinished run first asks the player to give it up.
  void Exit(bool forceExit);

  SlotState GetCurrentState() const { return m_State; }
  const Ref<ReelController>& reelController() const { return m_ReelController; }
  const Ref<IndivReelController>& inDivReelController() const { return m_IndivReelController; }
  const Ref<IPaylines>& paylines() const { return m_paylines; }
  ReelStripsHelper& reelStripsHelper() { return m_ReelStripsHelper; }

  // ---- Spinning and betting

  // The form that the machine's own spins and the space key use.
  virtual void Spin();
  // Every spin comes through here. It is ignored in `EnterState`, and refused while reels turn.
  virtual void Spin(SpinOptions options);
  // The stop button. It has no effect until the answer is there; during a result it skips.
  virtual void StopSpin(bool forceStop);
  virtual void StopSpin(ReelStop stop);

  void SetBet(Coins bet, Callback<bool> onComplete = {});
  // At the ends of the list these give the current line bet.
  Coins GetNextBet() const;
  Coins GetPrevBet() const;
  bool IsLastBet() const;
  bool IsFirstBet() const;

  // ---- The handler, called with the model's values

  void RequestSlotEnter(AnswerCallback callback);
  void RequestSlotBet(Coins bet, AnswerCallback callback);
  void RequestSlotSpin(AnswerCallback callback, const SpinDebug& developer = {});
  void RequestSlotNext(AnswerCallback callback, const SpinDebug& developer = {});
  void RequestSlotChoice(int choice, AnswerCallback callback, const SpinDebug& developer = {});
  void RequestSlotSelect(int select, AnswerCallback callback, const SpinDebug& developer = {});
  void RequestSlotLeave();
  void RequestSlotGiveUp(AnswerCallback callback);

  bool CheckCoin();
  bool PayCoin();
  void EarnCoin(Coins coin);
  void MoreCoin();
  bool IsBigWin(Coins winCoin);
  void Share(const std::string& value);
  void OnStateChange(SlotState state);
  void OnExit();

  void OpenCommonBigwinPopup(Coins winCoin, Callback<> onCloseCallback);
  void OpenCommonEpicwinPopup(Coins winCoin, Callback<> onCloseCallback);
  void OpenCommonJackPotPopup(Coins winCoin, Callback<> onCloseCallback);
  void OpenCommonCoinUpPopup(Coins winCoin, bool sound, SoundClip bgmAudio, SoundClip winCountAudio,
                             Callback<> onCloseCallback,
                             std::optional<float> duration = std::nullopt);
  void OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onCloseCallback);

  // ---- The game's own sounds, by name; a name that `sounds` lacks is reported

  void PlaySound(std::string_view name, const SoundOptions& options = {}) const;
  void StopSound(std::string_view name) const;
  SFXAudioClipInfo Sound(std::string_view name) const { return sounds[name]; }
  const SoundList& Sounds(std::string_view name) const { return sounds.List(name); }

  // ---- Symbols and reels

  // The ids of the symbols that the data file gives that role.
  std::vector<int> SymbolIdsOf(SymbolRole role) const;
  // Tells `watcher` of every spin of the reels in play from now on, until the machine goes.
  // Watching one again changes nothing.
  void Watch(LandingWatcher& watcher);

  // ---- The slot screen; without one these do nothing

  void OnFreespinDisplayActive(bool value);
  void OnFreespinProgress(int current, int total);
  void OnBetActive(bool value);
  virtual void OnBetChange(Coins value);
  void OnTopUiActive(bool value, float duration);
  void OnBottomUiActive(bool value, float duration);
  void OnWinSpin(Coins value) { OnWinSpin(value, winDurationTime); }
  void OnWinSpin(Coins value, float duration);

  // ---- Popups; each routine ends when its popup has closed

  virtual Routine OpenBigwinPopup(Coins coins);
  virtual Routine OpenJackpotPopup(Coins coins);
  // Without a duration the coin popup closes itself after the handler's own.
  virtual Routine OpenCoinUpPopup(Coins coins, bool sound, SoundClip bgmAudio,
                                  SoundClip winCountAudio,
                                  std::optional<float> duration = std::nullopt);
  virtual Routine OpenFreespinsResultPopup(Coins coins);
  virtual Routine OpenFreespinsResultPopup();  // The one that ends a run.
  // These four are the game's to fill; here they only take a frame.
  virtual Routine OpenExtraPopup();
  virtual Routine OpenFreeGamePopup();
  virtual Routine OpenRespinPopup();
  virtual Routine OpenBucksPopup(int bucks);

  // The handler's common popups, on which the first five above fall back.
  virtual Routine WinPopupCoroutine(Coins winCoins);
  virtual Routine JackpotPopupCoroutine(Coins winCoins);
  virtual Routine CoinUpCoroutine(Coins winCoins, bool sound, SoundClip bgmAudio,
                                  SoundClip winCountAudio,
                                  std::optional<float> duration = std::nullopt);
  virtual Routine FreeSpinsResultPopupCoroutine(Coins winCoins);
  virtual Routine FreeSpinsResultPopupCoroutine();
  // How long the win box takes to count the run's total when a common popup over a run reports
  // its own count time (0 when the player skipped the count). By default the box keeps pace.
  virtual float RunTotalCountTime(float popupCountTime) const { return popupCountTime; }

  // ---- Displays

  // Marks the listed cells `HIT` and all others `NO_HIT`. Does nothing while reels turn.
  virtual void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                          int stateIndex = 0, int otherIndex = 0, bool ignoreStickySymbols = false);
  // Puts the amount that a jackpot starts again from into the model's `progs`.
  void UpdateJackpotProgress();

  // For instant-win displays that are made after `Init`. False when nothing changed.
  bool AddInstantWinCoin(const Ref<IInstantWinCoinHUD>& display);
  bool RemoveInstantWinCoin(const Ref<IInstantWinCoinHUD>& display);
  bool ConstainsInstantWinCoin(const Ref<IInstantWinCoinHUD>& display) const;

  // Slides the machine aside, or back.
  void TourneyToggle(bool toggle);

  // ---- Events

  InterludeEvent OnInterludeEndResult;  // Runs between a result and the idle state.
  Event<> onProcessStartMultiplyEffect;
  Event<const MultiplyHitData&> onStartMultiplyEffect;
  Event<const MultiplyHitData&> onEndMultiplyEffect;
  Event<> onProcessEndMultiplyEffect;

  // ---- Settings, from the game's template. Times are in seconds.

  std::string normalMode = "normal";
  std::string freespinMode = "freespin";
  std::string normalRespinMode = "normal";
  std::string freespinRespinMode = "freespin";
  ReentryFreespinsType prevFreespinsHandleType = ReentryFreespinsType::CONTINUE;
  ReentryRespinType prevRespinHandleType = ReentryRespinType::NONE;

  float resultDelayTime = 0.1f;
  float symbolAnimationTime = 2;
  float winDurationTime = 1;  // The count-up.
  float winDelayTime = 1;     // The pause after it.
  ResultHitSymbolsAllType hitSymbolsAllType = ResultHitSymbolsAllType::PAYLINES;
  ResultHitSymbolsLoopType loopHitSymbolsAndPaylines = ResultHitSymbolsLoopType::PAYLINES;
  ResultWincoinsType winCoinsType = ResultWincoinsType::ALL;
  std::vector<int> includePaylineList;  // Negative lines whose pays count as payline wins.
  bool resetSymbolsOnResultState = false;
  ResultSkipType resultSkipType = ResultSkipType::NONE;

  float multiplyAnimationTime = 2;
  ResultMultiplyAnimationType multiplyType = ResultMultiplyAnimationType::NONE;
  int multiplyDataStartIndex = 0;  // Where the multiplier of each cell begins in `extras`.
  int fixedMultiplyValue = 0;      // When 1 or more, that of every cell.
  std::vector<int> convertMultiplyValueToStateIndexList;  // The multiplier of each `MULTIPLY` look.
  std::vector<MultiplySymbolInfo> convertSymbolIDToMultiplyValue;

  ResultRespinSymbolsType respinType = ResultRespinSymbolsType::NONE;
  bool keepWinCoinWhileRespin = true;
  int respinDataStartIndex = 0;  // Where the sticky symbol of each cell begins in `extras`.
  bool removeAllStickySymbolsNoRespin = true;

  float freeSpinStartDelay = 0;
  float freeSpinEndDelay = 0;
  bool activeFreespinHudAfterPopup = false;
  float extraSymbolAnimationTime = 1;
  ResultExtraSymbolAnimationType extraSymbolType = ResultExtraSymbolAnimationType::NONE;
  int fixedExtraSymbolValue = 1;
  ResultBucksType bucksType = ResultBucksType::NONE;
  int minimumBucksCount = 4;
  bool saveBeforeFreespinSymbols = true;  // A run ends with the symbols that started it.
  RandomMysterySymbolsType randomizeMysterySymbolsType = RandomMysterySymbolsType::ONCE;

  SoundMap sounds;  // The game's own.
  SoundClip normalBGM;
  SoundClip freespinBGM;
  SFXAudioClipInfo introSFX;
  SFXAudioClipInfo spinSFX;
  SFXAudioClipInfo stopSFX;
  SFXAudioClipInfo winSFX;
  SFXAudioClipInfo winStopSFX;
  SFXAudioClipInfo multiplySFX;
  SFXAudioClipInfo scatterHitSFX;
  SFXAudioClipInfo extraSFX;
  SFXAudioClipInfo stickySFX;
  SFXAudioClipInfo respinSFX;
  SFXAudioClipInfo bucksSFX;

  bool ignoreForceStop = false;  // A forced stop becomes an ordinary one.
  bool ignoreStop = false;
  bool preventStateTransition = false;  // Holds the next state's routine back.
  // Holds the idle state's routine, which starts auto spins, free spins and respins, at rest.
  bool holdAutomaticSpins = false;

 protected:
  // ---- Life cycle

  void OnCreate() override;
  void OnDestroy() override;
  // A game registers its popups and restores its displays here, after calling this one.
  virtual void OnSlotMachineEnter();
  virtual void OnSlotMachineExit();
  virtual void InitPayliens();

  // For a game with a second set of reels.
  void GiveFirstStrips(ReelController& reels);
  void SubscribeReelHooks(ReelController& reels);
  void UnsubscribeReelHooks(ReelController& reels);

  // ---- States

  virtual void OnStateChangeHandler(SlotState /*state*/) {}
  virtual Routine EnterState();
  virtual Routine IdleState();
  virtual Routine SpinState();
  virtual Routine EndSpinState();
  virtual Routine ResultState();
  virtual Routine EndResultState();

  // ---- The steps of the idle state

  // Starts the spin that is due without the player, if any. False when auto spin ran out of coins.
  virtual bool SpinIfDue();
  // The counter shows the free spin that is about to start.
  void CountNextFreeSpin();
  void SpinNextFreeSpin();
  bool SpinNextAutoSpin();

  // ---- The steps of a spin

  // Takes the bet unless the spin belongs to a run. False, after offering more coins, without
  // enough.
  bool TakeBet();
  virtual void RequestSpin(const SpinDebug& developer, Callback<bool> onCompleteCallback);
  // Runs `SpinHandler`, and tells the handler when that leaves no new result to stop on.
  void ReceiveSpinAnswer(const Json& jsonData, Callback<bool> onCompleteCallback);
  virtual void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback);
  // Gives each reel a strip that stops on the model's result.
  void SetResultStrips() { SetResultStrips(m_ReelStripsHelper); }
  // The same from strips of the game's own choosing.
  void SetResultStrips(const ReelStripsHelper& strips);
  // For a game that makes its result strips itself: the first `rows` that a strip lands on must be
  // symbols of the game, or the answer fails as one that cannot be read.
  void CheckLandingSymbols(const ReelStrips& strips, int rows) const;
  // The same of the answer's board as it came, for a game that shows it as it is.
  void CheckBoardSymbols() const;
  // The same for a game whose boards name ids of its own making, each checked as the symbol that
  // `shownAs` gives for it.
  void CheckBoardSymbols(const std::function<int(int)>& shownAs) const;
  // The reels have been asked to start, before the answer is asked for or read. A game with a
  // second set of reels starts it here.
  virtual void OnReelsStarted(ReelFlags /*reelIndexFlag*/) {}
  // Where a game rewrites the strip on which a reel is about to stop.
  virtual ReelStrips OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) { return reelStrips; }

  // The model holds a result that has not been presented yet.
  bool HasFreshResult() const;
  RunPhase Phase() const { return {*model, HasFreshResult()}; }
  void ClearWinDisplay();
  // Empties the win box, unless a run keeps its total there.
  virtual void ResetShownWin();
  // Stops the reels when the result is there, and ends the spin state when they rest. A game that
  // plays something first passes it as `beforeStop`; stop input is ignored while it runs.
  Routine StopReelsOnResult(std::function<Routine()> beforeStop = nullptr);
  virtual void OnStopHandler() {}
  virtual void OnForceStopHandler() {}

  // The events of the first reel controller. `OnReelReadyHandler` is the game's to subscribe.
  virtual void OnReelReadyHandler(int /*reelIndex*/, Reel& /*reel*/) {}
  virtual void OnReelSpinHandler(int /*reelIndex*/, Reel& /*reel*/) {}
  virtual void OnReelSlowdownStartHandler(int /*reelIndex*/, Reel& /*reel*/) {}
  virtual void OnReelSlowdownReachedStopLine(Reel& /*reel*/) {}
  virtual void OnReelSlowdownEndHandler(int reelIndex, Reel& reel);
  virtual void OnReelEndHandler(int /*reelIndex*/, Reel& /*reel*/) {}
  virtual void OnReelIdleHandler(int /*reelIndex*/, Reel& /*reel*/) {}

  // ---- The steps of a result
  //
  // A result reads as a head, a middle and a tail (docs/slot-engine.md):
  //
  //   const SpinResult result = BeginResult();
  //   co_await Inline(ShowWinsBesideBigWin(result));   // or ShowWinsThenBigWin, ShowWinsBeside
  //   EndWinDisplay();
  //   co_await Inline(SettleResult(result, result.totalWinCoin));

  // Whether the spin at hand is paid rather than one of a running free-spin run: before a new
  // result is on show the model's free-spin flag is held against the run's start, afterwards
  // against its end. The spin that triggers a run and the first after its last count as paid.
  bool IsNormalSpin() const;

  // The head: `TakeResult`, then `ResetSymbolsForResult`.
  SpinResult BeginResult();
  // `MakeResultCurrent`, then `RemoveSpentStickySymbols`.
  SpinResult TakeResult();
  // Also clears `m_IsResultSkip`, which belongs to one result.
  SpinResult MakeResultCurrent();
  void RemoveSpentStickySymbols();
  void ResetSymbolsForResult();

  // The middle in its shapes. Beside: the big-win popup opens as the win display starts, the
  // pays are replayed behind it once the display is done, and it is waited for.
  Routine ShowWinsBesideBigWin(SpinResult result);
  // After: the big-win popup opens when the win display is done.
  Routine ShowWinsThenBigWin(SpinResult result);
  // Before, the engine's own: the big-win popup closes before the win display starts.
  Routine ShowWinsAfterBigWin(SpinResult result);
  // In place of the big win: another routine, such as a jackpot's, runs beside the display. The
  // game has weighed the win first (`WeighWin`, or `_isBigwin` where the routine shows the amount).
  Routine ShowWinsBeside(SpinResult result, Routine inPlaceOfBigWin);

  // Sets `_isBigwin`, and forgets the last routine started beside the win display.
  void WeighWin(Coins win);
  // `WeighWin`, and for a big win opens the popup without waiting for it.
  void StartBigWin(Coins win);
  void StartBigWin(const SpinResult& result) { StartBigWin(WinOf(result)); }
  // Starts a routine beside the win display in place of the big-win popup.
  void StartBeside(Routine inPlaceOfBigWin);
  // Replays the pays until the routine started beside has ended. No wait when none was.
  Routine AwaitBigWin();
  // Opens the big-win popup, if the result deserves it, and waits for it.
  Routine CelebrateBigWin(SpinResult result);
  // The same, with the pays replayed behind the popup.
  Routine CelebrateBigWinOverReplay(Coins win);

  // The next three in turn.
  Routine ShowWins(SpinResult result);
  virtual Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData);
  virtual Routine MultiplySymbolsCoroutine(SpinResult spinData);
  virtual Routine BucksCoroutine(SpinResult spinData);

  // The tail. A game's own steps before the credit (a sound, a report) go between the two.
  // Clears the paylines, and completes a win that was skipped.
  void EndWinDisplay();
  // `PayResult`, then `FinishResult`.
  Routine SettleResult(SpinResult result, std::optional<Coins> credit);
  Routine SettleResult(SpinResult result);
  // `EndWinDisplay`, then `SettleResult`.
  Routine EndResult(SpinResult result, std::optional<Coins> credit);
  // Credits `credit`, if any; in a run of free spins, which is credited at its end, runs their
  // step instead.
  Routine PayResult(SpinResult result, std::optional<Coins> credit);
  Routine PayResult(SpinResult result);
  virtual Coins CoinsToCredit(const SpinResult& result) const;
  // For a game that credits a respin run at its end: nothing while it goes on, the run's total
  // at its end, and else `spinCredit`.
  std::optional<Coins> RespinRunCredit(Coins spinCredit) const;
  // Runs the respin step, or else the next two (the replay only where `replaysWins`, for a result
  // whose last display was not its pays). Then ends the state.
  struct Finish {
    bool replaysWins = true;
  };
  Routine FinishResult(SpinResult result, Finish finish);
  Routine FinishResult(SpinResult result);
  void SetModeForNextSpin();
  void ReplayWinsIfAtRest();

  // ---- The win display

  Coins WinOf(const SpinResult& result) const { return CountedWin(result, winCoinsType); }
  // The total of the run that the win box shows; none outside a run.
  std::optional<Coins> RunTotal() const;
  virtual WinAmounts WinAmountsOf(const SpinResult& result) const;
  // The cells that `hitSymbolsAllType` asks for.
  RowsByReel HitCellsOf(const SpinResult& result) const;
  // Marks those cells and draws the lines. False when there are none.
  bool MarkHits(const SpinResult& result);
  // Marks them, draws the lines and starts the win sound. False when there are none.
  bool ShowHits(const SpinResult& result);
  // Gives back the amounts that it did show, and 0 for the others.
  WinAmounts ShowWinAmounts(WinAmounts amounts) { return ShowWinAmounts(amounts, winDurationTime); }
  WinAmounts ShowWinAmounts(WinAmounts amounts, float duration,
                            WinShowing showing = WinShowing::Both);
  // Waits for `seconds`, or until `IsWinDisplaySkipped`.
  Routine HoldWinDisplay(float seconds);
  virtual bool IsWinDisplaySkipped(float /*elapsed*/) const { return m_IsResultSkip; }
  // Waits for `seconds`, or until the result is skipped.
  Routine WaitUnlessSkipped(float seconds);
  virtual void OnResultSkip();

  virtual void ResetSymbols(bool hideHighlightSymbols = true);
  virtual void DrawPaylinesAll();
  virtual void ClearPaylines();
  virtual void ShowHighlightPanel();
  virtual void HideHighlightPanel();
  bool HasHightlightPanel() const { return static_cast<bool>(m_HighlightPanelArray); }

  void ShowInstantWinCoins(Coins coins) { ShowInstantWinCoins(coins, winDurationTime); }
  void ShowInstantWinCoins(Coins coins, float duration);
  void HideInstantWinCoinsText();

  // The current result's pays, on paylines or off them, in which that symbol takes part.
  virtual SharedList<PaylineHitInfo> GetPaylineHitInfoList(std::string_view symbolID,
                                                           bool isExistLine) const;
  virtual bool ContainPaylineHitDataList(int symbolID) const;

  // ---- The replay of the pays during a big-win popup

  // Runs the next one in place of the last.
  void StartBigWinLoop();
  // Waits `BigWinLoopDelay`, then replays the pays. Nothing when replays are off.
  virtual Routine StartBigWinLoopHitSymbolsAndDrawPaylines();
  // How long the big win's popup is up before the replay begins: `symbolAnimationTime`.
  virtual float BigWinLoopDelay() const { return symbolAnimationTime; }
  // Stops that replay, if any, and clears the paylines.
  virtual void StopBigwinLoopHitSymbolsAndDrawPaylines();
  // After a big-win popup at the start or end of a run, or where spins are added, the replay
  // goes on behind the run's popup; the next spin stops it, if nothing has.
  virtual bool KeepsBigWinLoop() const;

  // ---- The replay of the pays, which goes on until the next spin

  virtual void StartLoopHitSymbolsAndDrawPaylines();
  virtual void StopLoopHitSymbolsAndDrawPaylines();
  // There are pays with cells, and neither a setting, a skip nor a respin rules the replay out.
  bool CanReplayWins() const;
  void RestartWinReplay();
  virtual Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                    bool showHighlightPanel);
  // Called as each pay comes up, also one that is then passed over.
  virtual void OnReplayTurn(const PaylineHitInfo& /*pay*/, bool /*isFirstRound*/) {}
  // Whether the replay passes over a pay, for a frame, instead of showing it: by default a pay
  // off the lines where `ignoreNotExistLines` asks.
  virtual bool PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const {
    return ignoreNotExistLines && !pay.IsOnPayline();
  }
  virtual void ResetSymbolsForReplay() { ResetSymbols(false); }
  // A pay's cells have been marked, where the replay marks them all at once.
  virtual void OnReplayPayHit(const PaylineHitInfo& /*pay*/) {}
  virtual Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel);
  // Whether `ReplayPay` draws the pay's line; a game that only marks the cells says no.
  virtual bool DrawsLinesInReplay() const { return true; }

  // ---- Multipliers

  // The multiplier of each cell, in the server's order; it ends where `extras` do.
  virtual Extras MultiplierGridOf(const SpinResult& result) const;
  // The same grid read from the symbols that the result shows, for a game whose multipliers are
  // symbols: each id through `convertSymbolIDToMultiplyValue`, or the id itself without a table.
  Extras MultiplierGridOfSymbols(const SpinResult& result) const;
  virtual MultiplyGroups ConvertMultiplyData(int multiply);
  virtual MultiplyGroups ConvertMultiplyData(const Extras& multiplyIndexArray);
  // What the multipliers of a result show: their groups by reel, and the groups that the step
  // events carry (none with a fixed multiplier).
  struct MultiplyPlan {
    MultiplyGroups groups;
    std::optional<MultiplyGroups> announced;
  };
  // Tells the listeners that the multipliers start and gives their plan; none where no
  // multiplier changed the win (the listeners then hear the end at once) or the machine shows
  // none.
  std::optional<MultiplyPlan> BeginMultiply(const SpinResult& spinData);
  // The amounts from which the multipliers count up.
  virtual WinAmounts AmountsBeforeMultipliers(const SpinResult& result) const;
  // Lights a symbol, and adds its coins to `amounts` and to the displays.
  virtual void ShowMultiplier(const MultiplyData& data, WinAmounts& amounts);
  void EndMultipliedWin(const SpinResult& result);
  // Sounds, raises the step's events for the lines through `lit`, and waits between them.
  virtual Routine MultiplyStep(std::vector<MultiplyData> lit, std::optional<MultiplyGroups> groups);
  // The wait of a step, between its events: `multiplyAnimationTime`, or less on a skip.
  virtual Routine HoldMultiplyStep(std::vector<MultiplyData> /*lit*/) {
    return WaitUnlessSkipped(multiplyAnimationTime);
  }
  std::vector<int> CalculationHitPayLine(const std::vector<MultiplyData>& hitData) const;

  void DispatchOnProcessStartMultiplyEffect() { onProcessStartMultiplyEffect.Raise(); }
  void DispatchoOnStartMultiplyEffect(const MultiplyHitData& hitData) {
    onStartMultiplyEffect.Raise(hitData);
  }
  void DispatchOnEndMultiplyEffect(const MultiplyHitData& hitData) {
    onEndMultiplyEffect.Raise(hitData);
  }
  void DispatchOnProcessEndMultiplyEffect() { onProcessEndMultiplyEffect.Raise(); }

  // ---- Free spins

  // The run's popups as values (run_popups.h). None by default: the start and extra popups then
  // only take a frame, and the result is the handler's common popup.
  virtual RunPopups GetRunPopups() const { return {}; }
  // Opens the popup of that kind as its entry says, and waits for it. A frame without one.
  Routine ShowRunPopup(RunPopupKind kind);
  // The same with facts of the caller's own, such as a result's coins.
  Routine ShowRunPopup(RunPopupFacts facts);
  RunPopupFacts RunPopupFactsFor(RunPopupKind kind) const;
  // Just before the popup of that kind opens, once its sound has started.
  virtual void OnRunPopupOpening(RunPopupKind /*kind*/) {}
  // After the popup of that kind has closed and the music has come back.
  virtual void OnRunPopupClosed(RunPopupKind /*kind*/) {}

  // Runs whichever of the next three the answer calls for.
  virtual Routine FreespinCoroutine(SpinResult spinData);
  virtual Routine StartFreeSpins();
  virtual Routine EndFreeSpins();
  virtual Routine AddFreeSpins();
  // Opens the popup, and switches the mode and the screen before or after it.
  Routine AnnounceFreeSpins();
  // Hides the counter, credits the run and returns to the normal mode.
  virtual void CloseFreeSpinRun();
  virtual void RestoreSymbolsAfterFreeSpins();
  virtual void HandlingReentryFreespins();

  virtual void SetFreespins(bool active, int cnt, int totalCnt);
  void ShowFreeSpinCounts();  // The model's, as they are.

  virtual Routine ShowScatterSymbols();
  virtual Routine ShowScatterSymbolsMute();
  virtual RowsByReel ScatterCells() const;
  void MarkScatterSymbols();
  virtual Routine ShowExtraSymbols();
  // Whether `ShowExtraSymbols` tells the slot screen of the spins that each extra symbol adds.
  virtual bool ReportsExtraSymbolProgress() const { return true; }

  // The symbols are also kept on the device, for a run that ends in a later visit.
  virtual void SaveSymbols();
  virtual void LoadSymbols();
  bool HasSavedSymbols() const { return static_cast<bool>(m_SaveSymbolIdList); }

  // ---- Respins

  virtual Routine RespinCoroutine(SpinResult spinData);
  virtual void HandlingReentryRespin();
  void SetRespinMode(bool force = false);
  // `extras` holds an id, or 0, for each cell in the server's order, from `startIndex` on.
  virtual Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                             bool showHighlightPanel);
  void PlaceStickySymbols(const Extras& extras, int startIndex);
  virtual bool ContainsStickySymbols() const;
  virtual void RemoveAllStickySymbols();

  // ---- Modes and mystery symbols

  // Unless it is forced, setting the current mode does nothing. An empty one is ignored.
  void SetMode(std::string mode, bool force = false);
  const std::string& GetMode() const { return model->mode.Get(); }
  virtual void OnChangeMode(const std::string& mode);

  virtual void SetRandomMysterySymbolsInReelstrips();
  virtual void AddMysterySymbol(int currentID, int newID);
  virtual void RemoveMysterySymbol(int id);

  // ---- Sound

  virtual void PlayNormalBGM();
  virtual void PlayFreespinBGM();
  // Starts `PlayWinSFXCoroutine` when the spin paid on a line or for scatters.
  virtual void PlayWinAndStopSFXSequence();
  virtual Routine PlayWinSFXCoroutine();

  virtual void PlayIntroSFX();
  virtual void PlaySpinSFX();
  virtual void PlayStopSFX();
  virtual void PlayWinSFX();  // Until it is stopped.
  virtual void PlayWinStopSFX();
  virtual void PlayMultiplySFX();
  virtual void PlayScatterHitSFX();
  virtual void PlayExtraSFX();
  virtual void PlayStickySFX();
  virtual void PlayRespinSFX();
  virtual void PlayBucksSFX();

  virtual void StopIntroSFX();
  virtual void StopSpinSFX();
  virtual void StopStopSFX();
  virtual void StopWinSFX();
  virtual void StopWinStopSFX();
  virtual void StopMultiplySFX();
  virtual void StopScatterSFX();
  virtual void StopExtraSFX();
  virtual void StopStickySFX();
  virtual void StopRespinSFX();
  virtual void StopBucksSFX();

  SlotState m_State = SlotState::IdleState;
  std::optional<SpinResult> m_CurrentSpinResult;  // The one presented last.
  Coins m_shownWin = 0;                           // What the box was last told to show.
  RoutineHandle m_HitSymbolsAndDrawPaylinesSeq;
  bool m_IsResultSkip = false;
  bool _isBigwin = false;                        // Of the result being presented.
  std::optional<RoutineHandle> bigWinCoroutine;  // What runs beside its win display.
  RoutineHandle m_BigwinHitSymbolsAndDrawPaylinesCoroutine;
  // By reel and row. In the second, 0 stands for no sticky symbol.
  SharedList<SharedList<int>> m_SaveSymbolIdList;
  SharedList<SharedList<int>> m_SaveStickySymbolIdList;

  Ref<ReelController> m_ReelController;  // The reels in play; a game may swap them at any time.
  Ref<IndivReelController> m_IndivReelController;
  Ref<IPaylines> m_paylines;
  ReelStripsHelper m_ReelStripsHelper;
  std::vector<Ref<IInstantWinCoinHUD>> m_InstantWinCoinHUDList;
  SharedList<Ref<IHighlightPanel>> m_HighlightPanelArray;

 private:
  std::vector<LandingWatcher*> m_landingWatchers;

  void InitReels();
  void InitUI();
  void CacheRunPopups();
  void WatchReels(ReelController& reels);
  void CompleteExit();
  Routine RunStates();
  Routine RoutineOf(SlotState state);
  SpinRequest MakeSpinRequest(const SpinDebug& developer) const;
};

}  // namespace lumora
