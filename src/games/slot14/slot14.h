#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/gauge.h"
#include "slot/kit/effects/flights.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Sprite;
class Slot14_JackpotHUD;
class Slot14_Minigame;

// Jade Pouch Parade: pouches that fly into a fortune box as the server's gauge rises, four
// progressive jackpots staged on a match-three board, and free spins. Wilds and envelopes glow as
// they land on consecutive reels from the first.
class Slot14 : public StepSkipSlotMachine, public SymbolStateListener {
 public:
  // The index of a jackpot in `progs`.
  enum class JACKPOT_TYPE : int32_t { NONE = -1, GRAND = 0, MEGA = 1, MAJOR = 2, MINOR = 3 };

  // The box fills in bands of 2,200 up to its ninth step.
  static constexpr GaugeScale kBoxScale{.full = 22000, .bands = 10, .last = 9};

  Slot14();
  void Bind(Binder& b) override;

  static JACKPOT_TYPE GetJackpotType(const SpinResult& result);
  static Coins GetJackpotCoin(const SpinResult& result);
  static int GetGuageStep(int gauge) { return kBoxScale.StepOf(gauge); }
  // 0 to 3, by the current result's win against the bets.
  int Slot14WinStep() const;

  Routine OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins);
  using SlotMachine::OpenJackpotPopup;

  // A bonus symbol has landed: its pouch waits there for the flight.
  void OnBonusSymbol(const Ref<Symbol>& symbol);
  void OnButtonClickSFX();

  int currentStep() const { return m_box.currentStep(); }

 protected:
  void OnCreate() override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void LoadSymbols() override;

  Routine EnterState() override;
  Routine SpinState() override;
  Routine ResultState() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void OnSymbolState(Symbol& symbol, SymbolParam param) override;

  WinTiming WinTimingFor() const override;
  void PlayWinSFX() override;
  void StopWinSFX() override;

  Routine MinigameSequence(JACKPOT_TYPE jackpotType);
  Routine MoveBok(Vec3 toPos);
  void FourtuneBoxAni(int gauge);
  Routine IntroAnimation();

  Ref<Node> freeSpinReelBG;
  Ref<Skeleton> m_JackpotUI;      // The fortune box.
  Ref<Skeleton> m_JackpotUIDoor;  // Its door.
  Ref<Slot14_Minigame> m_Minigame;
  Ref<Slot14_JackpotHUD> m_JackpotHUD;

 private:
  Routine OpenBoxDoor(float after);
  void DecoratePouch(const Ref<Node>& pouch, float movesAt) const;
  void ResetBox();
  void PlayMusicAfterJackpot();

  LandingCue m_waitingSymbols;
  std::optional<ObjectPool<Sprite>> m_BokObjectPool;
  std::optional<Flights> m_pouches;  // Made after the pool, and gone before it.
  std::vector<Ref<Node>> m_landedPouches;
  Vec2 m_BonusSymbolSize{0, 0};
  GaugeSteps m_box;
  std::string m_PlaySound;  // The id of the win sound last started.
};

// The high-roller edition, which plays as the game does.
class Slot1014 final : public Slot14 {};

}  // namespace lumora
