#include "games/slot34/slot34.h"

#include <algorithm>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot34/slot34_popups.h"
#include "games/slot34/slot34_top_display.h"
#include "platform/animation/skeleton.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 3.5f;
constexpr int kPooledWilds = 15;
constexpr float kWildFadeSeconds = 0.4f;
// The art of each multiplier in the hammered wild, by its child's place.
constexpr int kWildArts[] = {Slot34::WILD_2X_SYMBOL_INDEX, Slot34::WILD_3X_SYMBOL_INDEX,
                             Slot34::WILD_5X_SYMBOL_INDEX};
// Scatters wait on the first three reels always; on the fourth unless the stop is forced, and on
// the fourth and fifth whatever the stop where the answer starts free spins.
constexpr int kAlwaysWaitingReels = 3;
constexpr int kFourthReel = 3;
constexpr int kFifthReel = 4;

constexpr PopupEntry kPopups[] = {{Slot34::SLOT_JACKPOT_POPUP_ID, "Slot34_JackpotPopup"}};

}  // namespace

LUMORA_COMPONENT(Slot34);
LUMORA_COMPONENT(Slot34_FreespinsPopup);
LUMORA_COMPONENT(Slot34_FreespinsResultPopup);
LUMORA_COMPONENT(Slot34_JackpotPopup);

Routine Slot34_FreespinsPopup::Opening() {
  FadeInForm(kFormFadeIn, kFormFadeInAfter);
  co_await AnnouncementPopup::Opening();
}

void Slot34::Bind(Binder& b) {
  CoinUpJackpotMachine::Bind(b);
  b.Field("m_TopDisplay", m_TopDisplay);
  b.Field("m_FreeSpinBG", m_FreeSpinBG);
  b.Field("m_LineObject", m_LineObject);
  b.Field("m_BoxColor", m_BoxColor);
}

// ---- Entering and leaving

// The paying lines go on their own drawer alone, and the replay behind a big win leaves the
// symbols at rest when it stops.
Slot34::Slot34() : CoinUpJackpotMachine(kBriefWinDisplay) {
  m_allLinesDrawer = AllLinesDrawer::InsteadOfStandard;
  m_resetsSymbolsAfterBigWinReplay = true;
}

void Slot34::OnSlotMachineEnter() {
  CoinUpJackpotMachine::OnSlotMachineEnter();
  m_ScatterBoxList.emplace(m_LineObject, GetNode(), m_BoxColor);
  m_SymbolPos.clear();
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    std::vector<Vec2>& places = m_SymbolPos.emplace_back();
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      places.insert(places.begin(), Vec2(reel.GetSymbol(row).GetNode().LocalPosition()));
    }
  }
  m_WildObjectPool.emplace(kPooledWilds, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance()
        .GetSceneObject(bundle, "RainingWild")
        ->Get<SortingGroup>();
  });
  CachePopups(*this, kPopups);
  SoundManager::Instance().AddCachedAudioClip(Sounds("ScatterWaitSFX"));

  // Bells light in an unbroken run from the first reel, each reel a note higher.
  const int bellNotes = static_cast<int>(Sounds("JackpotHitSFX").size());
  m_jackpotChain = LandingCue({
      .symbol = HasBit(JACKPOT_SYMBOL_INDEX),
      .lights = Chain(),
      .sounds = Sounds("JackpotHitSFX"),
      .soundIndex = [bellNotes](const LandingTally& t) { return std::min(t.reel, bellNotes - 1); },
  });
  m_waitingScatters = LandingCue({
      .symbol = HasBit(SCATTER_SYMBOL_INDEX),
      .lights =
          [this](const LandingTally& t) {
            if (t.reel < kAlwaysWaitingReels) return true;
            if (t.reel == kFourthReel) return !m_ReelController->IsForceStop() || StartsFreeSpins();
            return t.reel == kFifthReel && StartsFreeSpins();
          },
      .sounds = {Sound("ScatterWaitSFX")},
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
  });
  Watch(m_waitingScatters);
}

void Slot34::OnSlotMachineExit() {
  CoinUpJackpotMachine::OnSlotMachineExit();
  HideHitScatterBox();
  m_ScatterBoxList.reset();
  ClearNailingWild();
  if (m_WildObjectPool) m_WildObjectPool->Release();
  m_WildObjectPool.reset();
  m_SymbolPos.clear();
}

void Slot34::OnChangeMode(const std::string& mode) {
  CoinUpJackpotMachine::OnChangeMode(mode);
  if (m_FreeSpinBG) m_FreeSpinBG->SetActive(mode == freespinMode);
}

bool Slot34::IsRunningFreeSpins() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
}

