#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"
#include "slot/kit/wheels/prize_segments.h"

namespace lumora {

class Slot35_JackpotHUD;
class Slot35_PickBoard;
class Slot35_WheelBonusGame;

// Drum Valley: three drums on reels 2, 3 and 4 start a bonus in two stages. On a board of 24
// tiles the player uncovers prize kinds until one shows three times; that kind says how many
// small wheels follow, one to three, and whether their total is doubled. A large wheel then turns
// once for each small wheel onto the segment that the server named. Horns on reels 1, 3 and 5
// start free spins.
class Slot35 final : public VeskSlotMachine {
 public:
  static constexpr int BONUS_SYMBOL_INDEX = 8192;
  static constexpr float SLOT_EXTRA_POPUP_AUTOCLOSE_TIME = 3;

  // The pick outcome in the first value of `extras`.
  static constexpr int DRUMVELD_PICK_TWO_1X = 2;
  static constexpr int DRUMVELD_PICK_THR_1X = 3;
  static constexpr int DRUMVELD_PICK_ONE_2X = 4;
  static constexpr int DRUMVELD_PICK_THR_2X = 6;
  static constexpr int kKinds = 4;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot35FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot35FreespinsResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot35JackpotPopup";

  // What a pick outcome leads to: its kind, and the small wheels and multiplier of that kind.
  struct Bonus {
    int kind = 0;
    int wheels = 0;
    int multiplier = 1;
    struct Stop {
      int64_t value = 0;  // Of the large wheel's segment.
      Coins coins = 0;    // Added to the total.
    };
    std::vector<Stop> stops;
  };
  // The kind of an outcome code: 6 gives 3, any other code c gives c - 2. None outside the four.
  static std::optional<int> KindOf(int64_t code);
  // The bonus that `extras` tells: an outcome of a kind, a pair of values for each of its wheels,
  // each stop a segment of the large wheel. None where the answer breaks any of that, and the
  // bonus is then not shown (its coins are credited all the same).
  static std::optional<Bonus> BonusOf(const Extras& extras);
  // The order in which the picks reveal the kinds: kinds drawn at random, each kept while it has
  // been kept fewer than twice or is `kind`, until `kind` stands three times. So it ends with
  // `kind`, its third, and holds every other kind at most twice.
  static std::vector<int> DrawRevealOrder(int kind);
  // The large wheel's 20 segments of 18 degrees, from segment 0.
  static const PrizeSegments& Segments();

  void Bind(Binder& b) override;

  // A tile's button, with the tile's id: 10 x its group (1 to 8) + its place in it (1 to 3).
  void OnPickTile(int index);
  // The button of the wheels' intro.
  void OnClickIntro();
  void SetupPickMiniGame(bool isActive);

  // The engine's jackpot popup, with the spin's win.
  Routine OpenJackpotPopup(SpinResult result);
  using SlotMachine::OpenJackpotPopup;

  const Slot35_PickBoard* pickBoard() const { return pickMiniGame.Get(); }
  bool isBonusIntro() const { return m_isBonusIntro; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  Routine BonusResult(SpinResult result);
  Routine PickMinigameCoroutine(Bonus bonus);
  Routine BonusIntro();
  Routine WheelBonusCoroutine(Bonus bonus);
  Routine TurnToStop(int wheel, Bonus::Stop stop, Coins total, int multiplier);
  void ShowSlotScreenAfterBonus();
  // The symbols of a landing cue that did not light are set aside.
  void DimUnlit(Reel& reel, const std::function<bool(int)>& symbol);

  FreeSpinInfo m_info;
  Ref<Slot35_PickBoard> pickMiniGame;
  Ref<Node> wheelBonusIntro;
  Ref<Slot35_WheelBonusGame> wheelBonusGame;
  Ref<Slot35_JackpotHUD> jackpotHUD;
  Ref<Node> BgObject;
  std::vector<Ref<Node>> bgPartsHiddenInPick;

  // Horns light on reels 1, 3 and 5 in turn, drums on reels 2, 3 and 4, each only after the one
  // before. Driven by hand: the symbols that do not light are set aside as each reel lands.
  LandingCue m_scatters;
  LandingCue m_bonuses;
  std::function<bool(int)> m_isScatter;
  std::function<bool(int)> m_isBonus;

  bool m_isBonusIntro = false;
  float m_wheelMemory = 0;  // Where the large wheel rests.
};

}  // namespace lumora
