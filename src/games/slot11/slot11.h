#pragma once

#include <optional>
#include <vector>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/effects/flights.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Slot11_JackpotHUD;
class Slot11_Minigame;
class Text;

// Owlhollow Moons: low symbols that carry a moon send it up to the big moon, a won jackpot is
// matched on a board of moons, and free spins sweep the reels with runs of one symbol while wilds
// rain onto the result. Two mystery ids stand for two low symbols drawn anew for each spin.
class Slot11 : public StepSkipSlotMachine {
 public:
  static constexpr int JACKPOT_SYMBOL_INDEX = 2048;  // Also the bit of a symbol that carries one.
  static constexpr int FREESPINWILD_SYMBOL_INDEX = 4096;
  static constexpr int FREESPINEXTRA_SYMBOL_INDEX = 8192;
  static constexpr int KESTRAVOX_MYSTERY00_INDEX = 0x4000;
  static constexpr int KESTRAVOX_MYSTERY01_INDEX = 0x8000;

  enum class JACKPOT_TYPE : int32_t { NONE = -1, GRAND = 0, MEGA = 1, MAJOR = 2, MINOR = 3 };

  static constexpr float RAINING_WILD_DURATION = 3.5f;

  Slot11();
  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  // The two low symbols that the mystery ids show in this spin.
  int MysteryLowSymbol_00 = 1;
  int MysteryLowSymbol_01 = 2;
  // Draws the mystery pair and the symbols of the free-spin stacks.
  void MakeRandomList();
  // A symbol that carries a moon has come into view as its reel slows down.
  void OnJackpotSymbol(Symbol& symbol);

  static JACKPOT_TYPE GetJackpotType(const SpinResult& spinResult);
  static Coins GetJackpotCoin(const SpinResult& spinResult);
  // Any one of the ten ordinary symbols.
  static int GetRandomSymbol();
  // Any symbol of the reel's normal strip but the scatter and the mysteries.
  int GetRandomSymbolByReelData(int reel) const;

  // The spins left are written before the extra popup opens.
  Routine OpenExtraPopup() override;
  using SlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  bool ReportsExtraSymbolProgress() const override { return false; }  // The counter is our own.

  Routine SpinState() override;
  Routine EndSpinState() override;
  void PlaySpinSFX() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  Routine ResultState() override;
  Routine MinigameSequence(JACKPOT_TYPE jackpotType);
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  void ResetSymbols(bool hideHighlightSymbols = true) override;
  void LoadSymbols() override;

 private:
  struct RainingWild {
    int reel = 0;
    Vec3 rainingPos{};
    int symbolId = 0;
    Ref<Skeleton> rainingSymbol;
  };

  // The strip's moons and mysteries as the reels show them; the stacks in free spins.
  void RewriteStrip(ReelStrips& strip) const;
  void ScheduleRainingWilds();
  void OnRainingWild(int reel, int symbolId, Vec3 pos);
  Routine RainingWildAni();
  void ReturnRainingWilds();
  Routine MoveJackpot(Vec3 toPos);
  static int MoonSubIndex(const Symbol& symbol);

  Ref<Node> m_Freespin;
  Ref<Node> m_ReelFreespin;
  Ref<Text> m_FreespinCount;
  Ref<Skeleton> m_JackpotMoon;
  Ref<Slot11_Minigame> m_Minigame;
  Ref<Slot11_JackpotHUD> m_JackpotHUD;

  std::vector<int> RandomSymbolList{1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
  std::vector<int> RandomLowSymbolList{1, 2, 4, 8, 16};
  std::vector<std::vector<int>> m_CustReelStrips;
  std::vector<std::vector<Vec3>> m_SymbolPos;  // By reel, the top row first.

  // Scatters light on the second reel, and on each after it while every one showed one. The first
  // reel goes by what the last reel looked at in the spin before.
  bool m_IsPossibleScatter = true;
  LandingCue m_scatters;

  std::optional<ObjectPool<Skeleton>> m_JackpotObjectPool;
  std::optional<Flights> m_moons;  // Goes before its pool.
  std::optional<ObjectPool<Skeleton>> m_WildObjectPool;
  std::optional<ObjectPool<Skeleton>> m_ExtraObjectPool;
  std::vector<RainingWild> m_WildSymbolList;
  bool m_IsDoneSpinResult = false;
  RoutineHandle m_RainingWildCoroutine;
};

// The high-roller edition: the same machine under its own kind, on the same bundle, popups and
// displays.
class Slot1011 final : public Slot11 {};

}  // namespace lumora