bool Slot34::StartsFreeSpins() const { return model->spinResult && model->isFreeSpinStart.Get(); }

// ---- The spin

Routine Slot34::SpinState() {
  HideHitScatterBox();
  if (IsNormalSpin() && m_TopDisplay) m_TopDisplay->SetSpin();
  m_jackpotChain.Reset();
  co_await Inline(CoinUpJackpotMachine::SpinState());
}

// A paid spin plays one of the reel sounds, at random; the spins of a run play none of their own.
void Slot34::PlaySpinSFX() {
  CoinUpJackpotMachine::PlaySpinSFX();
  m_SpinSFX = {};
  if (!IsNormalSpin()) return;
  m_SpinSFX = RandomSound(Sounds("ReelSpinSFX"));
  PlaySFX(m_SpinSFX);
}

// In a run, each multiplier wild of the answer is hammered onto its cell as the strips are set.
ReelStrips Slot34::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0) ClearNailingWild();
  if (IsRunningFreeSpins() && model->spinResult && model->spinResult->symbols.Has(reelIndex) &&
      reelIndex < std::ssize(m_SymbolPos)) {
    const SharedList<int> column = model->spinResult->symbols[reelIndex];
    const std::vector<Vec2>& places = m_SymbolPos[reelIndex];
    for (int a = 0; a < column.size() && a < std::ssize(places); ++a) {
      if ((column[a] & MULTI_WILD_SYMBOLS_INDEX) != 0) {
        OnNailingWild(column[a], m_ReelController->GetReel(reelIndex).GetNode(), places[a]);
      }
    }
  }
  return CoinUpJackpotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// Bells light while every reel so far has shown one; a reel without one puts out those before it.
// A forced stop lights none.
void Slot34::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  CoinUpJackpotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (m_ReelController->IsForceStop() || (reelIndex != 0 && !IsPossibleJackpot)) return;
  const bool lit = m_jackpotChain.Land(reel, /*forcedStop=*/false) > 0;
  if (!lit && IsPossibleJackpot) {
    for (int earlier = 0; earlier < reelIndex; ++earlier) {
      for (const SymbolInCell& each : VisibleSymbols(m_ReelController->GetReel(earlier))) {
        if ((each.symbol->ID() & JACKPOT_SYMBOL_INDEX) != 0) {
          each.symbol->SetState(SymbolState::NORMAL);
        }
      }
    }
  }
  IsPossibleJackpot = lit;
}

// What waited in vain goes back to rest: bells after a forced stop or a broken chain, and scatters
// unless they start free spins.
Routine Slot34::EndSpinState() {
  StopSFX(m_SpinSFX);
  const bool bellsRest = m_ReelController->IsForceStop() || !IsPossibleJackpot;
  const bool scattersRest = !model->isFreeSpinStart.Get();
  for (const SymbolInCell& each : VisibleSymbols(*m_ReelController)) {
    const int id = each.symbol->ID();
    if (((id & JACKPOT_SYMBOL_INDEX) != 0 && bellsRest) ||
        ((id & SCATTER_SYMBOL_INDEX) != 0 && scattersRest)) {
      each.symbol->SetState(SymbolState::NORMAL);
    }
  }
  IsPossibleJackpot = true;
  co_await Inline(CoinUpJackpotMachine::EndSpinState());
}

// ---- Hammered wilds

void Slot34::OnNailingWild(int symbolIdx, const Ref<Node>& parent, Vec2 pos) {
  if (!m_WildObjectPool) return;
  const Ref<SortingGroup> wild = m_WildObjectPool->Get();
  Node& node = wild->GetNode();
  node.SetActive(false);
  Ref<Skeleton> shown;
  for (int i = 0; i < std::ssize(kWildArts) && i < node.ChildCount(); ++i) {
    Node& art = node.Child(i);
    art.SetActive(kWildArts[i] == symbolIdx);
    if (kWildArts[i] == symbolIdx) shown = art.Get<Skeleton>();
  }
  node.SetParent(parent);
  node.SetLocalPosition({pos.x, pos.y, node.LocalPosition().z});
  node.SetActive(true);
  if (shown) {
    shown->Reset();
    shown->Play("win");
    shown->SetColor({1, 1, 1, 1});
  }
  PlaySound("WildLandOnSFX");
  m_WildSymbolList.push_back({wild, shown});
}

void Slot34::HideNailingWild(bool bAni) {
  for (const NailingWild& wild : m_WildSymbolList) {
    if (!wild.skel) continue;
    KillTweens(wild.skel.Get());
    ColorTo(*wild.skel, Color{0, 0, 0, 0}, kWildFadeSeconds).Delay(bAni ? symbolAnimationTime : 0);
  }
}

