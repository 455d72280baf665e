#include "games/slot31/slot31.h"

#include <algorithm>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/popups/popup_manager.h"
#include "games/slot31/slot31_dice_minigame.h"
#include "games/slot31/slot31_popups.h"
#include "games/slot31/slot31_top_display.h"
#include "platform/animation/particle_emitter.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr char kStartPopup[] = "Slot31_FreespinsPopup";
constexpr char kResultPopup[] = "Slot31_FreespinsResultPopup";  // Also the dice game's.
constexpr float kExtraPopupSeconds = 3.5f;
constexpr float kAfterStickersSet = 0.5f;  // The result waits this long for the flight.

// A sticker sets off from the corner of its symbol, grows and brightens, is back to its size
// as it reaches the dice, and shrinks away into them.
constexpr int kPooledStickers = 5;
constexpr Vec2 kStickerCorner{0.52f, -0.36f};
constexpr float kStickerFlightSeconds = 0.7f;
constexpr float kStickerStartScale = 1.4f;
constexpr float kStickerStartAlpha = 0.5f;
constexpr float kStickerGrowScale = 3;
constexpr float kStickerGrowSeconds = 0.3f;
constexpr float kStickerShrinkAfter = 0.4f;
constexpr float kStickerLandScale = 0.6f;
constexpr float kStickerLandSeconds = 0.3f;
constexpr float kGaugeAfterFlight = 1;
constexpr float kAfterGauge = 0.5f;

constexpr std::array<int, 3> kStickerBits = {Slot31::STICKER1_INDEX, Slot31::STICKER2_INDEX,
                                             Slot31::STICKER3_INDEX};

// The sprite that flies: that of the highest sticker bit, the last child shown.
Ref<Sprite> StickerSpriteOf(const Ref<Node>& star) {
  for (int i = static_cast<int>(star->Children().size()) - 1; i >= 0; --i) {
    if (star->Child(i).IsActiveSelf()) return star->Child(i).Get<Sprite>();
  }
  return nullptr;
}

void ScaleXY(Node& node, float scale) { node.SetLocalScale({scale, scale, node.LocalScale().z}); }

}  // namespace

LUMORA_COMPONENT(Slot31);

Slot31::Slot31() : StepSkipSlotMachine(kBriefWinDisplay, WinDisplay::HitsOnly) {
  m_resetsSymbolsAfterBigWinReplay = true;
}

void Slot31::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("FreespinBG", FreespinBG);
  b.Field("m_LineObject", m_LineObject);
  b.Field("m_BoxColor", m_BoxColor);
  b.Field("TopDisplay", TopDisplay);
  b.Field("DiceMinigame", DiceMinigame);
}

// ---- Entering and leaving

void Slot31::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = SLOT_FREESPINSRESULT_POPUP_ID, .templateName = kResultPopup});

  m_StarObjectPool.emplace(kPooledStickers, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance()
        .GetSceneObject(bundle, "FloatingStar")
        ->Get<ParticleEmitter>();
  });
  m_StarSymbolList.emplace(
      *m_StarObjectPool, GetNode(),
      FlightPlan{.seconds = kStickerFlightSeconds,
                 .ease = Ease::InSine,
                 .stayAfterLanding = kStickerLandSeconds,
                 .fromOffset = kStickerCorner,
                 .decorate = [](const Ref<Node>& star, float /*movesAt*/) {
                   if (const Ref<ParticleEmitter> trail = star->Get<ParticleEmitter>()) {
                     trail->Play();
                   }
                   const Ref<Sprite> sticker = StickerSpriteOf(star);
                   if (!sticker) return;
                   Node& node = sticker->GetNode();
                   KillTweens(&node);
                   KillTweens(sticker);
                   ScaleXY(node, kStickerStartScale);
                   sticker->color = sticker->color.WithAlpha(kStickerStartAlpha);
                   const float z = node.LocalScale().z;
                   ScaleTo(&node, {kStickerGrowScale, kStickerGrowScale, z}, kStickerGrowSeconds)
                       .Ease(Ease::InSine);
                   FadeTo(sticker, 1, kStickerGrowSeconds).Ease(Ease::InSine);
                   ScaleTo(&node, {kStickerStartScale, kStickerStartScale, z}, kStickerGrowSeconds)
                       .Delay(kStickerShrinkAfter)
                       .Ease(Ease::OutSine);
                 }});
  m_ScatterBoxList.emplace(m_LineObject, GetNode(), m_BoxColor);

  // Scatters wait on a reel while no more than one reel so far has gone without one. The cue is
  // driven by hand: a forced stop neither marks nor sounds the reels that stop after it.
  m_waitingScatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = [](const LandingTally& t) { return t.reel - t.symbols <= 1; },
      .countsUnlit = true,
      .sounds = Sounds("ScatterWaitSFXs"),
      .soundIndex = [](const LandingTally& t) { return std::min(t.symbols, 3) - 1; },
  });
  SoundManager::Instance().AddCachedAudioClip(Sound("StickerSymbolSFX"));
  SoundManager::Instance().AddCachedAudioClip(Sounds("ScatterWaitSFXs"));
}

