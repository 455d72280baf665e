/*
 * Draws the paylines, the free-spin and jackpot texts, the pointer feedback of buttons, and the
 * effect on a reel that may complete a set of symbols. A payline keeps one flag for a win and one
 * for the pointer, and is refreshed whenever either changes. The reel effect starts in OnSpin and
 * moves on in OnSlowdownEnd, which counts the symbols of the stopped reel and looks for the next
 * reel still turning. Its counts and its list of open paylines carry over from reel to reel, so
 * they must be reset between spins.
 */
#include "games/slot49/slot49_displays.h"

#include <algorithm>
#include <string>

#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot49_Paylines);
LUMORA_COMPONENT(Slot49_SlotUIModule);
LUMORA_COMPONENT(Slot49_XButtonOver);
LUMORA_COMPONENT(Slot49_PlayClickSound);
LUMORA_COMPONENT(Slot49_ReelAccEffect);

// ---- Paylines

void Slot49_Paylines::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_objArrPayline", _objArrPayline);
  b.Field("_sndOnEnter", _sndOnEnter);
  b.Handler("OnPointerEnter", &Slot49_Paylines::OnPointerEnter);
  b.Handler("OnPointerExit", &Slot49_Paylines::OnPointerExit);
}

void Slot49_Paylines::Init(ReelController& /*reelController*/, const PaylineList& /*paylineList*/) {
  // Both lists get one flag per line object, so an index checked against either also fits
  // _objArrPayline. They are sized before Clear, which loops over the win flags.
  _bArrIsWinline.assign(_objArrPayline.size(), false);
  _bArrIsPointerEnter.assign(_objArrPayline.size(), false);
  Clear();
}

// Does not check idx; callers do that first.
void Slot49_Paylines::Refresh(int idx) {
  if (_objArrPayline[idx]) _objArrPayline[idx]->SetActive(Shows(idx));
}

// Takes back the win flags only. The pointer flags stay, and each line is asked afresh whether it
// shows.
void Slot49_Paylines::Clear() {
  for (int i = 0; i < std::ssize(_bArrIsWinline); ++i) {
    _bArrIsWinline[i] = false;
    Refresh(i);
  }
}

void Slot49_Paylines::Draw(int lineIndex, int /*length*/, bool clear) {
  // -1 leaves everything as drawn, even with `clear` set. Any other index outside the list still
  // clears first and then draws nothing.
  if (lineIndex == -1) return;
  if (clear) Clear();
  if (lineIndex < 0 || lineIndex >= std::ssize(_bArrIsWinline)) return;
  _bArrIsWinline[lineIndex] = true;
  Refresh(lineIndex);
}

void Slot49_Paylines::OnPointerEnter(int idx) {
  if (idx < 0 || idx >= std::ssize(_bArrIsPointerEnter)) return;
  _bArrIsPointerEnter[idx] = true;
  Refresh(idx);
  PlaySFX(_sndOnEnter);
}

void Slot49_Paylines::OnPointerExit(int idx) {
  if (idx < 0 || idx >= std::ssize(_bArrIsPointerEnter)) return;
  // Only the pointer's flag goes, so a winning line keeps its win flag when the pointer leaves it.
  _bArrIsPointerEnter[idx] = false;
  Refresh(idx);
}

// ---- The screen's module

void Slot49_SlotUIModule::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_txtFreespinCount", _txtFreespinCount);
  b.Field("_objNormalReelFrame", _objNormalReelFrame);
  b.Field("_objFreespinReelFrame", _objFreespinReelFrame);
  b.Field("_objLeftRollingRoot", _objLeftRollingRoot);
  b.Field("_txtArrJackpotAmount", _txtArrJackpotAmount);
}

void Slot49_SlotUIModule::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  InitJackpotText(slotUI);
}

