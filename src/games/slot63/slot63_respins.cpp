// Hold and spin: the held nuggets, the payout when the respins end, and the jackpots.

#include "framework/sound/sound_manager.h"
#include "games/slot63/slot63.h"
#include "games/slot63/slot63_displays.h"
#include "games/slot63/slot63_popups.h"
#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kJackpotPopupSeconds = 30;
constexpr float kAfterRespinStep = 1;
// A paid cell counts up over the first of these and waits out the second.
constexpr float kCellCountSeconds = 0.7f;
constexpr float kCellSeconds = 1;
// The paid cells turn to ETC_2 this far apart, so five of them take 0.5 s, and kCellsEndHold then
// holds them for 1 s before they turn to HIT.
constexpr float kCellsEndStagger = 0.1f;
constexpr float kCellsEndHold = 1;
constexpr float kGrandCellSeconds = 2;
constexpr int kGrandFanfarePlays = 3;

}  // namespace

// ---- Respins

// Before every respin: the popup, and the held nuggets built again from the answer.
Routine Slot63::RespinCoroutine(SpinResult spinData) {
  // The old held nuggets go first, since ShowStickySymbolsForRespin adds a new one for each filled
  // cell.
  RemoveAllStickySymbols();
  SetRespinMode();
  ResetSymbols(true);
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    // Started and not awaited: this routine goes on after kAfterRespinStep, whatever the length of
    // symbolAnimationTime, so the highlight panel may still be up when it returns.
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
  co_await Seconds(kAfterRespinStep);
}

Routine Slot63::OpenRespinPopup() {
  const SFXAudioClipInfo sound = Sound("RespinPopup");
  PlaySFX(sound);
  // The clip's length is the popup's auto-close delay, and RespinCoroutine awaits this routine, so
  // a longer clip also puts off the nuggets.
  const float seconds = sound.audioClip.Length();
  co_await ShowPopupWith<Slot63_RespinPopup>(
      SLOT_RESPIN_POPUP_ID, [seconds](Slot63_RespinPopup& popup) { popup.InitPopup(seconds); });
}

// Every cell whose entry is not 0 holds a nugget of that value. Cells beyond the board, where
// `extras` goes on with the multipliers, hold nothing.
Routine Slot63::ShowStickySymbolsForRespin(Extras extras, int startIndex, bool showHighlightPanel) {
  // Each cell is a reel of its own, with its symbol at index 0. With 30 entries and 15 reels,
  // cells 0 to 14 are read; empty extras give no cells at all.
  const int cells = std::min(static_cast<int>(extras.size()), m_ReelController->GetCount());
  for (int cell = 0; cell < cells; ++cell) {
    const int value = static_cast<int>(extras.Get(cell + startIndex, 0));
    if (value == 0) continue;
    Reel& reel = m_ReelController->GetReel(cell);
    // Coming back into a run, the reel does not show the nugget yet.
    if (reel.GetSymbol(0).ID() != GOLDEN_NUGGET_SYMBOL_ID) {
      reel.ReplaceSymbol(0, GOLDEN_NUGGET_SYMBOL_ID);
    }
    // Fetched after the replacement, so that it is the nugget and not the symbol it displaced. It
    // gets the same value as the held one, because RespinWinCoroutine removes the held nugget and
    // goes on with this one.
    Symbol& beneath = reel.GetSymbol(0);
    beneath.SetState(SymbolState::NORMAL);
    SetSymbolBet(beneath, value);
    if (const Ref<Symbol> held = reel.AddStickySymbol(0, GOLDEN_NUGGET_SYMBOL_ID, true)) {
      SetSymbolBet(*held, value);
    }
    SetRespinBoxFX(cell);
  }
  if (showHighlightPanel) ShowHighlightPanel();
  PlayStickySFX();
  co_await Seconds(symbolAnimationTime);
  HideHighlightPanel();
}

// ---- The payout

Coins Slot63::ProgAt(const SpinResult& result, int jackpotIndex) const {
  const Progs progs = result.progs ? result.progs : model->progs.Get();
  return progs.Get(jackpotIndex, 0);
}

