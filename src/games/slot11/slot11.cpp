/*
 * Runs a spin's course on this machine, from the entry that builds its object pools to the exit
 * that gives them back. `Init` filters the normal reel strips into lists from which random symbols
 * are drawn. A result first awaits `MoveJackpot`, then takes one of two ways: without a jackpot
 * type in `extras` it shows hits and a big win, otherwise the line wins, the tier board and the
 * jackpot popup in turn. Both ways end in `EndWinDisplay` and `SettleResult`. The mode and
 * free-spin hooks keep the count text and the free-spin nodes in step with the run.
 */
#include "games/slot11/slot11.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot11/slot11_displays.h"
#include "games/slot11/slot11_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kMusicFadeSeconds = 0.3f;
constexpr float kExtraPopupSeconds = 3.5f;
// The id under which `OnSlotMachineEnter` caches the popup and `OpenJackpotPopup` shows it; both
// must use the same one.
constexpr std::string_view kJackpotPopup = "Slot11JackpotPopup";

}  // namespace

LUMORA_COMPONENT(Slot11);
LUMORA_COMPONENT(Slot1011);

Slot11::Slot11() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {}

void Slot11::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("m_Freespin", m_Freespin);
  b.Field("m_ReelFreespin", m_ReelFreespin);
  b.Field("m_FreespinCount", m_FreespinCount);
  b.Field("m_JackpotMoon", m_JackpotMoon);
  b.Field("m_Minigame", m_Minigame);
  b.Field("m_JackpotHUD", m_JackpotHUD);
  b.Handler("OnJackpotSymbol", &Slot11::OnJackpotSymbol);
}

// The reels draw their first symbols in the engine's `Init`, and show the mysteries as the pair
// drawn here.
void Slot11::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  const ReelStripsHelper strips(slotModel.reelStripList(), slotModel.mysterySymbolsList());
  // Ids left out of the random lists: both mysteries, and each symbol with the scatter role.
  std::vector<int> left = {KESTRAVOX_MYSTERY00_INDEX, KESTRAVOX_MYSTERY01_INDEX};
  for (const SlotDataSymbolInfo& symbol : slotModel.symbolInfoList()) {
    if (symbol.Has(SymbolRole::Scatter)) left.push_back(symbol.id);
  }
  // Cleared first, since the loop appends one list per reel and a second `Init` would otherwise
  // add to the old ones.
  m_CustReelStrips.clear();
  for (const SharedList<int>& reel : strips.GetReelStripIdListWithMode("normal")) {
    std::vector<int>& ids = m_CustReelStrips.emplace_back();
    for (const int id : reel) {
      // Repeats are kept, so a draw follows the strip's own weights: a strip of 4, 4, 8 gives 4
      // two times out of three.
      if (std::ranges::count(left, id) == 0) ids.push_back(id);
    }
  }
  MakeRandomList();
  StepSkipSlotMachine::Init(slotModel, handler, uiHandler);
}

Slot11::JACKPOT_TYPE Slot11::GetJackpotType(const SpinResult& spinResult) {
  // `extras` holds the tier first and its coins second. With fewer than two entries, or a tier
  // outside GRAND to MINOR, the result counts as having no jackpot. The range check relies on
  // GRAND having the lowest value of the tiers and MINOR the highest.
  if (spinResult.extras.size() < 2) return JACKPOT_TYPE::NONE;
  const auto type = static_cast<int32_t>(spinResult.extras[0]);
  if (type < static_cast<int32_t>(JACKPOT_TYPE::GRAND) ||
      type > static_cast<int32_t>(JACKPOT_TYPE::MINOR)) {
    return JACKPOT_TYPE::NONE;
  }
  return static_cast<JACKPOT_TYPE>(type);
}

Coins Slot11::GetJackpotCoin(const SpinResult& spinResult) {
  // A missing or negative amount reads as 0 coins.
  if (spinResult.extras.size() < 2 || spinResult.extras[1] < 0) return 0;
  return static_cast<Coins>(spinResult.extras[1]);
}

// The upper bound is not drawn, so the shift runs from 0 to 9 and the ids are the powers of two
// from 1 to 512.
int Slot11::GetRandomSymbol() { return 1 << Random::Range(0, 10); }

int Slot11::GetRandomSymbolByReelData(int reel) const {
  // A reel without a list, or one whose strip held nothing but left-out ids, falls back to the
  // even draw over ten symbols.
  if (reel < 0 || reel >= std::ssize(m_CustReelStrips) || m_CustReelStrips[reel].empty()) {
    return GetRandomSymbol();
  }
  const std::vector<int>& ids = m_CustReelStrips[reel];
  return ids[Random::Range(0, static_cast<int>(ids.size()))];
}

// ---- Entering and leaving

