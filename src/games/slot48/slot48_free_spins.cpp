// Free spins: the cat pick, the row of multiplier wilds, and the counter of the spins left.

#include <algorithm>
#include <memory>
#include <string>

#include "framework/sound/sound_manager.h"
#include "games/slot48/slot48.h"
#include "games/slot48/slot48_popups.h"
#include "platform/ui/text.h"
#include "slot/engine/model/slot_model.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kIntroReels = 5;
constexpr int kIntroRows = 4;
constexpr int kWildInLayout = 0;  // Stands for the run's multiplier wild.
// Reel by reel, rows 0 to 3 from the bottom.
constexpr int kIntroLayout[kIntroReels][kIntroRows] = {{4, 32, 128, kWildInLayout},
                                                       {2, 16, 256, kWildInLayout},
                                                       {1, 8, 256, kWildInLayout},
                                                       {128, 2, 256, kWildInLayout},
                                                       {1, 1, 64, kWildInLayout}};

}  // namespace

int Slot48::MultiplierWildOf(int64_t magnification) {
  const int64_t index = magnification - kLowestMagnification;
  return index >= 0 && index < std::ssize(kMultiplierWilds) ? kMultiplierWilds[index]
                                                            : kMultiplierWilds[0];
}

// The first value of the starting spin's `extras`; 0, which shows the plainest wild, without one.
int64_t Slot48::Magnification() const {
  return m_CurrentSpinResult ? m_CurrentSpinResult->extras.Get(0) : 0;
}

// The scatters show their values before the pick; the pick's close starts the run.
Routine Slot48::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  ScatterMulAni();
  co_await Seconds(kScattersBeforePick);
  SetMode(freespinMode);
  co_await OpenFreeGamePopup();
}

Routine Slot48::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  CloseFreeSpinRun();
  if (saveBeforeFreespinSymbols) {
    LoadSymbols();
    HideHighlightPanel();
    co_await ShowScatterSymbols(/*isFreeSpinEnd=*/true);
  }
}

// Whatever cat is picked, the run plays with the server's magnification.
Routine Slot48::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  struct Context {
    bool done = false;
    float waitTime = 0;
  };
  const auto context = std::make_shared<Context>();
  const auto onFadeOut = [context](float duration) {
    if (duration < context->waitTime) context->waitTime -= duration;
  };
  const auto onClose = [this, context](AutoClosePopup::CloseType /*type*/) {
    context->done = true;
    ShowFreeSpinCounter(true);
    ShowFreeSpinCounts();
    context->waitTime = ShowFSIntro();
  };
  co_await ShowPopupWith<Slot48_FreespinChoicePopup>(
      SLOT_FREESPIN_POPUP_ID, [this, onFadeOut, onClose](Slot48_FreespinChoicePopup& popup) {
        // Nothing reports a choice; were one reported, it would change nothing.
        const auto onChoice = [this, shown = Ref<Slot48_FreespinChoicePopup>(&popup)](int kind) {
          if (shown) shown->ReceiveChoiceResult(kind);
          StopSound("_sndFSChoicePopup");
        };
        popup.Init(model->freeSpins.Get(), Magnification(), kChoiceAutoClose,
                   {this, &Slot48::PlayFreespinBGM}, {this, onChoice}, {this, onFadeOut},
                   {this, onClose});
        SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
        PlaySound("_sndFSChoicePopup");
      });
  // The popup calls back as it closes. One that could not be shown has been reported and never
  // will: the run starts as after the pick's timer.
  if (!context->done) co_await NextFrame();
  if (!context->done) onClose(AutoClosePopup::CloseType::AUTO);
  co_await Seconds(context->waitTime);
}

// The row of the run's multiplier wild across the fourth row, over a fixed board.
float Slot48::ShowFSIntro() {
  static constexpr float kWaitAfter = 1;
  PlaySound("_changeWildSFX");
  const int wild = MultiplierWildOf(Magnification());
  const int reels = std::min(kIntroReels, m_ReelController->GetCount());
  for (int i = 0; i < reels; ++i) {
    Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < std::min(kIntroRows, reel.activeSymbolCount()); ++row) {
      const int id = kIntroLayout[i][row];
      reel.ReplaceSymbol(row, id == kWildInLayout ? wild : id);
    }
    if (reel.spin()) reel.spin()->ForceUpdateSymbolsPos();
  }
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (symbol->ID() == wild) symbol->SetState(SymbolState::ETC_2, 0);
  }
  return kWaitAfter;
}

Routine Slot48::OpenExtraPopup() {
  co_await ShowPopup<Slot48_FreespinExtraPopup>(SLOT_FREESPIN_EXTRA_POPUP_ID, kExtraAutoClose);
}

// A run that won nothing says so for two seconds; as that popup closes the music stops at once and
// the counter stays, at 0. A won run's counter goes with its popup, and its music fades.
Routine Slot48::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  const auto onClose = [this, winCoins](AutoClosePopup::CloseType /*type*/) {
    if (winCoins > 0) {
      ShowFreeSpinCounter(false);
      SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeOut);
    } else {
      SoundManager::Instance().StopBGM();
    }
  };
  if (winCoins > 0) {
    co_await ShowPopup<Slot48_FreespinResultPopup>(SLOT_FREESPIN_RESULT_POPUP_ID, winCoins,
                                                   model->totalBet.Get(), kResultAutoClose,
                                                   AutoClosePopup::CloseCallback(this, onClose));
  } else {
    co_await ShowPopup<Slot48_NoSpinPopup>(SLOT_NOSPIN_POPP_ID, kNoWinAutoClose,
                                           AutoClosePopup::CloseCallback(this, onClose));
  }
}

// The scatters of the symbols from before the run light again; the others dim.
Routine Slot48::ShowScatterSymbols(bool isFreeSpinEnd) {
  ResetSymbols(false);
  ShowHighlightPanel();
  const SymbolState others = isFreeSpinEnd ? SymbolState::ETC_1 : SymbolState::NO_HIT;
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::HIT, others,
                                              /*ignoreStickySymbols=*/false);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// The counter shows the spins left after the one about to be played.
void Slot48::SetFreespins(bool active, int cnt, int totalCnt) {
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
  WriteFreeSpinCount(totalCnt - cnt);
}

void Slot48::HandlingReentryFreespins() {
  WriteFreeSpinCount(model->freeSpins.Get() - model->freeSpinCount.Get() - 1);
  ShowFreeSpinCounter(true);
  VeskSlotMachine::HandlingReentryFreespins();
  OnFreespinDisplayActive(false);  // Only the game's counter shows.
}

void Slot48::WriteFreeSpinCount(int left) {
  if (!FreeSpinCnt) return;
  if (const Ref<Node> text = FreeSpinCnt->Find("TXT")) {
    if (const Ref<Text> label = text->Get<Text>()) label->SetText(std::to_string(left));
  }
}

void Slot48::ShowFreeSpinCounter(bool shown) {
  if (FreeSpinCnt) FreeSpinCnt->SetActive(shown);
}

}  // namespace lumora