Slot63::JACKPOT_TYPE Slot63::JackpotOfEntry(int64_t entry) {
  // Meant for entries below 0: a positive one would also come out as MINI, so RespinWinCoroutine
  // tests the sign first. GRAND has no entry here, as GrandJackpotCoroutine pays it.
  switch (entry) {
    case -3: return JACKPOT_TYPE::MAJOR;
    case -2: return JACKPOT_TYPE::MINOR;
    default: return JACKPOT_TYPE::MINI;
  }
}

// The run's line wins, then each nugget in turn: its coins counted on, or its jackpot shown.
Routine Slot63::RespinWinCoroutine(SpinResult spinData) {
  // The running total. With 500 won in the run, 200 on lines and a total bet of 100, a nugget of 3
  // takes it from 700 to 1000.
  Coins base = RespinWin() + spinData.totalWinCoinExceptNotExistLine;
  const int reels = m_ReelController->GetCount();
  const Extras extras = spinData.extras;
  // Without an entry for every reel the nuggets cannot be read, so the run's other wins are shown
  // and credited alone.
  if (!extras || static_cast<int>(extras.size()) < reels) {
    PlayWinAndStopSFXSequence();
    Slot63_ShowInstantWinCoins(base, winDurationTime);
    OnWinSpin(base);
    co_await Seconds(winDurationTime);
    EarnCoin(base);
    co_return;
  }

  const Coins totalBet = model->totalBet.Get();
  std::vector<int> paid;
  for (int cell = 0; cell < reels; ++cell) {
    const int64_t value = extras[cell];
    if (value == 0) continue;
    paid.push_back(cell);
    // Cleared for each cell, so a skip cuts short one cell's count and the next one counts again.
    m_bSkipAni = false;
    Reel& reel = m_ReelController->GetReel(cell);
    reel.RemoveAllStickySymbols();
    reel.GetSymbol(0).SetState(SymbolState::ETC_1);
    PlaySound("BuckPaidSFX");
    HideInstantWinCoinsText();
    if (value < 0) {
      const int jackpot = static_cast<int>(JackpotOfEntry(value));
      const Coins coins = ProgAt(spinData, jackpot);
      // Added before the call, since the win box in JackpotCoroutine counts to the total with this
      // jackpot in it.
      base += coins;
      co_await JackpotCoroutine(jackpot, coins, base);
      ClearBoxFX(cell);
      continue;
    }
    base += static_cast<Coins>(value) * totalBet;
    PlayWinSFX();
    OnWinSpin(base, kCellCountSeconds);
    bool soundStopped = false;
    for (float elapsed = 0; elapsed < kCellSeconds && !m_bSkipAni;) {
      co_await NextFrame();
      elapsed += Clock::SmoothDelta();
      if (!soundStopped && elapsed >= kCellCountSeconds) {
        StopWinSFX();
        soundStopped = true;
      }
    }
    // Still sounding here means that a skip ended the loop before 0.7 s; a full count stops the
    // sound itself on the way to 1 s.
    if (!soundStopped) StopWinSFX();
    if (m_bSkipAni) OnWinSpin(base, 0);
    ClearBoxFX(cell);
  }

  for (const int cell : paid) {
    m_ReelController->GetReel(cell).GetSymbol(0).SetState(SymbolState::ETC_2);
    PlaySound("RespinEndSFX");
    co_await Seconds(kCellsEndStagger);
  }
  co_await Seconds(kCellsEndHold);
  for (const int cell : paid)
    m_ReelController->GetReel(cell).GetSymbol(0).SetState(SymbolState::HIT);
  if (IsBigWin(base)) {
    co_await OpenBigwinPopup(base);
    OnWinSpin(base, 0);
  }
  // Credits the whole sum once, after the displays. The big win above is judged on the same sum,
  // jackpots included.
  EarnCoin(base);
}

// ---- Jackpots

void Slot63::HighlightJackpot(int jackpotIndex, bool loop) {
  if (JackpotHUD) JackpotHUD->SetJackpotState(jackpotIndex, loop);
}

