/*
 * Runs the bonus in which one coin on the board is picked and the others reveal decoys.
 * PickCoroutine opens the choice and loops until ChoiceEndCoroutine clears `_isCompleteChoice`,
 * while `_isWaitingChoice` lets just one choice through. A tap goes from the clicker to the coin's
 * extra and on to OnClickScatterSymbol, where an automatic pick also arrives. The results then
 * travel back to the coins, whose symbol states decide whether the prize text shows. The prize is
 * already set in `_bonusInfo`, so the coin picked does not change it.
 */
#include "games/slot80/slot80_pick.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/extensions/list_extensions.h"
#include "framework/text/string_util.h"
#include "games/slot80/slot80.h"
#include "games/slot80/slot80_displays.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

LUMORA_COMPONENT(Slot80_ScatterSymbolExtra);
LUMORA_COMPONENT(Slot80_SpriteClicker);
LUMORA_COMPONENT(Slot80_PickHighlightPanel);

namespace {

constexpr float kPickStep = 0.1f;
// Must agree with kPickStep: ten steps of 0.1 seconds make one second.
constexpr int kStepsPerSecond = 10;
constexpr float kAfterPrize = 1.5f;
constexpr float kBeforeBell = 1;
constexpr float kAfterBell = 2;
constexpr float kRevealSeconds = 1.5f;

}  // namespace

// ---- The machine's steps

// The player taps one of the coins, or after 30 seconds (or at a stop) one is taken at random.
// Three ticks count down the last seconds.
Routine Slot80::PickCoroutine() {
  // Despite its name, this stays true while the pick is running and turns false when it is over.
  _isCompleteChoice = true;
  ChoiceStartCoroutine();
  float t = 0;
  const int limit = static_cast<int>(CHOICE_AUTO_CLOSE_TIME * kStepsPerSecond);
  int count = 0;
  // Drops a stop requested earlier, which would otherwise pick a coin at once.
  m_IsStepSkip = false;
  while (_isCompleteChoice) {
    if (t > CHOICE_AUTO_CLOSE_TIME || m_IsStepSkip) {
      if (_isWaitingChoice) {
        // The draw can give null even with coins on the board. Past the time limit, the next step
        // then draws again.
        if (const Ref<Symbol> symbol = GetRandomScatterSymbol()) {
          OnClickScatterSymbol(*symbol);
        } else if (ScatterSymbols().empty()) {
          // No coin to take: the pick ends as one without a prize would, rather than wait on.
          _isWaitingChoice = false;
          StartRoutine(ChoiceEndCoroutine(nullptr));
        }
      }
      m_IsStepSkip = false;
    }
    t += kPickStep;
    ++count;
    co_await Seconds(kPickStep);
    // The choice may have ended during the wait, so the flag is read again before a tick can
    // sound.
    if (_isCompleteChoice) CheckCount(limit - count);
  }
}

// `count` is in steps left, not seconds: 30, 20 and 10 are three, two and one seconds before the
// limit.
void Slot80::CheckCount(int count) {
  constexpr std::array kTicks{30, 20, 10};
  if (std::ranges::count(kTicks, count) > 0) PlaySound("sfxTick");
}

void Slot80::ChoiceStartCoroutine() {
  // Set before the buttons go live, because OnClickScatterSymbol ignores a tap while it is false.
  _isWaitingChoice = true;
  if (_topUI) _topUI->ShowPick();
  PlaySound("sfxScatterPickWait", {.repeat = kEndlessRepeat});
  EnableScatterButtons();
}

// Coins become tappable, and the other cells are dimmed where they have a panel.
void Slot80::EnableScatterButtons() {
  for (int reel = 0; reel < CountedReels(); ++reel) {
    Symbol& symbol = m_ReelController->GetReel(reel).GetSymbol(0);
    if (symbol.ID() == SYMBOL_SCATTER) {
      symbol.SetState(SymbolState::ETC_2);
      if (const Ref<Slot80_ScatterSymbolExtra> extra =
              symbol.GetNode().GetInChildren<Slot80_ScatterSymbolExtra>()) {
        extra->EnableButton();
      }
    } else if (reel < std::ssize(_dimmed) && _dimmed[reel]) {
      _dimmed[reel]->Show();
    }
  }
}

void Slot80::OnClickScatterSymbol(Symbol& symbol) {
  if (!_isWaitingChoice) return;
  // Cleared before anything else happens, so a second tap or the timeout cannot start another
  // ending.
  _isWaitingChoice = false;
  if (_topUI) _topUI->ShowWin();
  StartRoutine(ChoiceEndCoroutine(symbol));
}

// Waits 1.5 seconds after a prize and 3 in all without one, with the bell after the first. A null
// symbol reveals no coin.
Routine Slot80::ChoiceEndCoroutine(Ref<Symbol> symbol) {
  if (symbol) UpdateChoiceResult(*symbol);
  if (_bonusInfo.BonusPay > 0) {
    co_await Seconds(kAfterPrize);
  } else {
    co_await Seconds(kBeforeBell);
    PlaySound("sfxBell");
    co_await Seconds(kAfterBell);
  }
  // Lets the loop in PickCoroutine finish at its next check, up to one step later.
  _isCompleteChoice = false;
}

