#include "games/slot78/slot78.h"

#include <algorithm>
#include <utility>

#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/wild_cue.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The background follows these two modes alone; the template's `freespinMode` must be the second.
constexpr char kNormalMode[] = "normal";
constexpr char kFreeGameMode[] = "freegame";

constexpr float kAfterIntro = 0.7f;
constexpr float kMusicFade = 0.3f;
constexpr float kPopupSeconds = 30;
constexpr float kAfterTotalPopup = 1;

// The expansion: the wilds spread a row at a time, and then fill the reel a row at a time.
constexpr float kWildMove = 0.3f;
constexpr float kWildStep = 0.1f;
constexpr float kWildDepth = -7;
constexpr float kBeforeWildsReturn = 0.1f;
constexpr float kWildsKept = 1;
constexpr int kLowerHalfRows = 2;  // A wild below this row fills upwards, one above it downwards.

constexpr float kIdleTimeScale = 0.5f;
constexpr float kIntroIdleAfter = 3;
constexpr float kIntroSeconds = 1.5f;
constexpr float kTurnIdleAfter = 1;

constexpr float kReelBgFade = 0.5f;
constexpr float kBeforeFlash = 0.15f;
constexpr float kFlashUp = 0.1f;
constexpr float kFlashDown = 0.3f;
constexpr float kAfterFlash = 0.7f;

bool PaysOnReel(const SpinResult& result, int reelIndex) {
  return std::ranges::any_of(result.paylineHitDataList, [reelIndex](const PaylineHitInfo& pay) {
    return !pay.reelPositionList.Get(reelIndex).empty();
  });
}

// The white of a sprite's flash, from one amount to another.
Tween FlashBetween(const Ref<Sprite>& sprite, float from, float to, float seconds) {
  return TweenBetween<float>(sprite, from, to, seconds,
                             [sprite](float value) { sprite->effect.flash = value; });
}

}  // namespace

LUMORA_COMPONENT(Slot78);
LUMORA_COMPONENT(Slot78_MainBg);
LUMORA_COMPONENT(Slot78_ReelBg);
LUMORA_COMPONENT(Slot78_SymbolFrame);
LUMORA_COMPONENT(Slot78_ReelAccel);
LUMORA_COMPONENT(Slot78_FreespinsPopup);
LUMORA_COMPONENT(Slot78_TotalPopup);

void Slot78::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Handler("CheckWildTrigger", &Slot78::CheckWildTrigger);
}

void Slot78::OnCreate() {
  VeskSlotMachine::OnCreate();
  if (const Ref<Node> bg = GetNode().Find("Bg")) m_MainBg = bg->Get<Slot78_MainBg>();
  if (const Ref<ReelController> reels =
          GetNode().GetInChildren<ReelController>(Inactive::Include)) {
    if (const Ref<Node> bg = reels->GetNode().Find("Bg")) m_ReelBg = bg->Get<Slot78_ReelBg>();
  }
}

// ---- Entering, leaving and the modes

void Slot78::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();  // Keeps the run's popups ready.
  m_StickyWilds.clear();
  if (model->isFreeSpin.Get()) return;
  // The intro shows them again.
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->GetNode().SetActive(false);
}

void Slot78::OnSlotMachineExit() {
  _loopScatterCoroutine.Stop();
  VeskSlotMachine::OnSlotMachineExit();
}

// Coming back into a run skips the intro.
Routine Slot78::EnterState() {
  if (model->isFreeSpin.Get()) {
    if (m_ReelBg) co_await m_ReelBg->FadeInNormalReelBg();
    SetMode(freespinMode);
  } else {
    co_await PlayIntro();
  }
  m_State = SlotState::IdleState;
}

Routine Slot78::PlayIntro() {
  if (m_MainBg) {
    co_await m_MainBg->Intro();
  } else {
    co_await Seconds(kIntroSeconds);
  }
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->GetNode().SetActive(true);
  if (m_ReelBg) co_await m_ReelBg->FadeInNormalReelBg();
  co_await Seconds(kAfterIntro);
}

void Slot78::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  SetReelBg(mode, /*bFade=*/true);
}

