/*
 * Draws the prizes on the money bags, switches ordinary symbols between their plain and dim looks,
 * and runs the board above the reels. A bag turns a multiplier or the server's coins into a prize,
 * which comes back through OnPrizeShown to be written as text. The symbols look up the machine
 * through the running scene and keep it, while the top board is told by its callers when free
 * spins, respins and collections begin and advance. For respins, OnRespinActive comes first, then
 * StartRespinCount, then OnRespinProgress; a collection opens with StartTotalRespinCoin and grows
 * through UpdateTotalRespinCoin.
 */
#include "games/slot68/slot68_displays.h"

#include "app/framework/counters/number_count.h"
#include "app/framework/scenes/vesk_scene.h"
#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_manager.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kPrizeDigits = 5;
constexpr float kTotalCountSeconds = 0.5f;

// The game's machine under the running scene, looked for again once the one it knew is gone.
const Ref<Slot68>& FindSlot(Ref<Slot68>& slot) {
  // The result is the caller's own cached reference, and it stays null when no scene runs or the
  // scene holds no machine, so callers test it before use.
  if (!slot) {
    if (const Ref<VeskScene> scene = VeskScene::runningScene()) {
      slot = scene->GetNode().GetInChildren<Slot68>();
    }
  }
  return slot;
}

}  // namespace

LUMORA_COMPONENT(Slot68_BucksSymbol);
LUMORA_COMPONENT(Slot68_NormalSymbol);
LUMORA_COMPONENT(Slot68_ReelLayout);
LUMORA_COMPONENT(Slot68_Top);

// ---- The money bag

void Slot68_BucksSymbol::Bind(Binder& b) {
  PrizeSymbol::Bind(b);
  b.Field("_prizeTextList", _prizeTextList);
}

void Slot68_BucksSymbol::OnCreate() {
  PrizeSymbol::OnCreate();
  FindSlot(_slot);
}

const Ref<Slot68>& Slot68_BucksSymbol::slot() { return FindSlot(_slot); }

void Slot68_BucksSymbol::UpdateBukcsPrize(int64_t multiplier, int64_t totalBet) {
  // Zero stands for "no multiplier given": the bag falls back on the one it has, at the machine's
  // current total bet, and uses the bet passed in only when there is no machine.
  if (multiplier == 0) {
    const Ref<Slot68>& game = slot();
    UpdateBukcsPrize(game ? static_cast<int64_t>(game->model->totalBet.Get()) : totalBet);
    return;
  }
  SetFont(multiplier);
  _multiplier = multiplier;
  SetPrize({.times = multiplier, .per = 1}, static_cast<Coins>(std::max<int64_t>(totalBet, 0)));
}

void Slot68_BucksSymbol::UpdateBukcsPrize(int64_t totalBet) {
  // The draw happens once and is stored, so later bets scale the same multiplier instead of
  // changing the bag's worth.
  if (_multiplier == 0) _multiplier = Slot68::GetRandomMultiplierValue();
  SetFont(_multiplier);
  SetPrize({.times = _multiplier, .per = 1}, static_cast<Coins>(std::max<int64_t>(totalBet, 0)));
}

void Slot68_BucksSymbol::ShowAtBet(Coins totalBet) {
  // Both tests are needed, because a server prize below one total bet also has multiplier 0. With
  // 50 coins won at a bet of 100, the prize is 50 per 100, and a fresh draw here would replace it.
  if (_multiplier == 0 && prize() == Prize{}) {
    UpdateBukcsPrize(static_cast<int64_t>(totalBet));
  } else {
    SetBet(totalBet);
  }
}

// The prize is kept as the server's coins against the bet that they were won at, so that it
// shows them to the coin, also below one total bet.
void Slot68_BucksSymbol::UpdateServerPrize(int64_t coins, int64_t totalBet) {
  // At least 1, as the bet is a divisor both here and in the prize.
  const int64_t bet = std::max<int64_t>(totalBet, 1);
  // Whole division, used for the font and for later draws but not for the amount: 250 coins at a
  // bet of 100 give multiplier 2, while the prize stays 250 per 100.
  _multiplier = std::max<int64_t>(coins, 0) / bet;
  SetFont(_multiplier);
  SetPrize({.times = std::max<int64_t>(coins, 0), .per = bet}, static_cast<Coins>(bet));
}

void Slot68_BucksSymbol::SetFont(int64_t multiplier) {
  const Ref<Slot68>& game = slot();
  if (!game) return;
  // A multiplier equal to kHighMultiplier already takes the high font.
  const Ref<WorldText>& font =
      multiplier < Slot68::kHighMultiplier ? game->GetLowFont() : game->GetHighFont();
  if (!font) return;
  for (const Ref<WorldText>& text : _prizeTextList) {
    if (!text) continue;
    text->EditStyle() = font->Style();
    text->SetColor(font->GetColor());
  }
}