void Slot31::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  m_StarSymbolList.reset();
  if (m_StarObjectPool) m_StarObjectPool->Release();
  m_StarObjectPool.reset();
  m_ScatterBoxList.reset();
  // The paytable's, should the screen have kept one for this game.
  PopupManager::Instance().RemovePopupCache(SLOT_PAYTABLE_POPUP_ID);
}

void Slot31::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  if (!FreespinBG) return;
  if (mode == freespinMode) FreespinBG->SetActive(true);
  if (mode == normalMode) FreespinBG->SetActive(false);
}

void Slot31::OnStateChangeHandler(SlotState state) {
  if (state == SlotState::SpinState) HideHitScatterBox();
  StepSkipSlotMachine::OnStateChangeHandler(state);
}

// ---- The spin

// The spins of a running free-spin run play no reel sound of their own.
void Slot31::PlaySpinSFX() {
  if (!IsNormalSpin()) return;
  m_SpinSFX = RandomSound(Sounds("ReelSpinSFXs"));
  PlaySFX(m_SpinSFX);
}

// A forced stop neither marks nor sounds the reels that stop after it.
void Slot31::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (!m_ReelController->IsForceStop()) m_waitingScatters.Land(reel, /*forcedStop=*/false);
  StepSkipSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// Each sticker that has landed waits on its symbol for the flight.
void Slot31::OnReelEndHandler(int reelIndex, Reel& reel) {
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    const int id = symbol->ID();
    if ((id & STICKER_INDEX) == 0) continue;
    const Ref<Node> star = m_StarSymbolList->Add(symbol);
    for (int i = 0; i < static_cast<int>(kStickerBits.size()); ++i) {
      if (i < static_cast<int>(star->Children().size())) {
        star->Child(i).SetActive((id & kStickerBits[i]) != 0);
      }
    }
  }
  StepSkipSlotMachine::OnReelEndHandler(reelIndex, reel);
}

// ---- The result

// The stickers fly first; the dice game, when the server plays one, comes before the wins, and
// the big-win popup after them with the pays replayed behind it.
Routine Slot31::ResultState() {
  const SpinResult result = BeginResult();
  StopSFX(m_SpinSFX);
  if (m_StarSymbolList->Count() > 0) {
    const Vec2 dice = TopDisplay ? TopDisplay->GetDicePos() : Vec2{0, 0};
    StartRoutine(MoveSticker({dice, 0}, result.extras));
    co_await Seconds(kAfterStickersSet);
  }
  if (PlaysMinigame(result)) co_await Inline(MinigameSequence());
  co_await Inline(ShowWins(result));
  co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  EndWinDisplay();
  co_await Inline(SettleResult(result));
}

bool Slot31::PlaysMinigame(const SpinResult& result) const {
  constexpr int kMinigameIndex = 3;
  return result.extras.size() > kMinigameIndex && result.extras[kMinigameIndex] != 0;
}

// The flight outlasts its result: it takes the stickers noted so far, and the gauge of its own
// result, so that the next spin's stickers wait for their own flight.
Routine Slot31::MoveSticker(Vec3 toPos, Extras extras) {
  if (!m_StarSymbolList || m_StarSymbolList->Count() == 0) co_return;
  PlaySound("StickerSymbolSFX");
  StartRoutine(m_StarSymbolList->FlyAll(m_ReelController, toPos, [](const Flights::Landing& at) {
    if (const Ref<ParticleEmitter> trail = at.object->Get<ParticleEmitter>()) trail->Stop();
    const Ref<Sprite> sticker = StickerSpriteOf(at.object);
    if (!sticker) return;
    Node& node = sticker->GetNode();
    KillTweens(&node);
    KillTweens(sticker);
    const float z = node.LocalScale().z;
    ScaleTo(&node, {kStickerLandScale, kStickerLandScale, z}, kStickerLandSeconds)
        .Ease(Ease::InSine);
    FadeTo(sticker, 0, kStickerLandSeconds).Ease(Ease::InSine);
  }));
  co_await Seconds(kGaugeAfterFlight);
  // The gauge and the pot are the result's first two values; without them the display stays. The
  // stickers go back to their pool as they have landed.
  if (TopDisplay && extras.size() > 1) TopDisplay->UpdateDiceEX(extras[0], extras[1]);
  co_await Seconds(kAfterGauge);
}

