#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/base/color.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/scatter_boxes.h"
#include "slot/kit/effects/flights.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class LineRenderer;
class ParticleEmitter;
class Sprite;
class Slot31_DiceMinigame;
class Slot31_TopDisplay;

// Sticker Dice Diner: symbols that wear stickers send them flying into the dice gauge above the
// reels, and when the gauge pays out the player throws two dice against the pot until a seven.
// Scatters start free spins.
class Slot31 final : public StepSkipSlotMachine {
 public:
  static constexpr int DICE_SYMBOL_INDEX = 0x800;  // Lit as the dice game starts.
  // Bits of an id that put a sticker on a symbol.
  static constexpr int STICKER1_INDEX = 0x10000;
  static constexpr int STICKER2_INDEX = 0x20000;
  static constexpr int STICKER3_INDEX = 0x40000;
  static constexpr int STICKER_INDEX = STICKER1_INDEX | STICKER2_INDEX | STICKER3_INDEX;

  // The popups' cache ids.
  static constexpr char SLOT_PAYTABLE_POPUP_ID[] = "Slot31PaytablePopup";
  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot31FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot31FreespinsResultPopup";

  Slot31();
  void Bind(Binder& b) override;

  // The result of a run also tells its win in line bets, which its popup is opened with here.
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void OnStateChangeHandler(SlotState state) override;

  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  RunPopups GetRunPopups() const override;
  Routine ResultState() override;
  void ResetSymbols(bool hideHighlightSymbols) override;
  // The replay behind a big win ends with its popup, also at the start or end of a run.
  bool KeepsBigWinLoop() const override { return false; }

  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;

 private:
  RowsByReel CellsShowing(int id) const;
  // Boxes and lights the cells, and dims the others.
  void BoxAndLight(const RowsByReel& cells);
  Routine ShowDiceSymbols();
  // The stickers noted as the reels stopped fly into the dice; the gauge then shows `extras`.
  Routine MoveSticker(Vec3 toPos, Extras extras);
  // The dice game of a result that the server marks for one, and its win's popup.
  Routine MinigameSequence();
  bool PlaysMinigame(const SpinResult& result) const;
  void HideHitScatterBox();

  Ref<Node> FreespinBG;
  Ref<LineRenderer> m_LineObject;
  Color m_BoxColor;
  Ref<Slot31_TopDisplay> TopDisplay;
  Ref<Slot31_DiceMinigame> DiceMinigame;

  std::optional<ObjectPool<ParticleEmitter>> m_StarObjectPool;
  std::optional<Flights> m_StarSymbolList;  // Made after the pool, and gone before it.
  std::optional<ScatterBoxes> m_ScatterBoxList;
  LandingCue m_waitingScatters;
  SFXAudioClipInfo m_SpinSFX;
};

}  // namespace lumora
