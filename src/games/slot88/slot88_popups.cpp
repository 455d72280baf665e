/*
 * Turns prizes into the labels on the coins and opens the game's popups with the music around
 * them. A label is kept as a multiple of the line bet, whether it comes from the server's extras,
 * which are in coins, or from a decoy draw. The opening routines stop the music first and then
 * await their popup; what plays next depends on which one has closed. AddPopups caches the respin
 * and jackpot templates under the ids that their opening routines ask for, while the free games'
 * popups are described by GetRunPopups.
 */
#include "games/slot88/slot88_popups.h"

#include <algorithm>

#include "games/slot88/slot88.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kPopupSeconds = 30;
constexpr float kFreeGamePopupAfter = 1;
// Decoy prizes of a coin, in total bets.
constexpr int kDecoyMultiples[] = {10, 20, 30, 50, 100, 200, 300, 400, 500};

}  // namespace

LUMORA_COMPONENT(Slot88_FreeGameStartPopup);
LUMORA_COMPONENT(Slot88_FreeGameMorePopup);
LUMORA_COMPONENT(Slot88_FreeGameCongratsPopup);
LUMORA_COMPONENT(Slot88_RespinIntroPopup);
LUMORA_COMPONENT(Slot88_JackpotPopup);
LUMORA_COMPONENT(Slot88_JackpotHUD);
LUMORA_COMPONENT(Slot88_BuckSymbol);

void WriteInPictureDigits(const Ref<Text>& text) {
  if (text) text->SetText(SpriteDigitTags(text->GetText(), kPictureDigits));
}

int Slot88_JackpotPopup::TierOf(int kind) {
  return kind >= 0 && kind <= static_cast<int>(JackpotType::MINOR)
             ? kind
             : static_cast<int>(JackpotType::MINI);
}

void Slot88_JackpotPopup::Init(int kind, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  ShowTier(TierOf(kind));
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
  // Reads the label's text back and rewrites it, so it has to follow the base Init, which receives
  // the amount.
  WriteInPictureDigits(m_AmountText);
}

// ---- Prize labels

void Slot88_BuckSymbol::SetSymbolPrize(Coins prize, Coins lineBet) {
  // Coins become a fraction of the line bet: 5000 at a bet of 50 is kept as 5000 per 50. The floor
  // of 1 keeps the divisor above zero when the bet is 0.
  SetPrize({.times = static_cast<int64_t>(prize),
            .per = static_cast<int64_t>(std::max<Coins>(lineBet, 1))},
           lineBet);
}

float Slot88::GetRandomBetMultiply() {
  return static_cast<float>(DrawDecoy(std::span<const int>(kDecoyMultiples)));
}

void Slot88::OnPrizeSymbolPlaced(PrizeSymbol& /*prize*/, Symbol& symbol, int reelIndex) {
  OnChangeSymbolReel(symbol, reelIndex);
}

// A coin that comes to rest on a cell of the result shows the server's prize; every other coin,
// also one passing by, a decoy of the total bet.
void Slot88::OnChangeSymbolReel(Symbol& symbol, int reelIndex) {
  if (symbol.ID() != SYMBOL_ID_COIN) return;
  // The draw is in total bets and the label in line bets, so the payline count converts it: with
  // 50 paylines a draw of 20 gives 1000.
  Prize multiple{.times = static_cast<int64_t>(GetRandomBetMultiply()) * model->paylineCount};
  // Without a result, with too few extras or with a reel index out of range, the decoy stays.
  if (reelIndex >= 0 && reelIndex < m_ReelController->GetCount() && model->spinResult &&
      model->spinResult->extras.size() >= kFullExtras) {
    // On the respin board each cell is a reel of its own, so the reel index already names the
    // cell.
    const int columns = isRespinReel ? kCells : kColumns;
    if (const std::optional<int> cell =
            StopWindowCell(m_ReelController->GetReel(reelIndex), symbol, columns)) {
      multiple = {.times = model->spinResult->extras.Get(kCellPrizesStart + *cell),
                  .per = static_cast<int64_t>(std::max<Coins>(model->lineBet.Get(), 1))};
    }
  }
  SetSymbolBet(&symbol, multiple);
}

void Slot88::SetSymbolBet(Symbol* symbol, Prize multiple) {
  if (!symbol) return;
  if (const Ref<Slot88_BuckSymbol> buck = symbol->GetNode().Get<Slot88_BuckSymbol>()) {
    buck->SetSymbolPrize(multiple, model->lineBet.Get());
  }
}

void Slot88::SetSymbolBet(Symbol* symbol, Coins prize) {
  if (!symbol) return;
  if (const Ref<Slot88_BuckSymbol> buck = symbol->GetNode().Get<Slot88_BuckSymbol>()) {
    buck->SetSymbolPrize(prize, model->lineBet.Get());
  }
}

void Slot88::UpdateSymbolBet(Symbol* symbol) {
  if (!symbol) return;
  if (const Ref<Slot88_BuckSymbol> buck = symbol->GetNode().Get<Slot88_BuckSymbol>()) {
    // Only the bet is handed over, and it is the line bet because the prizes are multiples of
    // that.
    buck->SetTotalBet(model->lineBet.Get());
  }
}

// ---- The popups

void Slot88::AddPopups() {
  static constexpr PopupEntry kPopups[] = {
      {.id = ID_POPUP_RESPIN, .templateName = "Slot88_RespinIntro"},
      {.id = ID_POPUP_JACKPOT, .templateName = "Slot88_Jackpot"}};
  CachePopups(*this, kPopups);
}

RunPopups Slot88::GetRunPopups() const {
  return {.start = {.templateName = "Slot88_FreespinIntro", .id = ID_POPUP_FREEGAME_START},
          .extra = {.templateName = "slot88_FreespinMore",
                    .id = ID_POPUP_FREEGAME_MORE,
                    .closeAfter = AUTOCLOSE_FREEGAME_MORE_POPUP},
          .result = {.templateName = "Slot88_FreespinCongrats", .id = ID_POPUP_FREEGAME_CONGRATS}};
}

Routine Slot88::OpenFreeGamePopup() {
  StopBGM();
  co_await Seconds(kFreeGamePopupAfter);
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot88::OpenExtraPopup() {
  StopBGM();
  co_await ShowRunPopup(RunPopupKind::Extra);
}

Routine Slot88::OpenFreespinsResultPopup() {
  StopBGM();
  ResetSymbols(true);
  co_await ShowRunPopup(RunPopupKind::Result);
}

void Slot88::OnRunPopupClosed(RunPopupKind kind) {
  // The result popup ends the free games, so their music returns only after the start and extra
  // popups.
  if (kind != RunPopupKind::Result) PlayFreeGameBGM();
}

Routine Slot88::OpenRespinIntroPopup() {
  StopBGM();
  co_await ShowPopup<Slot88_RespinIntroPopup>(std::string(ID_POPUP_RESPIN),
                                              AUTOCLOSE_FREEGAME_MORE_POPUP);
  PlayRespinBGM();
}

Routine Slot88::OpenJackpotPopup(int kind, Coins coins) {
  StopBGM();
  // The popup closes by itself after kPopupSeconds, and no music is restarted here.
  co_await ShowPopupWith<Slot88_JackpotPopup>(
      std::string(ID_POPUP_JACKPOT),
      [kind, coins](Slot88_JackpotPopup& popup) { popup.Init(kind, coins, kPopupSeconds); });
}

}  // namespace lumora