// The tapped coin shows the server's prize; each other coin a decoy index of its own, drawn from
// the indexes of the coins in the result less the server's.
void Slot80::UpdateChoiceResult(const Symbol& selected) {
  // With four coins and the server's index 2, a shuffle to 3, 1, 2, 4 leaves 3, 1, 4 for the three
  // other coins.
  _bonusResultList.clear();
  for (int i = 1; i <= _scatterCount; ++i) _bonusResultList.push_back(i);
  IListExtensions::Shuffle(_bonusResultList);
  if (const auto found = std::ranges::find(_bonusResultList, _bonusInfo.BonusIndex);
      found != _bonusResultList.end()) {
    _bonusResultList.erase(found);
  }
  size_t nextDecoy = 0;
  for (int reel = 0; reel < CountedReels(); ++reel) {
    Symbol& symbol = m_ReelController->GetReel(reel).GetSymbol(0);
    if (symbol.ID() != SYMBOL_SCATTER) continue;
    const Ref<Slot80_ScatterSymbolExtra> extra =
        symbol.GetNode().GetInChildren<Slot80_ScatterSymbolExtra>();
    // Compared by address, since all coins share one ID.
    if (&symbol == &selected) {
      StopSound("sfxScatterPickWait");
      PlaySound("sfxScatterPick");
      if (extra) extra->UpdateChoiceResult(true, _bonusInfo.BonusPay);
      continue;
    }
    // An index beyond the decoy table, or beyond the coins, is no prize.
    const int index = nextDecoy < _bonusResultList.size() ? _bonusResultList[nextDecoy++] : -1;
    const Coins decoy = BonusInfo::GetBonusPayByIndex(index, model->totalBet.Get());
    if (extra) extra->UpdateChoiceResult(false, decoy);
    if (reel < std::ssize(_dimmed) && _dimmed[reel]) _dimmed[reel]->Show();
  }
}

std::vector<Ref<Symbol>> Slot80::ScatterSymbols() const {
  std::vector<Ref<Symbol>> found;
  for (int reel = 0; reel < CountedReels(); ++reel) {
    Symbol& symbol = m_ReelController->GetReel(reel).GetSymbol(0);
    if (symbol.ID() == SYMBOL_SCATTER) found.emplace_back(symbol);
  }
  return found;
}

Ref<Symbol> Slot80::GetRandomScatterSymbol() const {
  const std::vector<Ref<Symbol>> scatters = ScatterSymbols();
  // The range follows `_scatterCount`, not the coins found, so the number may lie past the list
  // and give null. The lower bound of 1 keeps the range from being empty.
  const int n = Random::Range(0, std::max(_scatterCount, 1));
  if (scatters.empty()) return nullptr;
  return n < std::ssize(scatters) ? scatters[n] : nullptr;
}

void Slot80::DimmedOff() {
  for (int reel = 0; reel < std::min<int>(CountedReels(), _dimmed.size()); ++reel) {
    if (_dimmed[reel]) _dimmed[reel]->Hide();
  }
}

// ---- The coin

std::string Slot80_ScatterSymbolExtra::ToUnitPosition(uint64_t value, int targetCount) {
  // With a target of 4, 12,345 becomes 12 and its unit, 1,234,567 becomes 1.23, 1,500,000 becomes
  // 1.5 and 1,050,000 becomes 1.05. Decimals appear from 999,999 up.
  constexpr uint64_t kPlainUpTo = 9'998;
  constexpr uint64_t kWholeUnitsUpTo = 999'998;
  constexpr int kHighestLevel = 4;
  if (value <= kPlainUpTo) return StringUtil::ToComma(value);
  int level = 0;
  uint64_t divisor = 1;
  uint64_t v = value;
  const auto digits = [](uint64_t n) { return static_cast<int>(std::to_string(n).size()); };
  // The added 1 is room for the unit's letter: 1,234 thousands would take five places, so the loop
  // goes on to millions.
  while (digits(v) + (level > 0 ? 1 : 0) > targetCount && level < kHighestLevel) {
    ++level;
    divisor *= 1000;
    v = value / divisor;
  }
  const std::string unit = UNIT_THOUSANDS[level];
  if (value <= kWholeUnitsUpTo) return StringUtil::ToComma(v) + unit;
  const uint64_t rest = value - v * divisor;
  // Also covers level 0, where the divisor is 1 and `divisor / 100` below would be a division by
  // zero.
  if (rest == 0) return StringUtil::ToComma(v) + unit;
  const uint64_t hundredths = rest / (divisor / 100);  // Cut, not rounded.
  if (hundredths == 0) return std::to_string(v) + unit;
  if (hundredths % 10 == 0) return fmt::format("{}.{}{}", v, hundredths / 10, unit);
  return fmt::format("{}.{:02}{}", v, hundredths, unit);
}