// The same list twice in a row is written once; a list shorter than the texts leaves the rest.
void Slot49_SlotUIModule::InitJackpotText(SlotUI& /*slotUI*/) {
  if (!slot || !slot->model) return;
  // `last` lives inside the callback and starts empty, so the first list is written whatever it
  // holds, and later ones are compared with the one before.
  slot->model->progs.Subscribe(
      this, [this, last = std::optional<Progs>()](const Progs& progs) mutable {
        if (last && *last == progs) return;
        last = progs;
        for (int i = 0; i < progs.size() && i < std::ssize(_txtArrJackpotAmount); ++i) {
          if (_txtArrJackpotAmount[i])
            _txtArrJackpotAmount[i]->SetText(StringUtil::ToComma(progs[i]));
        }
      });
}

void Slot49_SlotUIModule::OnFreespinActive(bool active) {
  SlotUIModule::OnFreespinActive(active);
  if (_txtFreespinCount) _txtFreespinCount->GetNode().SetActive(active);
  ShowNodes({_objFreespinReelFrame}, active);
  ShowNodes({_objNormalReelFrame, _objLeftRollingRoot}, !active);
}

void Slot49_SlotUIModule::OnFreespinProgress(int current, int total) {
  SlotUIModule::OnFreespinProgress(current, total);
  // Counts down: 3 of 10 shows 7.
  if (_txtFreespinCount) _txtFreespinCount->SetText(std::to_string(total - current));
}

// ---- Buttons

void Slot49_XButtonOver::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_offSet", _offSet);
}

// The resting place is read once, at creation. Both pointer handlers set a position from it
// instead of shifting the current one, so repeated entries do not add up.
void Slot49_XButtonOver::OnCreate() { _origin = Vec2(GetNode().LocalPosition()); }

void Slot49_XButtonOver::OnPointerEnter(const PointerEvent& /*event*/) {
  GetNode().SetLocalPosition({_origin + _offSet, 0});
}

void Slot49_XButtonOver::OnPointerExit(const PointerEvent& /*event*/) {
  GetNode().SetLocalPosition({_origin, 0});
}

void Slot49_PlayClickSound::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_sndClick", _sndClick);
}

void Slot49_PlayClickSound::OnPointerClick(const PointerEvent& /*event*/) { PlaySFX(_sndClick); }

// ---- Anticipation

void Slot49_ReelAccEffect::OnReelControllerInit() {
  ReelAccEffect::OnReelControllerInit();
  m_PaylineIndexList.clear();
}

void Slot49_ReelAccEffect::ResetCounts() {
  ReelAccEffect::ResetCounts();
  // Reel 0 only appends to this list, so lines left from an earlier spin would pass as candidates
  // in the next.
  m_PaylineIndexList.clear();
}

// It only puts out the effect that it showed last.
void Slot49_ReelAccEffect::HideEffect(int /*reelIndex*/) {
  if (m_LatestEffectObject) m_LatestEffectObject->SetActive(false);
}

void Slot49_ReelAccEffect::OnSpin(int reelIndex) {
  if (!m_SlotModel) return;
  // Once the start has been dealt with, further calls only put out the effect, and only for a reel
  // under a forced stop.
  if (m_IsStart) {
    if (m_ReelController->GetReel(reelIndex).spin()->isForceStop()) HideEffect(reelIndex);
    return;
  }
  if (accType == ReelAccType::NONE) return;
  if (accType == ReelAccType::ALWAYS) {
    for (int rule = 0; rule < Rules().size(); ++rule) {
      if (!Rules()[rule].EnablesColumn(reelIndex)) continue;
      // Set only when a rule covers this column. If the sole rule covers column 2, the calls for
      // columns 0 and 1 leave the start open for it.
      m_IsStart = true;
      return Anticipate(reelIndex, rule);
    }
    return;
  }
  m_IsStart = true;
  // Sticky symbols are counted for all unblocked rules before one is tested, because the loop
  // below returns at its first match.
  for (int rule = 0; includeStickySymbols && rule < Rules().size(); ++rule) {
    if (!IsBlocked(rule)) CountStickySymbols(rule);
  }
  for (int rule = 0; rule < Rules().size(); ++rule) {
    if (!IsBlocked(rule) && IsOneShort(rule)) return Anticipate(reelIndex, rule);
  }
}

