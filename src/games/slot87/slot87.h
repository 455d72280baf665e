#pragma once

#include <array>
#include <optional>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

class Skeleton;
class Slot87_BonusSymbol;
class Slot87_FloatingBonus;
class Slot87_HUD;

// Moonwell Ferry: lanterns carry coin prizes that fly into the ferry's meter as they come to
// rest, and the ferry on the fifth reel pays the meter out. Three compasses start free spins.
class Slot87 final : public VeskSlotMachine, public PrizeSymbolListener {
 public:
  static constexpr int SYMBOL_BONUS_ID = 2048;
  static constexpr int SYMBOL_SCATTER_ID = 32768;
  static constexpr int SYMBOL_BOE_ID = 262144;  // The collect symbol, on the fifth reel.
  static constexpr int kCollectReel = 4;
  static constexpr char POPUP_FREE_ID[] = "Slot87BonusspinPopup";
  static constexpr char SLOT_RESULT_POPUP_ID[] = "Slot87BonusspinResultPopup";
  static constexpr char POPUP_EXTRA_ID[] = "Slot87MorespinPopup";
  static constexpr int kFloatingPoolSize = 16;
  static constexpr int kBoardCells = 15;  // Five reels of three rows.
  // What a bonus symbol shows while it spins, in line bets.
  static constexpr std::array<int64_t, 4> kCoinMul{1, 2, 4, 8};

  void Bind(Binder& b) override;

  // The server's prize of the cell that the symbol shows, in whole line bets, rounded down; 0
  // beyond the extras, or at a line bet of 0.
  int64_t GetBonusAmount(const Symbol& symbol) const;
  // A bonus symbol that has come to rest flies to the meter in the result.
  void MoveWildObjectInSymbol(Symbol& symbol);
  void HitCollectSymbol();
  void SetSymbolBet(Symbol& symbol, int64_t amount);
  void UpdateSymbolBet(Symbol& symbol);
  Routine AccumulateBonus(Coins totalWinCoin);
  Routine CollectBonus();

  // For the tests.
  int scatterCount() const { return m_scatters.tally().symbols; }
  bool hasBonusPay() const { return m_hasBonusPay; }

  Ref<Node> bonusTarget;     // Where the prizes fly to.
  Ref<Node> floatingFXRoot;  // What they fly under.
  Ref<Slot87_HUD> hud;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine SpinState() override;
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  void OnBetChange(Coins totalBet) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnPrizeSymbolState(PrizeSymbol& prize, Symbol& symbol, SymbolParam state) override;

 private:
  void OnCoinLanded();

  LandingCue m_bonusWait;
  LandingCue m_collectWait;
  LandingCue m_scatters;
  std::optional<ObjectPool<Slot87_FloatingBonus>> m_floatingObjectPool;
  std::optional<Flights> m_flights;  // The bonus symbols that came to rest in this spin.
  bool m_hasBonusPay = false;
};

}  // namespace lumora