void Slot80_ScatterSymbolExtra::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("text", text);
  b.Field("_particleObj", _particleObj);
  b.Field("_clicker", _clicker);
}

void Slot80_ScatterSymbolExtra::OnCreate() {
  _slot = GetNode().Root().GetInChildren<Slot80>();
  _symbol = GetNode().GetInParents<Symbol>();
  if (_clicker) _clicker->SetCallback({this, [this] { OnTouch(); }});
  if (_symbol)
    _symbol->OnChageState.Subscribe(this, [this](SymbolParam state) { OnChangeState(state); });
}

void Slot80_ScatterSymbolExtra::OnDestroy() {
  if (_symbol) _symbol->OnChageState.Unsubscribe(this);
}

// The particles start here, so a coin picked automatically, which skips this method, does not show
// them.
void Slot80_ScatterSymbolExtra::OnTouch() {
  if (_particleObj) _particleObj->SetActive(true);
  // Looks again in case the machine was not found when the coin was created.
  if (!_slot) _slot = GetNode().Root().GetInChildren<Slot80>();
  if (_slot && _symbol) _slot->OnClickScatterSymbol(*_symbol);
}

void Slot80_ScatterSymbolExtra::EnableButton() {
  if (_clicker) _clicker->SetEnabled(true);
}

void Slot80_ScatterSymbolExtra::DisableButton() {
  if (_clicker) _clicker->SetEnabled(false);
}

void Slot80_ScatterSymbolExtra::UpdateChoiceResult(bool isChosen, uint64_t winCoin) {
  DisableButton();
  StartRoutine(ChoiceResultCoroutine(isChosen, winCoin));
}

Routine Slot80_ScatterSymbolExtra::ChoiceResultCoroutine(bool isChosen, uint64_t winCoin) {
  if (!_symbol) co_return;
  const bool hasPrize = winCoin > 0;
  // The text is set before the state changes, because OnChangeState makes it visible on the new
  // state.
  if (hasPrize && text) text->SetText(ToUnitPosition(winCoin, 4));  // Digits and upper-case units.
  if (!isChosen) {
    _symbol->SetState(hasPrize ? SymbolState::MULTIPLY : SymbolState::ETC_5);
    co_return;
  }
  // The picked coin passes through two looks, a reveal and then a resting one, while a decoy goes
  // straight to its final look.
  _symbol->SetState(hasPrize ? SymbolState::WILD : SymbolState::ETC_4);
  co_await Seconds(kRevealSeconds);
  if (_symbol) _symbol->SetState(hasPrize ? SymbolState::STICKY : SymbolState::ETC_3);
  if (_particleObj) _particleObj->SetActive(false);
}

// The prize shows only with the picked and decoy looks that have one.
void Slot80_ScatterSymbolExtra::OnChangeState(SymbolParam state) {
  if (!text) return;
  const bool shows = state.state == SymbolState::WILD || state.state == SymbolState::STICKY ||
                     state.state == SymbolState::MULTIPLY;
  if (shows) {
    text->GetNode().SetActive(true);
  } else if (text->GetNode().IsActiveSelf()) {
    text->GetNode().SetActive(false);
    text->SetText("");
    text->SetColor({1, 1, 1, 1});
  }
}

// ---- The tap

void Slot80_SpriteClicker::OnCreate() {
  _collider = GetNode().Get<BoxCollider>();
  // Starts disabled, so taps count only once EnableButton has been called.
  SetEnabled(false);
}

void Slot80_SpriteClicker::OnActivate() {
  if (IsEnabled()) _updateCoroutine = StartRoutine(UpdateCoroutine());
}

void Slot80_SpriteClicker::OnDeactivate() {
  // The handle is emptied before the stop, so it no longer refers to the stopped routine.
  std::exchange(_updateCoroutine, {}).Stop();
  // Activating the node again does not bring the button back by itself; it has to be enabled anew.
  SetEnabled(false);
}

bool Slot80_SpriteClicker::Holds(Vec2 screenPoint) const {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !_collider) return false;
  // The test is made in the world's plane, so the depth of the converted point is dropped.
  const Vec3 world = camera->ScreenToWorld(Vec3(screenPoint, 0));
  return _collider->Contains(Vec2(world));
}

Routine Slot80_SpriteClicker::UpdateCoroutine() {
  while (true) {
    if (Input::PointerWentDown() && Holds(Input::PointerPosition())) {
      _callback();
      // One tap ends the polling, so the callback runs at most once for each start of this
      // routine.
      co_return;
    }
    co_await NextFrame();
  }
}

// ---- The panel

void Slot80_PickHighlightPanel::Show() {
  // Hiding first makes a repeated call begin from the hidden state.
  Hide();
  BoardDimPanel::Show();
}

}  // namespace lumora