void Slot78::SetReelBg(const std::string& mode, bool bFade) {
  using enum Slot78_MainBg::ModeType;
  const bool atOnce = !bFade || m_State == SlotState::EnterState;
  if (mode == kNormalMode) {
    if (atOnce) return;
    if (m_MainBg) m_MainBg->SetMode(FREEGAME_TO_NORMAL);
  } else if (mode == kFreeGameMode) {
    if (m_MainBg) m_MainBg->SetMode(atOnce ? FREEGAME : NORMAL_TO_FREEGAME);
    if (atOnce) return;
  } else {
    return;
  }
  if (m_ReelBg) m_ReelBg->StartRoutine(m_ReelBg->FadeInNormalReelBg());
}

// ---- Spinning

void Slot78::Spin(SpinOptions options) {
  _loopScatterCoroutine.Stop();
  VeskSlotMachine::Spin(std::move(options));
}

// The wilds that stood over the reels stay wilds beneath, and turn away with the reels.
Routine Slot78::SpinState() {
  if (ContainsStickySymbols()) {
    for (const Ref<Reel>& reel : m_ReelController->Reels()) {
      for (int row = 0; row < reel->activeSymbolCount(); ++row) {
        if (!reel->IsStickySymbol(row)) continue;
        reel->RemoveStickySymbol(row);
        reel->SetSymbol(row, WILD_SYMBOL_ID);
      }
    }
  }
  co_await Inline(VeskSlotMachine::SpinState());
}

// The bubble shows the face that the answer names. A face that is no symbol of the game leaves the
// bubble as it is, as the model does with "vars".
ReelStrips Slot78::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  const SharedList<SlotDataMysterySymbols>& mysteries = model->mysterySymbolsList();
  const Extras& extras = model->spinResult ? model->spinResult->extras : Extras();
  if (extras && extras[0] > 0 && !mysteries.empty()) {
    const int mystery = mysteries[0].id;
    reelStrips = ShowMysteriesOfAnswer(*model, m_ReelStripsHelper, std::span(&mystery, 1),
                                       {extras[0]}, std::move(reelStrips));
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot78::CheckWildTrigger() {
  const int reels = std::min(m_ReelController->GetCount(), 5);
  for (int k = 0; k < reels; ++k) {
    const Reel& reel = m_ReelController->GetReel(k);
    if (!reel.isSpin()) continue;
    if (!model->spinResult) return;
    for (const Ref<Symbol>& wild : LightWilds(reel, *model->spinResult, IsId(WILD_SYMBOL_ID),
                                              {.wholeReelOnPayingBoard = true})) {
      (void)wild;
      PlaySound("WildSymbolSFX");
    }
    return;
  }
}

// ---- The result

// The wilds grow over their reels before the wins are shown.
Routine Slot78::ResultState() {
  if (model->spinResult && model->spinResult->extras.size() > 1) {
    co_await ChangeWild(*model->spinResult);
  }
  co_await Inline(VeskSlotMachine::ResultState());
}

// A reel that `extras` marks grows its highest wild, or its lowest cell where it shows none, over
// the whole reel, when a pay touches the reel.
Routine Slot78::ChangeWild(SpinResult result) {
  const int reels = m_ReelController->GetCount();
  const Board board = model->board();
  std::vector<int> startRows(reels, -1);
  std::vector<int> dirs(reels, 0);
  for (int col = 0; col < reels; ++col) {
    const Reel& reel = m_ReelController->GetReel(col);
    bool marked = false;
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row).ID() == WILD_SYMBOL_ID) startRows[col] = row;
      marked = marked || result.extras.Get(1 + col + board.columns * row, 0) == 1;
    }
    if (!marked) continue;
    startRows[col] = std::max(startRows[col], 0);
    dirs[col] = startRows[col] < kLowerHalfRows ? 1 : 2;
  }
  for (int col = 0; col < reels; ++col) {
    if (startRows[col] < 0) continue;  // Neither a wild nor a mark: nothing to grow or calm.
    if (dirs[col] != 0 && PaysOnReel(result, col)) {
      StartRoutine(ChangeWildSymbols(col, startRows[col], dirs[col]));
      PlaySound("ExpandWildSFX");
    } else {
      m_ReelController->GetReel(col).GetSymbol(startRows[col]).SetState(SymbolState::NORMAL);
    }
  }
  co_await Seconds(kBeforeWildsReturn);
  if (m_StickyWilds.empty()) co_return;
  co_await Seconds(kWildsKept);
  ReturnStickyWilds();
}

