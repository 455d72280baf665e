#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/runs/choice.h"

namespace lumora {

class Text;

// Tidepool Idols: the three middle reels carry idols three reels wide and three rows high, which
// the server marks with a placeholder and names in `extras`. An idol cut off by the board's edge
// is revealed cell by cell when it takes part in a win. A whole idol starts a respin on six cells
// beside it, which ends in an idol that may widen to four or five reels; a whole scatter idol
// starts free spins with a choice of five kinds.
class Slot105 final : public OffersPendingChoice<VeskSlotMachine> {
 public:
  static constexpr int kBlank = 4096;  // Placeholder A, and the blank under big symbols.
  static constexpr int kPlaceholderB = 8192;
  static constexpr int kScatter = 2048;
  static constexpr int kWild = 1024;
  static constexpr int kEmptyRespinCell = 65536;
  static constexpr int kBigForm = 10000;  // 10000 + id, three by three.
  static constexpr int kWideForm = 20000;
  static constexpr int kWidestForm = 30000;
  static constexpr int kEndScatter = 12048;
  static constexpr int kDimmed = 100;
  static constexpr int kRespinReels = 6;

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;
  using VeskSlotMachine::StopSpin;
  void StopSpin(ReelStop stop) override;

  // For the tests.
  int respinSymbolId() const { return reSpinSymbolID; }
  bool usesRespinReels() const { return isChangeReel; }
  int partialType() const { return m_nType; }
  int GetRandomSymbol(bool isDimmed, int nSymbolID) const;
  // Tells whether the block of reels 1 to 3 is a placeholder block that stands for the symbol.
  bool IsIncludedSymbol(int symbolID) const;
  const Ref<ReelController>& respinReels() const { return _reelControllerRespin; }
  const Ref<ReelController>& bigSymbolReels() const { return _reelControllerBigSymbol; }
  const Ref<ReelController>& normalReels() const { return _reelControllerNormal; }

 protected:
  void OnSlotMachineEnter() override;

  Routine SpinState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void OnReelSlowdownStartHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  void OnReplayPayHit(const PaylineHitInfo& pay) override;
  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;

  Routine RespinCoroutine(SpinResult spinData) override;
  Routine OpenRespinPopup() override;
  void HandlingReentryRespin() override;

  Routine OpenFreeGamePopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void PlayNormalBGM() override;

 private:
  struct FreeGameChoice;

  // Whether every id that the answer makes the game show is one of its symbols.
  bool CanShow(const SpinResult& result) const;
  // An id of the answer that names a symbol, with its big form where `form` asks for one.
  bool IsShown(int64_t id, int form = 0) const;
  Routine SendFreeGameChoice(int kind, std::shared_ptr<FreeGameChoice> choice);
  void InitRespinReel();
  void PlayRespinBGM();
  void RewriteStrips(const SpinResult& result);
  void RewriteRespinStrips(const SpinResult& result);
  bool checkSameRow(int row, int symbolid) const;
  int PartialTypeOf() const;
  Routine PartialReveal(SpinResult result);
  Routine RespinEndBigSymbol(SpinResult result);
  Routine changeCenter(int id);
  Routine putOriginalSymbol(int id);
  Routine ShowEndScatter();
  Routine DelayedNormalBGM(float delay);
  Routine ChangeReelsAfter(float seconds);
  Routine changeRespinReel();
  void makeReelClean();
  void changeNormalReel(const SpinResult& result);
  void setTitleObject(bool value);
  void ScaleReels(ReelController& reels, bool shown, int except = -1);
  ReelFlags RespinFlags() const;
  int RespinCellIndex(int k) const;

  // Set on the template.
  Ref<ReelController> _reelControllerNormal;
  Ref<ReelController> _reelControllerRespin;
  Ref<ReelController> _reelControllerBigSymbol;
  Ref<Node> goRespinHUD;
  Ref<Text> txtRespinCnt;
  Ref<Node> sgAccel;
  SoundClip respinBGM;

  int defaultMiniGameChoice = 1;
  bool bIsNormalEnter = false;
  bool isChangeReel = false;
  int reSpinSymbolID = 0;
  int nRespinCnt = 0;
  Ref<Symbol> objBigSymbol;
  bool bRemoved = false;
  bool m_accelerated = false;  // The anticipation's delay is given once a spin.
  int m_nType = -1;
};

}  // namespace lumora