void Slot11::OnSlotMachineEnter() {
  // Reel 1 lights its scatters whatever came before, and reels after it only while `previous`
  // holds. The sound index is one less than the reel, so reel 1 asks for sound 0 and reel 2 for
  // sound 1.
  m_scatters =
      LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                  .lights =
                      [this](const LandingTally& t) {
                        return t.reel == 1 || (t.reel == 0 ? m_IsPossibleScatter : t.previous);
                      },
                  .state = SymbolState::ETC_2,
                  .sounds = Sounds("ScatterWaitSFXList"),
                  .soundIndex = [](const LandingTally& t) { return t.reel - 1; }});
  Watch(m_scatters);
  StepSkipSlotMachine::OnSlotMachineEnter();
  // The bundle name is copied into the returned function, so a pool can go on creating objects
  // after this method has returned.
  const auto poolOf = [bundle = model->assetBundleName](const char* name) {
    return [bundle, name] {
      return AssetBundleManager::Instance().GetSceneObject(bundle, name)->Get<Skeleton>();
    };
  };
  m_JackpotObjectPool.emplace(3, poolOf("FloatingJackpot"));
  // The flights draw on the jackpot pool, so the pool must be built before them and outlive them.
  m_moons.emplace(*m_JackpotObjectPool, &GetNode(),
                  FlightPlan{.delay = 1,
                             .seconds = 0.8f,
                             .ease = Ease::InBack,
                             .stayAfterLanding = 0.2f,
                             .decorate = [](const Ref<Node>& object, float) {
                               const Ref<Skeleton> moon = object->Get<Skeleton>();
                               // A pooled moon ended its last flight faded out, so it is made
                               // opaque before it plays. The fade below is over 1.4 + 0.4 = 1.8 s
                               // after this call.
                               moon->SetAlpha(1);
                               moon->Play("win");
                               FadeTo(*moon, 0, 0.4f).Delay(1.4f);
                             }});
  m_WildObjectPool.emplace(15, poolOf("RainingWild"));
  m_ExtraObjectPool.emplace(5, poolOf("RainingExtra"));
  m_WildSymbolList.clear();

  // One empty list per reel makes `cell.col` a valid index below, and drops the positions of an
  // earlier entry. Each list then fills from the top row down.
  m_SymbolPos.assign(m_ReelController->GetCount(), {});
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.fromTop = true})) {
    m_SymbolPos[cell.col].push_back(symbol->GetNode().LocalPosition());
  }
  CachePopup(*this, {.id = kJackpotPopup, .templateName = "Slot11_JackpotPopup"});
}

void Slot11::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  // The flights go before the pool they use, and raining wilds go back before their pool is
  // released. Each pool is released before its `reset` destroys it.
  m_moons.reset();
  if (m_JackpotObjectPool) m_JackpotObjectPool->Release();
  m_JackpotObjectPool.reset();
  ReturnRainingWilds();
  if (m_WildObjectPool) m_WildObjectPool->Release();
  if (m_ExtraObjectPool) m_ExtraObjectPool->Release();
  m_WildObjectPool.reset();
  m_ExtraObjectPool.reset();
  m_SymbolPos.clear();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

void Slot11::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  // Modes other than these two leave the free-spin nodes as they are.
  if (mode != normalMode && mode != freespinMode) return;
  const bool isFree = mode == freespinMode;
  // The count is written before the nodes are shown, so they do not appear with an old number.
  if (isFree) m_FreespinCount->SetText(fmt::format("{}", model->remainFreeSpins()));
  m_Freespin->SetActive(isFree);
  m_ReelFreespin->SetActive(isFree);
}

void Slot11::SetFreespins(bool active, int cnt, int totalCnt) {
  // Without a value the text stays as it is, while the base class still gets the call.
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt)) {
    m_FreespinCount->SetText(fmt::format("{}", *left));
  }
  StepSkipSlotMachine::SetFreespins(active, cnt, totalCnt);
}

// ---- The spin

Routine Slot11::SpinState() {
  m_JackpotHUD->blink = true;
  co_await Inline(StepSkipSlotMachine::SpinState());
}

void Slot11::PlaySpinSFX() { PlaySFX(RandomSound(Sounds("ReelStartSFXList"))); }

void Slot11::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  // The spin that starts a run still sounds like a normal one; `ResultState` makes the same
  // distinction when it picks the music.
  if (!model->isFreeSpin.Get() || model->isFreeSpinStart.Get()) {
    PlaySound("ReelStopSFX");
  } else {
    PlaySFX(SoundAt(Sounds("FreespinReelStopSFXList"), reelIndex));
  }
}

// The reel has landed, and the scatters on it have been counted.
void Slot11::OnReelEndHandler(int reelIndex, Reel& reel) {
  StepSkipSlotMachine::OnReelEndHandler(reelIndex, reel);
  // Overwritten as each reel ends, so it speaks of the latest reel alone and not of the whole
  // spin.
  m_IsPossibleScatter = m_scatters.CountedOn(reelIndex) > 0;
}

// ---- The result

