#include "games/slot18/slot18.h"

#include <string>
#include <string_view>

#include "games/slot18/slot18_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// What the stand-ins turn into: the start-up window's one symbol, and each strip entry's own.
constexpr int kFirstRandomLowestBit = 6;
// Inclusive, so the draw adds one to it for the exclusive upper end of Random::Range.
constexpr int kFirstRandomHighestBit = 9;
constexpr int kOrdinarySymbols[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
// The result's column stands on the first three entries of a spin's strip.
constexpr int kResultRows = 3;

constexpr int kScatterSoundsCached = 5;
constexpr float kFreeSpinsWonSoundSeconds = 2;
constexpr float kFreeGamePopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;
constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot18FreespinsPopup";
constexpr std::string_view SLOT_FREESPINSRESULT_POPUP_ID = "Slot18FreespinsResultPopup";
constexpr std::string_view SLOT_JACKPOT_POPUP_ID = "Slot18JackpotPopup";

}  // namespace

LUMORA_COMPONENT(Slot18);

void Slot18::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("jackpotMinigame", jackpotMinigame);
  b.Field("whiteFlash", whiteFlash);
  b.Field("DiamondMultiple", DiamondMultiple);
  b.Handler("OnSelectGold", &Slot18::OnSelectGold);
  b.Handler("OnHoverGold", &Slot18::OnHoverGold);
  b.Handler("OnHoverOutGold", &Slot18::OnHoverOutGold);
}

void Slot18::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  SetFirstReelRandomSymbol();
}

void Slot18::OnSlotMachineEnter() {
  // Wilds light wherever they land. Diamonds count on reels in a row from the first, or on any
  // reel in free spins, each reel once, with a sound of its own for each step of the counter.
  m_wilds = LandingCue({.symbol = OfRole(*this, SymbolRole::Wild)});
  Watch(m_wilds);
  // Outside free spins a diamond lights only if its reel number equals t.reels: with t.reels at 2,
  // reel 2 passes and reel 3 does not. In free spins the first test passes for any reel. This cue
  // is not handed to Watch, because OnReelSlowdownEndHandler feeds it and must read the tally
  // straight afterwards.
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights =
          [this](const LandingTally& t) { return model->isFreeSpin.Get() || t.reel == t.reels; },
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reels; },
      .stopsLastSound = true,
      .quietOnForcedStop = false,
  });
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = SLOT_JACKPOT_POPUP_ID, .templateName = "Slot18_JackpotPopup"});
  AddCachedAllSound();
}

// Covers sound indices 0 to 4, so that the clips are at hand before the first diamond lands.
void Slot18::AddCachedAllSound() {
  for (int i = 0; i < kScatterSoundsCached; ++i) {
    SoundManager::Instance().AddCachedAudioClip(SoundAt(Sounds("ScatterSymbolSFX"), i));
  }
}

// ---- The stand-ins

void Slot18::SetFirstReelRandomSymbol() {
  const int window[] = {1 << Random::Range(kFirstRandomLowestBit, kFirstRandomHighestBit + 1)};
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    FillPlaceholderSymbols(*reel, RANDOM_SYMBOL_INDEX_2, kOrdinarySymbols);
    FillPlaceholderSymbols(*reel, RANDOM_SYMBOL_INDEX_1, window);
    // The reel keeps this strip until the first spin: its entries are filled where they are.
    ReelStrips strip = reel->GetReelStrips();
    // Filling begins at entry 0 because no spin result stands on this strip yet, unlike in
    // OnSpinHandler.
    FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kOrdinarySymbols, 0);
  }
}

ReelStrips Slot18::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // A spin that awards spins does not raise the display here; for the start of a run,
  // OpenFreeGamePopup does so when its popup opens.
  const bool awardsSpins = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  if (model->isFreeSpin.Get() && !awardsSpins) OnFreespinDisplayActive(true);
  // The fill writes into the strip, so it works on a copy and the strip passed in stays as it was.
  ReelStrips strip = OwnCopy(reelStrips);
  FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kOrdinarySymbols, kResultRows);
  return VeskSlotMachine::OnSpinHandler(reelIndex, strip);
}

// ---- The diamond counter

Routine Slot18::SpinState() {
  // The count, its display and the cue's tally are all cleared before the base spin runs, since
  // reels landing during that spin add to them.
  _scatterSymbolCount = 0;
  SetScatterState();
  m_scatters.Reset();
  co_await VeskSlotMachine::SpinState();
}