// Compares entry 2 of the first two symbol lists with the pair. The sizes are tested first, so a
// missing or short result is simply no pair.
bool Slot49_ReelAccEffect::OpensWithThePair() const {
  const auto& result = m_SlotModel->spinResult;
  if (!result || result->symbols.size() < 2) return false;
  const auto& first = result->symbols[0];
  const auto& second = result->symbols[1];
  return first.size() > 2 && second.size() > 2 && first[2] == kFirstPairId &&
         second[2] == kSecondPairId;
}

void Slot49_ReelAccEffect::OnSlowdownEnd(int reelIndex) {
  if (!m_SlotModel) return;
  HideEffect(reelIndex);
  if (m_ReelController->GetReel(reelIndex).spin()->isForceStop()) return;
  // Reels that are not turning are passed over: if reel 1 stops while 2 stands still and 3 turns,
  // next is 3. With none left there is nothing to announce.
  int next = reelIndex + 1;
  while (next < m_ReelController->GetCount() && !m_ReelController->GetReel(next).isSpin()) ++next;
  if (next == m_ReelController->GetCount() || Rules().empty()) return;

  // The opening pair comes before the test for NONE, so it brings the effect even then. Both cases
  // take rule 0 without counting.
  if ((reelIndex == 1 && OpensWithThePair()) || accType == ReelAccType::ALWAYS) {
    return Anticipate(next, 0);
  }
  if (accType == ReelAccType::NONE) return;
  for (int rule = 0; rule < Rules().size(); ++rule) {
    if (IsBlocked(rule)) continue;
    // A reference, so the total carries over to the reels that stop later.
    int& count = m_EffectInfoList[rule].totalCount;
    if (Rules()[rule].EnablesColumn(reelIndex)) {
      const int counted = CountOnReel(rule, reelIndex);
      if (counted > 0) {
        count += counted;
      } else if (!Rules()[rule].ignoreSequence) {
        // A covered reel without the symbol breaks the sequence and sends the rule back to
        // MIN_COUNT. With ignoreSequence the total stands, and a column the rule does not cover
        // never breaks it.
        count = MIN_COUNT;
        continue;
      }
    }
    if (Rules()[rule].EnablesColumn(next) && IsOneShort(rule)) return Anticipate(next, rule);
  }
}

bool Slot49_ReelAccEffect::ShowsOnPayline(int line, int reelIndex, int id) {
  const std::optional<int> row = RowOfPayline(line, reelIndex);
  return row && SymbolAt(reelIndex, *row).ID() == id;
}

int Slot49_ReelAccEffect::CountOnReel(int ruleIndex, int reelIndex) {
  const Rule& rule = Rules()[ruleIndex];
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  int sum = 0;
  for (const SlotDataReelAccSymbolItem& item : rule.itemList) {
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (!rule.EnablesRow(row) || SymbolAt(reelIndex, row).ID() != item.id) continue;
      bool counts = true;
      if (!rule.ignorePaylines) {
        if (reelIndex == 0) {
          for (int line = 0; line < m_SlotModel->paylines.size(); ++line) {
            // A symbol stacked on reel 0 can enter a line twice. Only emptiness is asked later,
            // and erasing removes both entries.
            if (ShowsOnPayline(line, 0, item.id)) m_PaylineIndexList.push_back(line);
          }
        } else {
          std::erase_if(m_PaylineIndexList,
                        [&](int line) { return !ShowsOnPayline(line, reelIndex, item.id); });
        }
        counts = !m_PaylineIndexList.empty();
      }
      if (counts) sum += item.count;
      // Leaves the rows but not the items: an item worth 1 on two rows gives 1 instead of 2, and
      // the next item is still looked for.
      if (rule.ignoreMultipleSymbols) break;
    }
  }
  // Wilds stand in only when no item counted. The first one found gives wildCount, however many
  // there are, and paylines are not consulted.
  if (sum == 0 && rule.includeWild) {
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (rule.EnablesRow(row) && reel.GetSymbol(row).wild) return rule.wildCount;
    }
  }
  return sum;
}

}  // namespace lumora