// A wild for each row rises from the start row and spreads to the rows above and below it; then
// the reel's rows turn wild one after another, from the bottom up (`dir` 1) or the top down (2).
Routine Slot78::ChangeWildSymbols(int reelIndex, int startRow, int dir) {
  const Ref<Reel> reel = m_ReelController->GetReel(reelIndex);
  Symbol& start = reel->GetSymbol(startRow);
  start.SetState(SymbolState::NORMAL);
  const Vec3 from = start.GetNode().WorldPosition();

  std::vector<Ref<Symbol>> wilds;
  std::vector<float> heights;
  for (int row = 0; row < reel->activeSymbolCount(); ++row) {
    Symbol& wild = SymbolManager::Instance().Get(WILD_SYMBOL_ID);
    wild.GetNode().SetParent(reel->GetNode());
    wild.GetNode().SetWorldPosition({from.x, from.y, kWildDepth});
    wild.SetReelIndex(reelIndex);
    wild.SetState(SymbolState::ETC_2);
    wilds.emplace_back(wild);
    m_StickyWilds.emplace_back(wild);
    heights.push_back(reel->GetSymbol(row).GetNode().WorldPosition().y);
  }

  const int count = static_cast<int>(wilds.size());
  for (int lower = startRow, upper = startRow; lower >= 0 || upper < count; --lower, ++upper) {
    for (int i = 0; i < count; ++i) {
      if (!wilds[i] || (i >= lower && i <= upper)) continue;
      Node& node = wilds[i]->GetNode();
      KillTweens(node);
      MoveYTo(node, heights[i < lower ? lower - 1 : upper + 1], kWildMove, Space::World);
    }
    co_await Seconds(kWildStep);
  }

  for (int step = 0; step < count && reel; ++step) {
    const int row = dir == 1 ? step : count - 1 - step;
    if (reel->GetSymbol(row, /*includeSticky=*/true).ID() == WILD_SYMBOL_ID) continue;
    reel->AddStickySymbol(row, WILD_SYMBOL_ID, /*overwrite=*/true);
    reel->SetSymbol(row, WILD_SYMBOL_ID);
    co_await Seconds(kWildStep);
  }
}

void Slot78::ReturnStickyWilds() {
  for (const Ref<Symbol>& wild : std::exchange(m_StickyWilds, {})) {
    if (wild) SymbolManager::Instance().Return(wild);
  }
}

// ---- Free spins

// The shells that started the run light again and again once it is over, until the next spin.
Routine Slot78::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  const RowsByReel cells = ScatterCells();
  ShowHighlightPanel();
  _loopScatterCoroutine.Start(*this, cells);
  co_await NextFrame();
}

RunPopups Slot78::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup",
                    .id = FREESPINS_POPUP_ID,
                    .closeAfter = kPopupSeconds,
                    .keepsCount = true,
                    .sound = "FreeStartSFX"},
          .result = {.templateName = "TotalPopup",
                     .id = TOTAL_POPUP_ID,
                     .closeAfter = kPopupSeconds,
                     .sound = "FreeEndSFX",
                     .music = PopupMusic::FadeOut}};
}

Routine Slot78::OpenFreeGamePopup() {
  ResetSymbols(false);
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot78::OpenFreespinsResultPopup() {
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

// The run's expanded wilds leave the board before its total shows.
Routine Slot78::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  ResetSymbols(false);
  RemoveAllStickySymbols();
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  co_await ShowRunPopup(facts);
  co_await Seconds(kAfterTotalPopup);
}

// ---- Sounds

// Silent through auto spins and free spins, but for the spin after a run.
void Slot78::PlaySpinSFX() {
  if (IsSpinHeard(*model)) VeskSlotMachine::PlaySpinSFX();
}

void Slot78::PlayScatterHitSFX() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  VeskSlotMachine::PlayScatterHitSFX();
}

// ---- The backgrounds

void Slot78_MainBg::OnCreate() { bgAnimation = GetNode().Get<Skeleton>(); }

void Slot78_MainBg::Restart() {
  if (!bgAnimation) return;
  bgAnimation->Reset();
  bgAnimation->GetNode().SetActive(true);
}

Routine Slot78_MainBg::Intro() {
  Restart();
  if (bgAnimation) {
    bgAnimation->Play("intro");
    bgAnimation->QueueLoop("N_idle", kIntroIdleAfter)->timeScale = kIdleTimeScale;
  }
  co_await Seconds(kIntroSeconds);
}

