/*
 * Draws the prizes on the lanterns, the coins that fly from them and the meter that adds them up.
 * A lantern takes its number from the machine: a drawn decoy while it spins, the result's prize
 * when it appears, and at its stop it hands itself back to the machine. The meter starts from the
 * model's stored value for the bet, then keeps its own running total, which a collect sets to zero
 * while the old number stays on screen. The next spin from idle brings text and total together
 * again.
 */
#include "games/slot87/slot87_meter.h"

#include <algorithm>
#include <span>
#include <string>

#include "framework/counting/animated_number_count.h"
#include "games/slot87/slot87.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(Slot87_BonusSymbol);
LUMORA_COMPONENT(Slot87_FloatingBonus);
LUMORA_COMPONENT(Slot87_HUD);
LUMORA_COMPONENT(Slot87_Symbol1024);

namespace {

constexpr char kCollectBool[] = "isCollect";

// Gives null both for no machine and for one of another type, so callers check the result before
// using it.
Slot87* GameOf(const Ref<BaseSlotMachine>& machine) {
  return machine ? dynamic_cast<Slot87*>(machine.Get()) : nullptr;
}

}  // namespace

// ---- The lantern

void Slot87_BonusSymbol::OnChangeSymbolState(SymbolState state) {
  Slot87* game = GameOf(machine());
  if (!game || !symbol()) return;
  switch (state) {
    case SymbolState::APPEAR: AppearPrize(); break;
    case SymbolState::SPIN: RandomPrize(); break;
    case SymbolState::SPIN_STOP: game->MoveWildObjectInSymbol(*symbol()); break;
    default: break;
  }
}

// The draw is for show only: `AppearPrize` replaces it with the amount read from the result.
void Slot87_BonusSymbol::RandomPrize() {
  m_amount = DrawDecoy(std::span<const int64_t>(Slot87::kCoinMul));
  UpdatePrize();
}

void Slot87_BonusSymbol::AppearPrize() {
  const Slot87* game = GameOf(machine());
  if (!game || !symbol()) return;
  m_amount = game->GetBonusAmount(*symbol());
  UpdatePrize();
}

void Slot87_BonusSymbol::SetAmount(int64_t amount) {
  m_amount = amount;
  UpdatePrize();
}

// The prize is kept in whole line bets, so that its coins stay exact at any bet.
void Slot87_BonusSymbol::UpdatePrize() {
  const Slot87* game = GameOf(machine());
  if (!game || !game->model) return;
  // The amount counts line bets, one for one: an amount of 4 at a line bet of 250 stands for 1000
  // coins.
  SetPrize({.times = m_amount, .per = 1}, game->model->lineBet.Get());
}

// ---- The flying coin

void Slot87_FloatingBonus::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("anim", anim);
}

void Slot87_FloatingBonus::Move() {
  if (anim) anim->Play("Spin");
}

// The machine keeps these coins in a pool, so the track that `Move` started is cleared here and
// does not carry over into the next flight.
void Slot87_FloatingBonus::OnDeactivate() {
  if (anim) anim->ClearTrack(0);
}

// ---- The meter

void Slot87_HUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("meterCoin", meterCoin);
  b.Field("bonusText", bonusText);
  b.Field("bonusTextCopy", bonusTextCopy);
  b.Field("bgAnim", bgAnim);
  b.Field("reelAnim", reelAnim);
  b.Field("goodLuck", goodLuck);
  b.Field("normalTitle", normalTitle);
  b.Field("freeTitle", freeTitle);
  b.Field("freeCount", freeCount);
}

// `progs` holds the meter of the current bet; an answer without it reads as an empty meter.
int64_t Slot87_HUD::ProgOfBet() const {
  if (!slot || !slot->model) return 0;
  const Progs& progs = slot->model->progs.Get();
  return static_cast<int64_t>(progs.Get(0, 0));
}

void Slot87_HUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_currentBonus = ProgOfBet();
  UpdateTitle();
}

void Slot87_HUD::OnBetChange(Coins /*totalBet*/) {
  m_currentBonus = ProgOfBet();
  SetBonusText(m_currentBonus, false);
}

