#pragma once

#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class CanvasGroup;
class Skeleton;

// Shows the model's `progs`, one amount on each counter: counter i shows entry i. The first amounts
// are written at once and later ones are counted to. A list is shown once: the same list again is
// skipped, and a list that is too short leaves the counters past its end as they are.
//
// What a game adds is values set in its constructor or its template:
// - blink groups that take turns every `m_BlinkDelay` seconds while `blink` holds, and
//   `SetJackpot(group)` that turns to one group and holds it until the next spin sets `blink`;
//   how one group hands over to the next is `panelTurn`, and `RestartTurns` starts them over; the
//   turns start at set-up, or with the first amounts (`turnsFromFirstAmounts`);
// - a highlight on a tier that was won (`SetJackpotState`), cleared when the reels start unless a
//   respin is under way;
// - smaller type for long amounts (`fontSteps`), by each counter's amount or by one counter's
//   for all (`fontStepsBy`);
// - a counter that shows the total bet times `betCounter.multiple` in place of an entry;
// - a least length of the list (`minAmounts`), below which it is passed over;
// - counters that read the list from its end (`readsFromEnd`), for counters that stand in the
//   opposite order to the list's.
class JackpotHUD : public SlotUIModule {
 public:
  static constexpr int kNoTier = -1;
  static constexpr int kAllCounters = -1;
  static constexpr int kNoCounter = -1;

  // Type `by` points smaller on `counter` (or every counter) from `atLeast` on. Of the steps that
  // apply, the one with the greatest `atLeast` holds.
  struct FontStep {
    int counter = kAllCounters;
    Coins atLeast = 0;
    float by = 0;
  };
  // How the shown panel hands over to the next. `CrossFade`: after `m_BlinkDelay` every group
  // fades to its new alpha over `m_BlinkDuration` (the first turn shows the first group again,
  // unless `firstTurnRepeats` is off).
  // `OutThenIn`: at once and then every `m_BlinkDelay` + `m_BlinkDuration`, the shown group fades
  // out over `m_BlinkDuration`; the next one then starts at `fadeInFrom` and fades in over as long.
  struct PanelTurn {
    enum class Kind { CrossFade, OutThenIn };
    Kind kind = Kind::CrossFade;
    float fadeInFrom = 0;
  };
  struct BetCounter {
    int counter = kNoCounter;
    Coins multiple = 0;
  };

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // Turns to `groupIndex` at once, and holds it there until `blink` is set again.
  void SetJackpot(int groupIndex);
  // `SetJackpot` with the group of a tier: `m_TierGroups` at the tier, or the tier itself.
  void ShowWonTier(int tier);
  // Highlights the tier, `kNoTier` none.
  virtual void SetJackpotState(int tier);
  // Every group hidden, and the turns begin again from the first, whatever `blink` was.
  void RestartTurns();
  // The turns go on from the group on show: the next one takes over `m_BlinkDelay` from now.
  void ResumeTurns();
  // The turns end at once, a turn under way included; the groups stay as they are.
  void StopTurns();
  // The first group shows (fading, as a turn does) and the turns begin from it, whatever `blink`
  // was: the first change comes `m_BlinkDelay` later, or twice that where `firstTurnRepeats`.
  void StartTurns();
  int highlightedTier() const { return m_HighlightedTier; }
  int blinkIndex() const { return m_BlinkIndex; }

  bool blink = false;  // The groups take turns.

 protected:
  // Writes one counter. `isFirst` is true for the first list, unless `countsFirst`.
  virtual void ShowAmount(int counter, Coins amount, bool isFirst);
  // How many counters there are: those of `m_JackpotAncArray`, unless a display writes counters
  // of another kind in its own `ShowAmount`.
  virtual int CounterCount() const { return static_cast<int>(m_JackpotAncArray.size()); }
  // The reels started, and no respin is under way. It clears the highlight.
  virtual void OnSpinStart();
  // The animation that a highlight loops.
  virtual std::string HighlightAnimation(int /*tier*/) const { return m_HighlightName; }
  float FontSizeFor(int counter, Coins amount) const;
  void OnActivate() override;

  std::vector<Ref<AnimatedNumberCount>> m_JackpotAncArray;
  std::vector<Ref<CanvasGroup>> m_BlinkGroup;
  std::vector<Ref<Skeleton>> m_JackpotSkelArray;  // One highlight a tier.
  std::vector<int> m_TierGroups;
  float m_BlinkDelay = 5;
  float m_BlinkDuration = 0.5f;

  bool countsFirst = false;
  int minAmounts = 0;  // A shorter list is not shown at all, and the next one is still the first.
  bool readsFromEnd = false;         // Counter i shows the entry i from the end of the list.
  bool hidesWonAmount = false;       // The highlight takes the place of the tier's amount.
  bool hidesOtherHighlights = true;  // Else they stay shown, in their set-up pose.
  std::string m_HighlightName = "win";
  std::vector<FontStep> fontSteps;
  // The counter whose amount picks the step for every counter; `kAllCounters`: each its own.
  int fontStepsBy = kAllCounters;
  PanelTurn panelTurn;
  // The turns start with the first list shown, rather than at set-up.
  bool turnsFromFirstAmounts = false;
  // A cross-fade's first turn after `StartTurns` shows the first group again.
  bool firstTurnRepeats = true;
  BetCounter betCounter;

 private:
  void OnProgs(const Progs& progs);
  // The entry that `counter` shows; the list has it.
  Coins EntryFor(const Progs& progs, int counter) const;
  void SizeFonts(const Progs& progs);
  void Blink(bool fade);
  Routine BlinkSeq();
  Routine TurnOutThenIn();
  void StartBlinking();

  std::vector<float> m_BaseFontSize;  // As the template has them.
  bool m_IsFirst = true;
  bool m_Blinks = false;  // Set up with groups: the turns go on after a deactivation.
  int m_BlinkIndex = 0;
  int m_ShownGroup = 0;
  int m_HighlightedTier = kNoTier;
};

}  // namespace lumora