void Slot78_MainBg::SetMode(ModeType mode) {
  Restart();
  if (!bgAnimation) return;
  switch (mode) {
    case ModeType::NORMAL: bgAnimation->Loop("N_idle")->timeScale = kIdleTimeScale; break;
    case ModeType::NORMAL_TO_FREEGAME:
      bgAnimation->Play("B_in");
      bgAnimation->QueueLoop("B_idle", kTurnIdleAfter)->timeScale = kIdleTimeScale;
      break;
    case ModeType::FREEGAME: bgAnimation->Loop("B_idle")->timeScale = kIdleTimeScale; break;
    case ModeType::FREEGAME_TO_NORMAL:
      bgAnimation->Play("B_out");
      bgAnimation->QueueLoop("N_idle", kTurnIdleAfter)->timeScale = kIdleTimeScale;
      break;
  }
}

void Slot78_ReelBg::OnCreate() {
  payline = GetNode().Find("Payline");
  normalBg = GetNode().Find("Normal");
  for (const char* side : {"Normal/Left", "Normal/Right"}) {
    if (const Ref<Node> node = GetNode().Find(side)) {
      if (const Ref<Sprite> sprite = node->Get<Sprite>()) normalBgSprites.push_back(sprite);
    }
  }
  if (payline) payline->SetActive(false);
  if (normalBg) normalBg->SetActive(false);
}

// The frame fades in, flashes white and settles: 0.95 s in all.
Routine Slot78_ReelBg::FadeInNormalReelBg() {
  if (payline) payline->SetActive(true);
  if (normalBg) normalBg->SetActive(true);
  for (const Ref<Sprite>& sprite : normalBgSprites) {
    sprite->color = kWhite.WithAlpha(0);
    FadeTo(sprite, 1, kReelBgFade);
  }
  co_await Seconds(kBeforeFlash);
  for (const Ref<Sprite>& sprite : normalBgSprites) FlashBetween(sprite, 0, 1, kFlashUp);
  co_await Seconds(kFlashUp);
  for (const Ref<Sprite>& sprite : normalBgSprites) FlashBetween(sprite, 1, 0, kFlashDown);
  co_await Seconds(kAfterFlash);
}

// ---- The symbol frame

void Slot78_SymbolFrame::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_Frame", m_Frame);
}

void Slot78_SymbolFrame::OnCreate() {
  m_Symbol = GetNode().Get<Symbol>();
  if (m_Symbol) {
    m_Symbol->OnChageState.Subscribe(this, &Slot78_SymbolFrame::OnChangeSymbolState);
    m_Symbol->OnChangeValue.Subscribe(this, &Slot78_SymbolFrame::OnChangeValue);
  }
  if (m_Frame) {
    m_Animation = m_Frame->Get<Skeleton>();
    m_Transform = m_Frame;
  }
  setPlayFlag(false);
}

void Slot78_SymbolFrame::OnDestroy() {
  if (!m_Symbol) return;
  m_Symbol->OnChageState.Unsubscribe(this);
  m_Symbol->OnChangeValue.Unsubscribe(this);
}

void Slot78_SymbolFrame::setPlayFlag(bool value) {
  m_PlayFlag = value;
  if (m_Frame) m_Frame->SetActive(value);
}

void Slot78_SymbolFrame::OnChangeSymbolState(SymbolParam param) {
  const bool hit = param.state == SymbolState::HIT;
  if (m_Frame) m_Frame->SetActive(hit);
  if (hit && m_Animation) m_Animation->Loop("hit");
}

// The strips give every symbol the value 0; only a 1 would light the frame.
void Slot78_SymbolFrame::OnChangeValue(int value) { setPlayFlag(value == 1); }

void Slot78_ReelAccel::Bind(Binder& b) {
  SoundWhileShown::Bind(b);
  b.Field("m_ReelAccelSFX", m_Sound);
}

// ---- Popups

void Slot78_TotalPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

// The total counts up from the opening; a share is offered for any win, and while it is under way
// neither button takes a press.
GamePopup::Style Slot78_TotalPopup::GetStyle() const {
  return {.intro = "",
          .loopAfter = m_TimeForAppear,
          .buttonsShownAfter = m_TimeForAppear,
          .buttonEntrance = Entrance::PopIn,
          .onSpace = SpaceAction::None,
          .buttonsOffWhileSharing = true,
          .buttons = ButtonRule::CollectAndShareAnyWin};
}

}  // namespace lumora