JackpotCelebration Slot63::Celebration(int fanfarePlays) {
  return JackpotCelebration({.coinBurst = PopCoinPS,
                             .fanfare = Sound("JackpotBGM"),
                             .fanfarePlays = fanfarePlays,
                             .pausesMusic = true},
                            m_bSkipAni);
}

// The win box counts on to the running total, the instant win shows the jackpot alone.
Routine Slot63::JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins) {
  JackpotCelebration show = Celebration(1);
  co_await show.Celebrate({
      .onStart = [this, jackpotIndex] { HighlightJackpot(jackpotIndex, true); },
      .count =
          [this, jackpotCoin, winCoins](float seconds) {
            OnWinSpin(winCoins, seconds);
            Slot63_ShowInstantWinCoins(jackpotCoin, seconds);
          },
      .beforePopup = [this] { HighlightJackpot(-1, true); },
      .popup = [this, jackpotIndex,
                jackpotCoin] { return OpenJackpotPopup(jackpotIndex, jackpotCoin); },
  });
}

Routine Slot63::OpenJackpotPopup(int jackpotIndex, Coins jackpot) {
  PlaySound("JackpotPopupSFX");
  // One index picks the amount in progs, the highlight and the popup's art, so the order of
  // JACKPOT_TYPE has to match all three.
  const auto type = static_cast<JACKPOT_TYPE>(jackpotIndex);
  co_await ShowPopup<Slot63_JackpotPopup>(SLOT_JACKPOT_POPUP_ID, type, jackpot,
                                          kJackpotPopupSeconds);
}

// Every cell turns to the top jackpot's face, one after another; a stop turns the rest at once.
// The nuggets' own values are not paid.
Routine Slot63::GrandJackpotCoroutine(SpinResult spinData) {
  JackpotCelebration show = Celebration(kGrandFanfarePlays);
  const float total = show.Begin();
  const int reels = m_ReelController->GetCount();
  for (int reel = 0; reel < reels; ++reel) {
    m_ReelController->GetReel(reel).GetSymbol(0).SetState(SymbolState::HIT);
  }
  ClearBoxFX(-1);
  const int grand = static_cast<int>(JACKPOT_TYPE::GRAND);
  const Coins jackpotCoin = ProgAt(spinData, grand);
  const Coins winCoins = RespinWin() + spinData.totalWinCoinExceptNotExistLine + jackpotCoin;
  Slot63_ShowInstantWinCoins(jackpotCoin, total);
  OnWinSpin(winCoins, total);

  for (int index = 0; index < reels; ++index) {
    Reel& reel = m_ReelController->GetReel(index);
    reel.RemoveAllStickySymbols();
    Symbol& symbol = reel.GetSymbol(0);
    SetSymbolBet(symbol, kTopFaceEntry);
    symbol.SetState(SymbolState::HIT);
    SetGrandJackpotBoxFX(index);
    if (!m_bSkipAni) {
      HighlightJackpot(grand, false);
      PlaySound("BuckPaidSFX");
      // The time runs from the start of the show, not from the last cell: index 0 waits until 2 s,
      // index 4 until 10 s, so late frames do not add up.
      co_await show.CountUntil(kGrandCellSeconds * static_cast<float>(index + 1));
    }
    symbol.SetState(SymbolState::NORMAL);
  }
  if (!m_bSkipAni) {
    HighlightJackpot(grand, true);
    for (int reel = 0; reel < reels; ++reel) {
      m_ReelController->GetReel(reel).GetSymbol(0).SetState(SymbolState::HIT);
    }
  }
  // A true result is taken as a count cut short, and both amounts then jump to their end values.
  if (co_await show.CountUntil(total)) {
    Slot63_ShowInstantWinCoins(jackpotCoin, 0);
    OnWinSpin(winCoins, 0);
  }
  HighlightJackpot(-1, true);
  show.EndCount();
  co_await OpenJackpotPopup(grand, jackpotCoin);
  show.Finish();
  EarnCoin(winCoins);
}

}  // namespace lumora