Routine Slot11::ResultState() {
  // The result is taken once and kept in the coroutine's own frame, so the steps after each wait
  // all read the same one.
  const SpinResult result = TakeResult();
  co_await MoveJackpot(m_JackpotMoon->GetNode().WorldPosition());

  const JACKPOT_TYPE jackpotType = GetJackpotType(result);
  if (jackpotType == JACKPOT_TYPE::NONE) {
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  } else {
    const Coins jackpotCoins = GetJackpotCoin(result);
    // Line wins come before the tier board. The jackpot's coins are passed along separately,
    // though `totalWinCoin` is what gets settled at the end.
    co_await Inline(ShowLineWinBeforeJackpot(result, jackpotCoins, symbolAnimationTime,
                                             /*replayBehindBigWin=*/true));
    co_await Inline(MinigameSequence(jackpotType));
    // The spin's whole win, also in a run, until the run's next win shows its total again.
    OnWinSpin(result.totalWinCoin);
    co_await Inline(OpenJackpotPopup(jackpotType, jackpotCoins));
    // `OpenJackpotPopup` stopped the music, so this branch has to start it again; the branch
    // without a jackpot leaves it playing.
    const bool inRun = model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
    SoundManager::Instance().PlayBGM(inRun ? freespinBGM : normalBGM,
                                     {.fadeIn = true, .fadeInTime = kMusicFadeSeconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalWinCoin));
}

// The board picks for the player after 30 s and on each stop; the won tier's group then shows on
// the jackpot display.
Routine Slot11::MinigameSequence(JACKPOT_TYPE jackpotType) {
  // Clears the hit states and the highlight panel that the line wins may have left, before the
  // board runs.
  ResetSymbols(true);
  const int tier = static_cast<int>(jackpotType);
  // Reading the skip also clears it, so one skip is taken once and does not carry over to the next
  // step.
  co_await m_Minigame->RunSequence(
      tier, {.takeStepSkip = [this] { return std::exchange(m_IsStepSkip, false); }});
  m_Minigame->HideJackpotItem();
  m_JackpotHUD->ShowWonTier(tier);
}

Routine Slot11::OpenJackpotPopup(JACKPOT_TYPE jackpotType, Coins winCoins) {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeSeconds);
  PlaySound("JackpotPopupSFX");
  // The tier board stays up behind the popup and is reset only when this wait ends, ready for the
  // next jackpot.
  co_await ShowPopup<Slot11_JackpotPopup>(std::string(kJackpotPopup), static_cast<int>(jackpotType),
                                          winCoins, SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
  m_Minigame->ResetGame();
  m_Minigame->Hide();
}

// ---- Free spins

RunPopups Slot11::GetRunPopups() const {
  // The start shows the full moon in place of a count.
  return {.start = {.templateName = "Slot11_FreespinsPopup",
                    .id = "Slot11FreespinsPopup",
                    .keepsCount = true,
                    .sound = "FreespinPopupSFX"},
          .extra = {.templateName = "Slot11_FreespinsPopup",
                    .id = "Slot11FreespinsPopup",
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "ExtraspinPopupSFX"},
          .result = {.templateName = "Slot11_FreespinsResultPopup",
                     .id = "Slot11FreespinsResultPopup",
                     .sound = "FreespinWinSFX",
                     .noWinSound = ""}};
}

Routine Slot11::OpenExtraPopup() {
  // Both counts are brought up to date before the popup opens, so the new number already stands
  // behind it.
  m_FreespinCount->SetText(fmt::format("{}", model->remainFreeSpins()));
  ShowFreeSpinCounts();
  co_await ShowRunPopup(RunPopupKind::Extra);
}

void Slot11::OnRunPopupClosed(RunPopupKind /*kind*/) { StopBigwinLoopHitSymbolsAndDrawPaylines(); }

// ---- Symbol looks: a symbol that carries a moon shows it in every state but its flight's.

int Slot11::MoonSubIndex(const Symbol& symbol) {
  // Sub-index 1 is the look with the moon, 0 the plain one.
  return symbol.value() == JACKPOT_SYMBOL_INDEX ? 1 : 0;
}

void Slot11::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  // With no hits, or while the reels turn, nothing changes, and the highlight panel is not shown
  // even if asked for.
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  // The base class is told not to show the highlights, because the moons must be put back first;
  // the panel is shown at the end instead.
  StepSkipSlotMachine::HitSymbols(hitIndexList, /*showHighlightSymbols=*/false, stateIndex,
                                  otherIndex, ignoreStickySymbols);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      Symbol& symbol = reel->GetSymbolIncludeExtraSymbols(i);
      // Sets the state the symbol already has, this time with the moon's sub-index. Other symbols
      // are skipped and keep the look the base class gave them.
      if (MoonSubIndex(symbol) != 0) symbol.SetState(symbol.GetState(), MoonSubIndex(symbol));
    }
  }
  if (showHighlightSymbols) ShowHighlightPanel();
}

void Slot11::ResetSymbols(bool hideHighlightSymbols) {
  // Goes over the extra symbols of each reel too, not just the visible rows, so one that later
  // moves into view has its moon.
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      Symbol& symbol = reel->GetSymbolIncludeExtraSymbols(i);
      symbol.SetState(SymbolState::NORMAL, MoonSubIndex(symbol));
    }
  }
  if (hideHighlightSymbols) HideHighlightPanel();
}

void Slot11::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  // Scatters are lit only on a restored board; symbols from a fresh load stay unlit.
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
