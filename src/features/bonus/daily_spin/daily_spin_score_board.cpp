/*
 * Keeps a running sum of the paid rounds and counts the display up to it. `Open` starts again from
 * zero, `DisplayResult` adds a round and stores its callback, and the end of the count calls that
 * back if the board is still open.
 */
#include "features/bonus/daily_spin/daily_spin_score_board.h"

#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 1;

}  // namespace

LUMORA_COMPONENT(DailySpinScoreBoard);

void DailySpinScoreBoard::Bind(Binder& b) {
  DailySpinPanel::Bind(b);
  b.Field("_text", _text);
}

void DailySpinScoreBoard::OnCreate() {
  _text->EventComplete.Subscribe(this, &DailySpinScoreBoard::OnWinComplete);
}

void DailySpinScoreBoard::Open() {
  if (!Show()) return;
  _cb = {};  // Of a count that was cut short.
  _win = 0;
  _text->SetZero();
}

void DailySpinScoreBoard::DisplayResult(const DailySpinRound& round, Callback<> onCounted) {
  StartWinSound();
  _cb = std::move(onCounted);
  // The target is the sum, not the round: rounds of 500 and 300 count to 500, then on to 800.
  _win += round.TotalWin();
  _text->SetNumber(_win, kCountSeconds);
}

void DailySpinScoreBoard::OnWinComplete(NumberCount& count) {
  if (_isOpen) _cb.CallOnce();
  EndWinSound(count);
}

}  // namespace lumora
