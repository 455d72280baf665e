#pragma once

#include <array>
#include <vector>

#include "platform/base/geometry.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/engine/reels/vertical_spin.h"
#include "slot/kit/board/symbol_relay.h"

namespace lumora {

class Slot41_BonuspinReel;

// Morvanth Deep: a bonus spin. When the server grants a respin, the wilds of the outer reels rise
// as two figures, and a reel of mega symbols, four rows high and three reels wide, covers the three
// middle reels. It alone spins; its win and the feature's total ("totwin") are paid together.
class Slot41 : public StepSkipSlotMachine {
 public:
  static constexpr int MORVANTH_LOW1 = 1;
  static constexpr int MORVANTH_LOW2 = 2;
  static constexpr int MORVANTH_LOW3 = 4;
  static constexpr int MORVANTH_LOW4 = 8;
  static constexpr int MORVANTH_LOW5 = 16;
  static constexpr int MORVANTH_LOW6 = 32;
  static constexpr int MORVANTH_MID1 = 64;
  static constexpr int MORVANTH_MID2 = 128;
  static constexpr int MORVANTH_MID3 = 256;
  static constexpr int MORVANTH_MID4 = 512;
  static constexpr int MORVANTH_HIGH1 = 1024;
  static constexpr int MORVANTH_HIGH2 = 2048;
  static constexpr int MORVANTH_HIGH3 = 4096;
  static constexpr int MORVANTH_HIGH4 = 8192;
  static constexpr int MORVANTH_WILD = 0x4000;
  // Shown as a random symbol on the main reels.
  static constexpr int MORVANTH_QM2 = 0x100000;
  // A mega symbol's piece is its base id with the bit of its row, 0 at the top.
  static constexpr int MORVANTH_MEGABASE = 0x7fff;
  static constexpr int MORVANTH_MEGAROW_0 = 0x8000;
  static constexpr int MORVANTH_MEGAROW_1 = 0x10000;
  static constexpr int MORVANTH_MEGAROW_2 = 0x20000;
  static constexpr int MORVANTH_MEGAROW_3 = 0x40000;
  static constexpr int MORVANTH_MEGASYMBOL =
      MORVANTH_MEGAROW_0 | MORVANTH_MEGAROW_1 | MORVANTH_MEGAROW_2 | MORVANTH_MEGAROW_3;

  // What a placeholder may show: every low and middle symbol and the first three high ones.
  static constexpr std::array<int, 13> kRandomSymbols = {1,   2,   4,   8,    16,   32,  64,
                                                         128, 256, 512, 1024, 2048, 4096};

  static constexpr const char* SLOT_BONUSPIN_POPUP_ID = "Slot41BonuspinPopup";
  static constexpr const char* SLOT_BONUSPINRESULT_POPUP_ID = "Slot41BonuspinResultPopup";

  Slot41() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using SlotMachine::Spin;
  void Spin(SpinOptions options) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols) override;

  static int GetRandomSymbol();
  static bool IsMegaPiece(int id) { return id >= MORVANTH_MEGABASE; }
  static int ShownSymbolOf(int id);
  // Where the first visible wild of a main reel stands in it, or its row 1 without one.
  Vec2 GetWildSymbolPos(int reelIndex) const;
  // A wild has landed: its reel's waiting light comes on, after the first reel's.
  void OnAppearSymbol(Symbol& symbol);
  void ResetWildWaitBG();

  Coins totwin() const { return Slot41_totwin; }
  bool IsBonusSpinResult() const { return m_bBonusSpin; }
  const Ref<Slot41_BonuspinReel>& bonusSpinReel() const { return BonusSpinReel; }

 protected:
  void OnSlotMachineEnter() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnChangeMode(const std::string& mode) override;
  void HandlingReentryRespin() override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  Routine ResultState() override;
  Routine RespinCoroutine(SpinResult spinData) override;
  Routine OpenRespinPopup() override;
  Routine OpenRespinResultPopup(Coins winCoins);
  Routine ShowWildSymbols();
  Routine StartLoopHitSymbolsAndDrawPaylinesDelay(float delay);

 private:
  Ref<Slot41_BonuspinReel> BonusSpinReel;
  std::vector<Ref<Node>> WildWaitBG;
  bool m_bBigWin = false;
  bool m_bBonusSpin = false;
  Coins Slot41_totwin = 0;
};

// On a wild's template: tells the machine when the wild lands.
class Slot41_AppearSymbolTrigger final : public SymbolStateSender<Slot41> {
 protected:
  void Send(Slot41& machine, Symbol& symbol, SymbolParam param) override;
};

// The main reels: the engine's spin, whose first symbols show no placeholder.
class Slot41_VerticalSpin final : public VerticalSpin {
 protected:
  void CreateDefaultSymbols() override;
};

}  // namespace lumora