void Slot68_BucksSymbol::SetText(int64_t value) {
  // A negative value becomes 0 before the cast, which would otherwise wrap it to a huge unsigned
  // number.
  const std::string text = NumberCount::ToUnitMaxdigits(
      static_cast<uint64_t>(std::max<int64_t>(value, 0)), kPrizeDigits, /*pretty=*/false);
  for (const Ref<WorldText>& shown : _prizeTextList) {
    if (shown) shown->SetText(text);
  }
}

void Slot68_BucksSymbol::OnPrizeShown(Coins bet) { SetText(static_cast<int64_t>(prize().At(bet))); }

// ---- An ordinary symbol

void Slot68_NormalSymbol::OnCreate() {
  _symbol = GetNode().Get<Symbol>();
  if (_symbol) _symbol->OnChangeReel.Subscribe(this, &Slot68_NormalSymbol::OnChangeReel);
  FindSlot(_slot);
}

void Slot68_NormalSymbol::OnDestroy() {
  // The symbol would otherwise keep a listener that points to a destroyed component.
  if (_symbol) _symbol->OnChangeReel.Unsubscribe(this);
}

void Slot68_NormalSymbol::OnChangeReel(int /*reelIndex*/) {
  if (!_symbol || !FindSlot(_slot)) return;
  if (_slot->IsRespinSection()) {
    // Both overwrites go in before the states are set below, so that SPIN and NORMAL are each set
    // with their overwrite in place.
    _symbol->AddOverwriteState(SymbolState::ETC_4, SymbolState::SPIN);
    _symbol->AddOverwriteState(SymbolState::ETC_4, SymbolState::NORMAL);
    _symbol->SetState(SymbolState::SPIN);
    _symbol->SetState(SymbolState::NORMAL);
  } else {
    // A symbol that was on the board of cells may still carry the overwrites; they go first, so
    // that NORMAL is set without them.
    _symbol->RemoveAllOverwriteState();
    _symbol->SetState(SymbolState::NORMAL);
  }
}

// ---- The top board

void Slot68_Top::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_isUsed", _isUsed);
  b.Field("_normal", _normal);
  b.Field("_free", _free);
  b.Field("_respin", _respin);
  b.Field("_jackpot", _jackpot);
  b.Field("_freeCountText", _freeCountText);
  b.Field("_respinCountText", _respinCountText);
  b.Field("_totalPrizeText", _totalPrizeText);
  b.Field("_sfxRespinCount", _sfxRespinCount);
}

void Slot68_Top::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  if (!_isUsed) StopTurns();
  ResetTop();
  _slot68 = slot.As<Slot68>();
  _prevCount = 0;
}