void Slot18::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // The display changes only when this landing lit something, so a reel without a counting diamond
  // leaves the current step playing. The count is read after Land, which is what updates the
  // tally.
  if (m_scatters.Land(reel, m_ReelController->IsForceStop()) > 0) {
    _scatterSymbolCount = m_scatters.tally().reels;
    SetScatterState();
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot18::SetScatterState() {
  // The old animation is reset before the node is shown or hidden. A count of 3 plays "win3"; a
  // count of 0 leaves the node hidden and plays nothing.
  DiamondMultiple->Reset();
  DiamondMultiple->SetNodeActive(_scatterSymbolCount >= 1);
  if (_scatterSymbolCount >= 1) DiamondMultiple->Play("win" + std::to_string(_scatterSymbolCount));
}

// ---- The result

// The vault opens after the line wins, which alone may make a big win. Its prizes are the pays off
// the lines.
Routine Slot18::ResultState() {
  const SpinResult result = BeginResult();
  if (PicksIn(result.extras) > 0) {
    // The template's settings are kept aside and narrowed to paylines, so the vault's prizes are
    // not shown before the player has picked them.
    const ResultHitSymbolsAllType hits = hitSymbolsAllType;
    const ResultWincoinsType wins = winCoinsType;
    hitSymbolsAllType = ResultHitSymbolsAllType::PAYLINES;
    winCoinsType = ResultWincoinsType::PAYLINES;
    co_await Inline(ShowWinsBesideBigWin(result));
    // Back to the template's choice, for the spins that follow.
    hitSymbolsAllType = hits;
    winCoinsType = wins;
    // The win is weighed again for the vault's part alone: a total of 1,000 with 700 from the
    // lines leaves 300.
    WeighWin(CoinsLess(result.totalWinCoin, result.totalWinCoinExceptNotExistLine));
    // Awaited, so nothing below runs until the last pick and the decoys are done.
    co_await DoJakcpotMinigame();
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) {
    PlaySound("FreegameStep1", {.endTime = kFreeSpinsWonSoundSeconds});
  }
  EndWinDisplay();
  // Settles on the full total, line wins and vault prizes together.
  co_await Inline(SettleResult(result, result.totalWinCoin));
}

// ---- Free spins

void Slot18::SetTrevalinTitle(bool isIn) {
  // The title is optional: without a HUD, without enough children or without a skeleton on that
  // child, the call does nothing. The child count is tested before the child is fetched.
  if (!jackpotHUD) return;
  Node& hud = jackpotHUD->GetNode();
  if (hud.ChildCount() <= Slot18_JackpotHUD::kTitleChild) return;
  if (const Ref<Skeleton> title = hud.Child(Slot18_JackpotHUD::kTitleChild).Get<Skeleton>()) {
    title->Play(isIn ? "in" : "out");
  }
}

void Slot18::HandlingReentryFreespins() {
  // A continued run does not pass through OpenFreeGamePopup here, so the same display is raised by
  // hand before the base handles the re-entry.
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) {
    OnFreespinDisplayActive(true);
    // The counter is reset only when the info node was hidden, so a display that is already up is
    // not disturbed.
    if (!freeSpinInfo->IsActiveSelf()) {
      freeSpinInfo->SetActive(true);
      DiamondMultiple->Reset();
    }
    SetTrevalinTitle(true);
  }
  VeskSlotMachine::HandlingReentryFreespins();
}

// The start and extra popups share one template and id and differ in their delay, 30 against 3
// seconds, and in their sound. The result entry sets no delay of its own.
RunPopups Slot18::GetRunPopups() const {
  return {.start = {.templateName = "Slot18_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .dim = 0,
                    .closeAfter = kFreeGamePopupSeconds,
                    .sound = "FreegameStep2"},
          .extra = {.templateName = "Slot18_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .dim = 0,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "MoreGamePopupSFX"},
          .result = {.templateName = "Slot18_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "TotalPopupSFX",
                     .music = PopupMusic::Stop}};
}

Routine Slot18::OpenFreeGamePopup() {
  // The whole display is up before the popup is awaited, so the player finds it in place when the
  // popup goes.
  OnFreespinDisplayActive(true);
  freeSpinInfo->SetActive(true);
  DiamondMultiple->Reset();
  SetTrevalinTitle(true);
  co_await ShowRunPopup(RunPopupKind::Start);
}

void Slot18::OnRunPopupClosed(RunPopupKind kind) {
  // Only the result popup ends the run. After a start or extra popup the free spins go on, so the
  // display must stay.
  if (kind != RunPopupKind::Result) return;
  // Lines and symbol animations of the last free spin are cleared before the normal display
  // returns.
  ClearPaylines();
  ResetSymbols(true);
  StopLoopHitSymbolsAndDrawPaylines();
  OnFreespinDisplayActive(false);
  freeSpinInfo->SetActive(false);
  DiamondMultiple->Reset();
  SetTrevalinTitle(false);
}

Routine Slot18::OpenJackpotPopup(Coins winCoins) {
  PlaySound("JakcpotPopupSFX");
  PlaySound("BonusJackpotPopupSFX");
  // jackpotType is not a parameter: the vault routine must have set it for the current pick before
  // calling this.
  co_await ShowPopup<Slot18_JackpotPopup>(std::string(SLOT_JACKPOT_POPUP_ID), winCoins,
                                          SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME, jackpotType);
}

}  // namespace lumora