// Both texts get the same number. At zero they are hidden and `goodLuck` takes their place; any
// other value brings them back.
void Slot87_HUD::SetBonusText(int64_t bonus, bool animate) {
  for (const Ref<AnimatedNumberCount>& text : {bonusText, bonusTextCopy}) {
    if (!text) continue;
    if (bonus != 0) {
      text->GetNode().SetActive(true);
      text->SetNumber(bonus, animate);
    } else {
      text->SetNumber(0, false);
      text->GetNode().SetActive(false);
    }
  }
  if (goodLuck) goodLuck->SetActive(bonus == 0);
  if (meterCoin) meterCoin->Play("Idle");
}

void Slot87_HUD::SpinStateFromIdle() {
  if (meterCoin) meterCoin->Play("Spin");
  CancelCollectAnim();
}

void Slot87_HUD::CancelCollectAnim() {
  // Without a collect since the last call there is nothing to undo, so an ordinary spin leaves the
  // number as it stands.
  if (!m_bonusCollected) return;
  m_bonusCollected = false;
  if (bgAnim) bgAnim->SetBool(kCollectBool, false);
  if (reelAnim) reelAnim->SetBool(kCollectBool, false);
  SetBonusText(m_currentBonus, false);
}

// Every prize of the board adds to the meter, those of cells without a lantern included, as the
// server counts them. A prize is never negative: one that reads so was damaged, and adds nothing,
// as its lantern shows nothing.
void Slot87_HUD::AccumulateBonus(const SpinResult& spinResult) {
  int64_t sum = 0;
  for (int cell = 0; cell < Slot87::kBoardCells; ++cell) {
    // Prizes of 3, -1 and 5 add 8: the negative one counts as 0 instead of lowering the meter.
    sum += std::max<int64_t>(spinResult.extras.Get(cell, 0), 0);
  }
  m_currentBonus += sum;
  SetBonusText(m_currentBonus, true);
  // Comes after `SetBonusText`, which sets the coin to "Idle" and would otherwise replace the
  // "Collect" animation.
  PlayCoin();
}

void Slot87_HUD::PlayCoin() {
  if (meterCoin) meterCoin->Play("Collect");
}

// The number stays on show with the collect look until the next spin.
void Slot87_HUD::CollectBonus() {
  if (bgAnim) bgAnim->SetBool(kCollectBool, true);
  if (reelAnim) reelAnim->SetBool(kCollectBool, true);
  // Only the total is emptied here. The texts are left alone, and `m_bonusCollected` tells
  // `CancelCollectAnim` to redraw them.
  m_currentBonus = 0;
  m_bonusCollected = true;
}

void Slot87_HUD::OnFreespinActive(bool on) {
  if (on == m_isFreeGame) return;
  m_isFreeGame = on;
  UpdateTitle();
}

void Slot87_HUD::UpdateTitle() {
  if (freeTitle) freeTitle->SetActive(m_isFreeGame);
  if (normalTitle) normalTitle->SetActive(!m_isFreeGame);
}

void Slot87_HUD::OnFreespinProgress(int current, int total) {
  // Shows the spins left, not those played: 3 of 10 reads "7".
  if (freeCount) freeCount->SetText(std::to_string(total - current));
}

// ---- The captain

void Slot87_Symbol1024::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_normal", _normal);
  b.Field("_renderer", _renderer);
}

void Slot87_Symbol1024::OnCreate() {
  m_symbol = GetNode().Get<Symbol>();
  if (m_symbol) m_symbol->OnChageState.Subscribe(this, &Slot87_Symbol1024::OnChangeSymbolState);
}

void Slot87_Symbol1024::OnDestroy() {
  if (m_symbol) m_symbol->OnChageState.Unsubscribe(this);
}

void Slot87_Symbol1024::Mask() {
  if (_renderer) _renderer->masked = true;
}

void Slot87_Symbol1024::UnMask() {
  if (_renderer) _renderer->masked = false;
}

void Slot87_Symbol1024::OnChangeSymbolState(SymbolParam state) {
  switch (state.state) {
    case SymbolState::NORMAL: Mask(); break;
    case SymbolState::SPIN:
      m_appeared = false;
      Mask();
      break;
    case SymbolState::APPEAR:
      m_appeared = true;
      UnMask();
      break;
    // A symbol without a hit stays unmasked only if it has appeared since its last spin; otherwise
    // it goes back behind the mask.
    case SymbolState::NO_HIT:
      if (m_appeared) {
        UnMask();
      } else {
        Mask();
      }
      break;
    // Other states leave the mask as the last one set it.
    default: break;
  }
}

}  // namespace lumora