Routine Slot31::MinigameSequence() {
  if (!m_CurrentSpinResult || !PlaysMinigame(*m_CurrentSpinResult) || !DiceMinigame) co_return;
  const SpinResult result = *m_CurrentSpinResult;
  co_await Inline(ShowDiceSymbols());
  if (TopDisplay) co_await Seconds(TopDisplay->PlayDiceWinEX());

  std::optional<std::vector<int>> dices;
  if (const Json& list = result.json["dices"]; list.IsArray() && list.Size() > 0) {
    dices.emplace();
    for (size_t i = 0; i < list.Size(); ++i) {
      dices->push_back(list[i].IsNumber() ? static_cast<int>(list[i].AsInt()) : 0);
    }
  }
  DiceMinigame->GetNode().SetActive(true);
  ResetSymbols(true);
  const Signal complete;
  DiceMinigame->Play(static_cast<Coins>(result.extras[1]), std::move(dices), complete);

  while (DiceMinigame && !DiceMinigame->IsMinigameReady()) co_await NextFrame();
  m_IsStepSkip = false;  // A stop during the intro throws nothing.
  while (DiceMinigame && !complete.IsSet()) {
    DiceMinigame->CheckThrow(m_IsStepSkip);
    m_IsStepSkip = false;
    co_await NextFrame();
  }
  if (DiceMinigame) DiceMinigame->Hide();
  if (TopDisplay) TopDisplay->UpdateDiceEX(0, 0);

  PlaySound("FreespinWinSFX");
  const Coins win = CoinsLess(result.totalWinCoin, result.totalWinCoinExceptNotExistLine);
  co_await ShowPopup<Slot31_FreespinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, win, model->lineBet.Get(), model->totalBet.Get(),
      /*IsMinigame=*/true, SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  HideHitScatterBox();
  SoundManager::Instance().StopBGM();
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

// ---- The win display

void Slot31::ResetSymbols(bool hideHighlightSymbols) {
  HideHitScatterBox();
  StepSkipSlotMachine::ResetSymbols(hideHighlightSymbols);
}

// ---- Scatters and dice

RowsByReel Slot31::CellsShowing(int id) const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    if (symbol->ID() == id) cells[cell.col].push_back(cell.row);
  }
  return cells;
}

void Slot31::BoxAndLight(const RowsByReel& cells) {
  ResetSymbols(false);
  m_ScatterBoxList->Draw(*m_ReelController, cells);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
}

Routine Slot31::ShowScatterSymbols() {
  BoxAndLight(ScatterCells());
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// Before the dice game the dice symbols are boxed and lit, in silence.
Routine Slot31::ShowDiceSymbols() {
  const RowsByReel dice = CellsShowing(DICE_SYMBOL_INDEX);
  if (CellsOf(dice).empty()) {
    ResetSymbols(false);
    ShowHighlightPanel();
    co_return;
  }
  BoxAndLight(dice);
  co_await Seconds(symbolAnimationTime);
}

void Slot31::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) m_ScatterBoxList->DrawAndLight(*m_ReelController, ScatterCells());
}

void Slot31::HideHitScatterBox() {
  if (m_ScatterBoxList) m_ScatterBoxList->Hide();
}

// ---- Popups

// The start of a run ends the scatter sound; retriggered spins leave it.
RunPopups Slot31::GetRunPopups() const {
  return {.start = {.templateName = kStartPopup,
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true},
          .extra = {.templateName = kStartPopup,
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "FreespinPopupSFX"}};
}

Routine Slot31::OpenFreespinsResultPopup() {
  PlaySound("FreespinWinSFX");
  co_await ShowPopup<Slot31_FreespinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->lineBet.Get(),
      model->totalBet.Get(),
      /*IsMinigame=*/false, SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
}

}  // namespace lumora