void Slot68_Top::ShowPanel(const Ref<Node>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// Once their panels are set: a counter writes its number as its panel is shown.
void Slot68_Top::ClearCounts() {
  for (const Ref<AnimatedNumberCount>& count : {_freeCountText, _respinCountText}) {
    if (count && count->text()) count->text()->SetText("");
  }
}

// A count's number, counted up or down to it, or written at once.
void Slot68_Top::ShowCount(const Ref<AnimatedNumberCount>& count, int value, bool counted) {
  if (count) count->SetNumber(value, counted);
}

void Slot68_Top::ResetTop() {
  ShowPanel(_free, false);
  ShowPanel(_respin, false);
  ShowPanel(_jackpot, false);
  ShowPanel(_normal, true);
  if (_totalPrizeText) {
    _totalPrizeText->SetNumber(0, false);
    _totalPrizeText->duration = kTotalCountSeconds;
  }
}

// The amounts follow the model from the slot screen's set-up on; entering shows the high pair and
// starts the turns.
void Slot68_Top::Init(BaseSlotModel& model) {
  // A plain pointer that this board does not own, so the model must outlive its use here. Until it
  // is set, the panel switches act as if no respin or free spin were under way.
  _model = &model;
  SetHigh();
  StartJackpotBoard();
}

void Slot68_Top::TransformJackpotBoard() {
  // Read before the pair changes, so that a board that stood still stays still on its new pair and
  // only a turning one goes on turning.
  const bool turning = blink;
  SetJackpot(blinkIndex() == kHighPair ? kLowPair : kHighPair);
  if (turning) ResumeTurns();
}

void Slot68_Top::StartJackpotBoard() {
  if (!_isUsed || blink) return;
  // StopJackpotAnimation clears this flag and then calls back here, so the second call passes this
  // test and resumes the turns.
  if (_isPlayingAnimation) {
    StopJackpotAnimation();  // Which starts the turns.
    return;
  }
  ResumeTurns();
}

void Slot68_Top::StopJackpotBoard() { StopTurns(); }

void Slot68_Top::Dispose() { StopTurns(); }

void Slot68_Top::SetHigh() { SetJackpot(kHighPair); }

void Slot68_Top::SetLow() { SetJackpot(kLowPair); }

void Slot68_Top::StartJackpotAnimation(Slot68::JackpotType type) {
  // The turns stop first, so that the pair with the won jackpot stays in front: a MAJOR win, for
  // instance, brings up the low pair and holds it.
  StopJackpotBoard();
  switch (type) {
    case Slot68::JackpotType::GRAND:
    case Slot68::JackpotType::MINOR: SetHigh(); break;
    case Slot68::JackpotType::MAJOR:
    case Slot68::JackpotType::MINI: SetLow(); break;
    case Slot68::JackpotType::NONE: return;
  }
  // The type's number is used directly as the tier, so the order of JackpotType has to agree with
  // the tiers of the HUD.
  SetJackpotState(static_cast<int>(type));
  _isPlayingAnimation = true;
}

void Slot68_Top::StopJackpotAnimation() {
  if (_isPlayingAnimation) {
    SetJackpotState(kNoTier);
    _isPlayingAnimation = false;
  }
  // Must follow the clearing of the flag; with it still set, the two methods would call each other
  // without end.
  StartJackpotBoard();
}

void Slot68_Top::OnFreespinActive(bool value) {
  if (value) {
    ShowPanel(_free, true);
    ShowPanel(_respin, false);
    ShowPanel(_normal, false);
  } else {
    // Free spins can end as a respin begins, and then the respin panel follows directly instead of
    // the game's sign.
    const bool respinStarts = _model && _model->isRespinStart;
    ShowPanel(_free, false);
    ShowPanel(_respin, respinStarts);
    ShowPanel(_normal, !respinStarts);
  }
  ClearCounts();
  JackpotHUD::OnFreespinActive(value);
}

void Slot68_Top::OnRespinActive(bool value) {
  // Forgets the last run on entering and on leaving. StartRespinCount therefore has to come after
  // this call, or its count would be lost and its text cleared.
  _prevCount = 0;
  ShowPanel(_jackpot, false);
  if (value) {
    ShowPanel(_respin, true);
    ShowPanel(_free, false);
    ShowPanel(_normal, false);
  } else {
    // Respins won within free spins return to the free spin panel, the others to the game's sign.
    const bool freeSpins = _model && _model->isFreeSpin.Get();
    ShowPanel(_respin, false);
    ShowPanel(_free, freeSpins);
    ShowPanel(_normal, !freeSpins);
  }
  ClearCounts();
}

void Slot68_Top::OnFreespinProgress(int current, int total) {
  // Counts what is left: spin 3 of 10 shows 7.
  ShowCount(_freeCountText, total - current, /*counted=*/true);
  JackpotHUD::OnFreespinProgress(current, total);
}

void Slot68_Top::StartRespinCount(int count) {
  ShowCount(_respinCountText, count, /*counted=*/true);
  _prevCount = count;
}

// Each answer of the run tells the respins left after it; one that tells the same count as the
// last shows one less, as the spin under way has used one.
void Slot68_Top::OnRespinProgress(int remainedCount) {
  // After StartRespinCount(3), an answer of 3 shows 2 and leaves _prevCount at 3; an answer of 2
  // then shows 2 and stores it, and another 2 shows 1.
  int shown = 0;
  if (remainedCount == _prevCount) {
    shown = remainedCount - 1;
  } else if (remainedCount != 0) {
    shown = remainedCount;
    _prevCount = remainedCount;
  } else {
    // An answer of 0 steps down from the stored count, which stays as it is: from 3 it shows 2,
    // from 1 it shows 0.
    shown = _prevCount >= 2 ? _prevCount - 1 : 0;
  }
  ShowCount(_respinCountText, shown, /*counted=*/false);
}

void Slot68_Top::StartTotalRespinCoin() {
  if (_totalPrizeText) _totalPrizeText->SetNumber(0, false);
  ShowPanel(_jackpot, true);
  ShowPanel(_free, false);
  ShowPanel(_respin, false);
  ShowPanel(_normal, false);
  // Once: each collection would otherwise add another listener.
  if (_totalPrizeText && !_listensToTotal) {
    _totalPrizeText->EventComplete.Subscribe(this, &Slot68_Top::OnCompleteRespinCoinCount);
    _listensToTotal = true;
  }
}

void Slot68_Top::UpdateTotalRespinCoin(Coins winCoin, float duration) {
  if (!_totalPrizeText) return;
  if (winCoin != 0) PlaySFX(_sfxRespinCount);
  // Set before SetNumber, which starts the count. A duration of 0 writes the total at once.
  _totalPrizeText->duration = duration;
  _totalPrizeText->SetNumber(static_cast<int64_t>(winCoin), duration > 0);
}

void Slot68_Top::OnCompleteRespinCoinCount() { StopSFX(_sfxRespinCount); }

void Slot68_Top::SkipTotalRespinCoin() {
  // Only a running count is cut short. The event is raised by hand so that its listener stops the
  // counting sound.
  if (_totalPrizeText && _totalPrizeText->inRunning()) {
    _totalPrizeText->SetNumber(_totalPrizeText->GetNumber(), false);
    _totalPrizeText->EventComplete.Raise();
  }
}

}  // namespace lumora