void Slot34::ClearNailingWild() {
  for (const NailingWild& wild : m_WildSymbolList) {
    if (!wild.nailingSymbol) continue;
    wild.nailingSymbol->GetNode().SetActive(false);
    if (m_WildObjectPool) m_WildObjectPool->Return(wild.nailingSymbol);
  }
  m_WildSymbolList.clear();
}

// ---- The result

// The wilds of a paying spin stay for the symbols' first animation. A jackpot counts up in the
// win display and then opens its own popup, in place of a big win's; after it the pays are not
// replayed again. A spin without a pay in the base game ends on the game-over message.
Routine Slot34::ResultState() {
  const SpinResult result = BeginResult();
  const bool noPay = !result.paylineHitDataList || result.paylineHitDataList.empty();
  HideNailingWild(/*bAni=*/!noPay);
  co_await Inline(ShowWins(result));
  if (IsJackpot(result)) {
    co_await Inline(OpenJackpotPopup(result.totalWinCoin));
  } else {
    co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  }
  ClearPaylines();
  co_await Inline(PayResult(result, result.totalEarnCoin));
  co_await Inline(FinishResult(result, {.replaysWins = !IsJackpot(result)}));
  if (noPay && !model->isFreeSpin.Get() && m_TopDisplay) m_TopDisplay->SetIdle();
}

Routine Slot34::OpenJackpotPopup(Coins winCoins) { return ShowJackpotPopup(winCoins); }

// The jackpot's sound rings from its count until its popup has closed, under the win sound and
// the replay of the pays.
CoinUpJackpotMachine::JackpotStyle Slot34::GetJackpotStyle() const {
  return {.countSound = "JackpotWinSFX",
          .countSoundOutlastsCount = true,
          .withWinSound = true,
          .replaysDuringCount = true,
          .popupId = SLOT_JACKPOT_POPUP_ID,
          .popupSound = "JackpotPopupSFX"};
}

// A win cut short also fades the wilds at once.
void Slot34::DoSkipHitAllSymbols() {
  const bool early = m_bUseWinSkip && Clock::Time() - m_WinStartT < m_WinTiming.countUp;
  CoinUpJackpotMachine::DoSkipHitAllSymbols();
  if (early) HideNailingWild(false);
}

// The message board calls out each line that the replay draws (every replay passes over the pays
// off the lines where the lines alone are marked). A pay off the lines, such as the jackpot's, has
// no line to call out: the board keeps its last message for it, rather than "LINE -1".
void Slot34::OnReplayTurn(const PaylineHitInfo& pay, bool /*isFirstRound*/) {
  const bool paylinesOnly = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES;
  if (m_paylines && m_TopDisplay && pay.IsOnPayline() && !PassesOverInReplay(pay, paylinesOnly)) {
    m_TopDisplay->SetLinePay(pay.line + 1, pay.pay);
  }
}

// ---- Free spins

void Slot34::SetFreespins(bool active, int cnt, int totalCnt) {
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt); left && m_TopDisplay) {
    m_TopDisplay->SetFreeSpin(*left);
  }
  CoinUpJackpotMachine::SetFreespins(active, cnt, totalCnt);
}

RunPopups Slot34::GetRunPopups() const {
  return {.start = {.templateName = "Slot34_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX"},
          .extra = {.templateName = "Slot34_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "FreespinPopupSFX"},
          .result = {.templateName = "Slot34_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "FreespinWinSFX",
                     .noWinSound = ""}};
}

// The board shows the spins left as spins are announced.
void Slot34::OnRunPopupOpening(RunPopupKind kind) {
  if (kind != RunPopupKind::Result && m_TopDisplay) {
    m_TopDisplay->SetFreeSpin(model->remainFreeSpins());
  }
}

void Slot34::OnRunPopupClosed(RunPopupKind kind) {
  switch (kind) {
    case RunPopupKind::Start: StopScatterSFX(); break;
    case RunPopupKind::Extra: StopExtraSFX(); break;
    case RunPopupKind::Result:
      if (m_TopDisplay) m_TopDisplay->SetSpin();
      break;
  }
}

// ---- Scatters

// The scatters that start a run are boxed until the next spin.
Routine Slot34::ShowScatterSymbols() {
  m_ScatterBoxList->Draw(*m_ReelController, ScatterCells());
  return CoinUpJackpotMachine::ShowScatterSymbols();
}

void Slot34::LoadSymbols() {
  CoinUpJackpotMachine::LoadSymbols();
  if (HasSavedSymbols()) m_ScatterBoxList->DrawAndLight(*m_ReelController, ScatterCells());
}

void Slot34::HideHitScatterBox() {
  if (m_ScatterBoxList) m_ScatterBoxList->Hide();
}

}  // namespace lumora
