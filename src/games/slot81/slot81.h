#pragma once

#include <string_view>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/symbol_relay.h"

namespace lumora {

class Animator;
class Camera;
class Image;
class Paylines;
class Skeleton;
class Text;

// A tier of the win display: wins from `betMultiMoreThan` total bets up to, and not including,
// `betMultiUnder` total bets count for `winDuration` seconds to `winSFX`.
struct Slot81WinCountInfo {
  float winDuration = 1;
  SFXAudioClipInfo winSFX;
  Coins betMultiMoreThan = 0;
  Coins betMultiUnder = 0;

  void Bind(Binder& b);
  bool Holds(Coins win, Coins totalBet) const;
};

// Postmark Vault: a vault over the reels collects scatters, and every 30 of them are one more
// free spin when three scatters start a run. The server stamps random wilds on cells, some several
// times over; in free spins the board over the reels counts them.
class Slot81 final : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_ID_MID1 = 128;
  static constexpr int SYMBOL_ID_MID2 = 256;
  static constexpr int SYMBOL_ID_MID3 = 512;
  static constexpr int SYMBOL_ID_HIGH1 = 1024;
  static constexpr int SYMBOL_ID_HIGH2 = 2048;
  static constexpr int SYMBOL_ID_WILD = 4096;
  static constexpr int SYMBOL_ID_WILDRANDOM = 8192;  // What a stamp leaves.
  static constexpr int SYMBOL_ID_SCATTER = 16384;
  static constexpr int SYMBOL_ID_MYSTERY = 262144;  // On the strips only: shown as a MID symbol.

  static constexpr float SCATTER_DIVISOR = 30.0f;
  static constexpr int kBaseFreeSpins = 5;

  static constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot81FreespinsPopup";
  static constexpr std::string_view SLOT_RESULT_POPUP_ID = "Slot81FreespinsResultPopup";

  // A cell stamped on one step, and the look that its random wild then takes.
  struct Stamp {
    int reel = 0;
    int row = 0;  // From the bottom, as the reels count.
    int subIndex = 0;
  };
  struct StampStep {
    int step = 0;
    std::vector<Stamp> cells;
  };

  void Bind(Binder& b) override;

  // The gauge as the board shows it: its fill, and the extra free spins it holds.
  static float ScatterGauage(int gauge);
  static int ScatterCount(int gauge);
  // The stamps of a spin: `extras` entry 0 of them in all, entry 1 + cell those of each cell
  // (counted from the top). Step p stamps every cell stamped more than p times, but for a random
  // wild that the result already shows, which counts for step 0 without a stamp. The steps end
  // once the total has been played, or once no cell has stamps left.
  static std::vector<StampStep> StampStepsOf(const Extras& extras,
                                             const SharedList<SharedList<int>>& symbols,
                                             int columns, int rows);
  // The stamps of a spin, or 0 when `extras` is shorter than a cell each and the total.
  static int TotalStampsOf(const Extras& extras, int columns, int rows);
  // A count of stamps from the answer; one below 0 or beyond an int is none.
  static int StampCount(int64_t value);

  // The result's cells on reels 0 to `reelIndex` whose id shares a bit with `symbolID`.
  int GetResultSymbolCount(int symbolID, int reelIndex) const;
  // A symbol has taken its landing state.
  void OnAppearSymbol(Symbol& symbol);

  int ShownGauge() const { return m_ScatterGauge; }

 protected:
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  Routine ResultState() override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  void HandlingReentryFreespins() override;
  void OnChangeMode(const std::string& mode) override;
  Routine OpenFreeGamePopup() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  Routine ShowScatterSymbolsMute() override;

  // The win display (slot81_wins.cpp).
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  // A multiplied win's replay starts at once.
  float BigWinLoopDelay() const override { return m_MultiplyWin ? 0 : symbolAnimationTime; }

 private:
  // Every mystery symbol that the reels hold, and their strips, as a MID symbol.
  void SetMysterySymbol();
  void SetMysterySymbol(ReelStrips& reelStrips) const;
  static int GetRandomMysterySymbol();

  // The gauge (slot81_gauge.cpp).
  void ShowGauge(int gauge);
  void PresetGauge();
  void GaugeAniInc(float gauge, int cnt);
  void GaugeAniFull(float gauge, int cnt);

  // The stamps and the wild board (slot81_wilds.cpp).
  Routine RandomWildCoroutine(SpinResult spinData);
  void Boom();
  Routine FreespinWildCountCoroutine(SpinResult spinData);
  void SetWildCount(int count);

  // The win display (slot81_wins.cpp).
  void SetWinCountInfo(const SpinResult& spinData);
  Routine HighSymbolBigWinCoroutine(SpinResult spinData);
  void DrawPaylineAllMulti(const SpinResult* result);
  Routine ReplayAtFreeSpinEnd();

  bool IsFreeSpinStartSpin() const {
    return model->isFreeSpin.Get() && model->isFreeSpinStart.Get();
  }
  bool IsWithinFreeSpins() const {
    return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
  }

  Ref<Camera> SlotCamera;  // Not used by the game.
  Ref<Node> ReelBG;
  Ref<Animator> IntroAni;
  Ref<Node> TopUI;
  Ref<Node> NormalReelBG;
  Ref<Node> FreeReelBG;
  Slot81WinCountInfo WinCountInfo1x;
  Slot81WinCountInfo WinCountInfo5x;
  Slot81WinCountInfo WinCountInfoOri;

  // The scatter board.
  Ref<Node> m_ScatterBoard;
  Ref<Skeleton> m_SBVault;
  Ref<Image> m_SBGauge;
  Ref<Image> m_SBGaugeFull;
  Ref<Text> m_SBCount;
  int m_ScatterGauge = 0;
  double tmCountInc = -1000;
  double tmRecentAppear = -1000;

  // The wild board.
  Ref<Node> m_WildBoard;
  Ref<Skeleton> m_WBSymbol;
  Ref<Text> m_WBCount;
  int m_totalRWCnt = 0;
  int m_appearRWCnt = 0;

  Vec3 m_oriReelPos{};
  Vec3 m_oriReelBGPos{};

  Ref<Paylines> m_Paylines;
  bool m_MultiplyWin = false;

  SFXAudioClipInfo m_oriWinSFX;
  SFXAudioClipInfo m_oriWinStopSFX;
  float m_oriWinDuration = 1;
  float m_oriWinDelayTime = 1;

  bool m_bCompleteEntry = false;
};

// On the symbols: tells the machine of each landing.
class Slot81_SymbolStateTrigger final : public SymbolStateSender<Slot81> {
 protected:
  void Send(Slot81& machine, Symbol& symbol, SymbolParam /*param*/) override {
    machine.OnAppearSymbol(symbol);
  }
};

}  // namespace lumora
