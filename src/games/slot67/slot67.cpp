/*
 * Runs a slot machine that switches between its normal reels and a separate board for super
 * respins, and can add one or two rows to the view. ChangeReel points m_ReelController at the set
 * in use, and IsSuperRespin reads the mode back from that pointer. m_ExpandReelCount and
 * m_RespinHighGrade hold the respin's size and symbol grade; TransitionReel animates the size, and
 * HandlingReentryRespin rebuilds both values from saved extras before it draws the board. The
 * static functions at the top turn extras, grades and cell numbers into results without touching
 * the machine. Two small components at the end react when a symbol moves to another reel.
 */
#include "games/slot67/slot67.h"

#include <algorithm>
#include <limits>

#include "app/framework/bundles/ab_manager.h"
#include "app/framework/scenes/vesk_scene.h"
#include "framework/sound/sound_manager.h"
#include "games/slot67/slot67_board.h"
#include "games/slot67/slot67_displays.h"
#include "games/slot67/slot67_popups.h"
#include "games/slot67/slot67_skyhall.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/effects/animator_once.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kShakeStep = 0.05f;
constexpr float kShakeDistance = 0.1f;
constexpr int kMergedHighPoolSize = 16;
constexpr float kFrameMargin = 0.34f;

}  // namespace

LUMORA_COMPONENT(Slot67);
LUMORA_COMPONENT(Slot67_SymbolStateTrigger);
LUMORA_COMPONENT(Slot67_SymbolSortingOrder);

// The order matters: WheelSymbolAt reads this strip by position, counted from 1.
const std::array<int, 16> Slot67::SKHReelStrip = {SKHSYM_FREEGAME_15, SKHSYM_BONUS_WHEEL_MAJOR,
                                                  SKHSYM_FREEGAME_10, SKHSYM_MINOR,
                                                  SKHSYM_FREEGAME_8,  SKHSYM_MAJOR,
                                                  SKHSYM_FREEGAME_12, SKHSYM_BONUS_WHEEL_MINI,
                                                  SKHSYM_FREEGAME_15, SKHSYM_MAJOR,
                                                  SKHSYM_FREEGAME_10, SKHSYM_BONUS_WHEEL_MINOR,
                                                  SKHSYM_FREEGAME_8,  SKHSYM_GRAND,
                                                  SKHSYM_FREEGAME_12, SKHSYM_MINI};
// SubReelPositionOf repeats this order as fixed positions, so a change here has to be made there
// too.
const std::array<int, 5> Slot67::SKHSubReelStrip = {SKHSYM_MULTIPLY_X3, SKHSYM_MULTIPLY_X5,
                                                    SKHSYM_MULTIPLY_X2, SKHSYM_MULTIPLY_X4,
                                                    SKHSYM_MULTIPLY_X10};

// ---- Pure rules

int Slot67::GetHighSymbolID(int grade) {
  // A grade of 0, or one not listed here, falls back to the first high symbol, so a respin without
  // a grade yet still has a symbol to show.
  return grade == SYMBOL_INDEX_HIGH2 || grade == SYMBOL_INDEX_HIGH3 || grade == SYMBOL_INDEX_HIGH4
             ? grade
             : SYMBOL_INDEX_HIGH1;
}

// Follows the same fallback as GetHighSymbolID: an unknown grade shares index 0 with HIGH1.
int Slot67::GetHighIndex(int grade) {
  switch (grade) {
    case SYMBOL_INDEX_HIGH2: return 1;
    case SYMBOL_INDEX_HIGH3: return 2;
    case SYMBOL_INDEX_HIGH4: return 3;
    default: return 0;
  }
}

// The extras hold a count, then pairs of cell and type from kFirstMysteryIndex on. With the pairs
// (7, a) and (12, b), cell 12 matches at k = 1 and yields b. The loop asks for the second half of
// a pair before it reads the first, so a list shorter than its count ends the search instead of
// being read past its end.
int Slot67::GetMysteryType(int cell, const Extras& extras) {
  if (extras.size() <= kGradeIndex || extras[kMysteryCountIndex] <= 0) return kNoMystery;
  const int64_t count = extras[kMysteryCountIndex];
  for (int k = 0; k < count && extras.Has(kFirstMysteryIndex + 2 * k + 1); ++k) {
    if (extras[kFirstMysteryIndex + 2 * k] == cell) {
      return static_cast<int>(extras[kFirstMysteryIndex + 2 * k + 1]);
    }
  }
  return kNoMystery;
}

// Raises the grade by one step, with 0 treated as HIGH1. From HIGH4, or from a value not listed,
// there is no next step here, and the grade in the extras is used.
int Slot67::ThunderGrade(int grade, const Extras& extras) {
  switch (grade) {
    case 0:
    case SYMBOL_INDEX_HIGH1: return SYMBOL_INDEX_HIGH2;
    case SYMBOL_INDEX_HIGH2: return SYMBOL_INDEX_HIGH3;
    case SYMBOL_INDEX_HIGH3: return SYMBOL_INDEX_HIGH4;
    default: return static_cast<int>(extras.Get(kGradeIndex));
  }
}

// A jackpot counts the same whether it has its own place on the strip or comes through a bonus
// wheel symbol. Free game symbols give NONE.
Slot67::JACKPOT_TYPE Slot67::JackpotOfWheelSymbol(int symbol) {
  switch (symbol) {
    case SKHSYM_GRAND: return JACKPOT_TYPE::GRAND;
    case SKHSYM_BONUS_WHEEL_MAJOR:
    case SKHSYM_MAJOR: return JACKPOT_TYPE::MAJOR;
    case SKHSYM_BONUS_WHEEL_MINOR:
    case SKHSYM_MINOR: return JACKPOT_TYPE::MINOR;
    case SKHSYM_BONUS_WHEEL_MINI:
    case SKHSYM_MINI: return JACKPOT_TYPE::MINI;
    default: return JACKPOT_TYPE::NONE;
  }
}

// Gives the place of a multiplier on SKHSubReelStrip, counted from 1: 10 is fifth. An unknown
// multiplier lands on 3, the place of X2.
int Slot67::SubReelPositionOf(int multiplier) {
  switch (multiplier) {
    case 3: return 1;
    case 5: return 2;
    case 2: return 3;
    case 4: return 4;
    case 10: return 5;
    default: return 3;
  }
}

int Slot67::WheelSymbolAt(int position) {
  // Position 1 is the first entry and 16 the last; 0 and 17 return 0 rather than read outside the
  // strip.
  if (position < 1 || position > std::ssize(SKHReelStrip)) return 0;
  return SKHReelStrip[position - 1];
}

int Slot67::CellsInPlay(int expand) {
  // An expansion other than 1 or 2 counts as none, the same rule that TransitionReel applies.
  if (expand == 1 || expand == 2) return (kBaseRows + expand) * kColumns;
  return kBaseRows * kColumns;
}

// Joins occupied cells that stand above each other: the top cell of a run receives its length and
// the rest become 0. Going from the bottom up lets each cell add the length already gathered
// beneath it. A column of 1, 0, 1, 1 becomes 1, 0, 2, 0. The lowest row visited is read but not
// normalised, so occupied cells should come in as 1.
std::vector<int> Slot67::MergedRuns(std::vector<int> occupied, int expand) {
  const int rows = static_cast<int>(occupied.size()) / kColumns;
  // The limit of rows - 2 keeps the cell below inside the vector, and with fewer than two rows
  // nothing is merged.
  for (int r = std::min(expand + 2, rows - 2); r >= 0; --r) {
    for (int c = 0; c < kColumns; ++c) {
      const int cell = c + kColumns * r;
      const int below = cell + kColumns;
      if (occupied[cell] != 0) {
        occupied[cell] = occupied[below] + 1;
        occupied[below] = 0;
      }
    }
  }
  return occupied;
}

// Returns the cells above, below, left and right in that order, with -1 where the board ends, so
// callers have to skip negative entries.
std::array<int, 4> Slot67::NeighboursOf(int cell) {
  const int row = cell / kColumns;
  // Neighbouring numbers can lie in different rows: the cell before number kColumns ends the row
  // above, so it is no left neighbour. The test for 0 is needed because -1 / kColumns rounds to 0
  // and would pass as the first row.
  const auto sameRow = [row](int other) { return other >= 0 && other / kColumns == row; };
  return {cell - kColumns >= 0 ? cell - kColumns : -1,
          cell + kColumns < kCells ? cell + kColumns : -1, sameRow(cell - 1) ? cell - 1 : -1,
          cell + 1 < kCells && sameRow(cell + 1) ? cell + 1 : -1};
}

// ---- Binding

void Slot67::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("ReelCamera", ReelCamera);
  b.Field("ReelBG", ReelBG);
  b.Field("ReelWindow", ReelWindow);
  b.Field("ReelFrameLeft", ReelFrameLeft);
  b.Field("ReelFrameRight", ReelFrameRight);
  b.Field("ReelOutFrame", ReelOutFrame);
  b.Field("LineObjectL", LineObjectL);
  b.Field("LineObjectR", LineObjectR);
  b.Field("CameraSize_4", CameraSize_4);
  b.Field("ReelPosY_4", ReelPosY_4);
  b.Field("ReelBGPosY_4", ReelBGPosY_4);
  b.Field("ReelFrameLeftPosX_4", ReelFrameLeftPosX_4);
  b.Field("ReelFrameRightPosX_4", ReelFrameRightPosX_4);
  b.Field("CameraSize_5", CameraSize_5);
  b.Field("ReelPosY_5", ReelPosY_5);
  b.Field("ReelBGPosY_5", ReelBGPosY_5);
  b.Field("ReelFrameLeftPosX_5", ReelFrameLeftPosX_5);
  b.Field("ReelFrameRightPosX_5", ReelFrameRightPosX_5);
  b.Field("CameraSize_6", CameraSize_6);
  b.Field("ReelPosY_6", ReelPosY_6);
  b.Field("ReelBGPosY_6", ReelBGPosY_6);
  b.Field("ReelFrameLeftPosX_6", ReelFrameLeftPosX_6);
  b.Field("ReelFrameRightPosX_6", ReelFrameRightPosX_6);
  // Indexed by the number of added rows, so it needs three heights to cover 0, 1 and 2.
  b.Field("WindowHeights", WindowHeights);
  b.Field("SuperRespin", SuperRespin);
  b.Field("RespinEffect", RespinEffect);
  b.Field("AddHighObject", AddHighObject);
  b.Field("Herald", Herald);
  b.Field("Skyhall", Skyhall);
  b.Field("JackpotHUD", JackpotHUD);
  b.Field("PopCoinPS", PopCoinPS);
  b.Field("ReelAcc", ReelAcc);
  b.Field("ReelAccSkel", ReelAccSkel);
  b.Field("MergedHighLayer", MergedHighLayer);
  b.Field("reelAccEffectTime", reelAccEffectTime);
  b.Field("MergedHighStepY", MergedHighStepY);
  // These two delays are replaced in OnSlotMachineEnter when the respin board has at least two
  // reels.
  b.Field("firstReelStopDelaySR", firstReelStopDelaySR);
  b.Field("nextReelStopDelaySR", nextReelStopDelaySR);
}

// ---- Life cycle

void Slot67::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  if (ReelCamera) ReelCamera->SetActive(true);
  // ChangeReel overwrites m_ReelController, so this reference is the way back to the normal reels.
  m_NormalReelController = m_ReelController;
  static constexpr PopupEntry kPopups[] = {
      {SLOT_WHEELREADY_POPUP_ID, "Slot67_WheelStart", kPopupDim},
      {SLOT_JACKPOT_POPUP_ID, "Slot67_Jackpot", kPopupDim},
      {SLOT_IDENTITYOFMYSTERY_ID, "Slot67_IdentityOfMystery", kPopupDim}};
  CachePopups(*this, kPopups);
  m_MergedHigh.clear();
  m_MergedHighHitInfo.clear();
  m_MergedHighObjectPool.clear();
  for (int i = 0; i < kMergedHighPoolSize; ++i) {
    const Ref<Node> object = MakeMergedHigh();
    // If one object cannot be made, the rest are not tried; TakeMergedHigh makes more when the
    // pool runs dry.
    if (!object) break;
    m_MergedHighObjectPool.push_back(object);
  }
}

// Every child of a merged-high object starts hidden and clear.
Ref<Node> Slot67::MakeMergedHigh() const {
  // The new object hangs under the machine's own node when no layer is bound.
  const Ref<Node> object = ABManager::Instance().GetSceneObject(
      model->assetBundleName, "MergedHigh",
      MergedHighLayer ? MergedHighLayer : Ref<Node>(GetNode()));
  if (!object) return nullptr;
  for (int child = 0; child < object->ChildCount(); ++child) {
    Node& node = object->Child(child);
    if (const Ref<Skeleton> skeleton = node.Get<Skeleton>()) skeleton->SetAlpha(0);
    node.SetActive(false);
  }
  object->SetActive(false);
  return object;
}

// The object leaves the pool, so the caller has to keep hold of it. The result is null when the
// pool is empty and a new one cannot be made.
Ref<Node> Slot67::TakeMergedHigh() {
  if (m_MergedHighObjectPool.empty()) return MakeMergedHigh();
  const Ref<Node> object = m_MergedHighObjectPool.back();
  m_MergedHighObjectPool.pop_back();
  return object;
}

void Slot67::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // The row positions are read again on each entry, from the first normal reel; its rows stand for
  // those of every column.
  m_SymbolPos.clear();
  if (m_NormalReelController && m_NormalReelController->GetCount() > 0) {
    const Reel& reel = m_NormalReelController->GetReel(0);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      m_SymbolPos.emplace_back(reel.GetSymbol(row).GetNode().LocalPosition());
    }
  }
  if (SuperRespin && SuperRespin->reelController) {
    Slot67_IndvReelController& board = *SuperRespin->reelController;
    if (board.GetCount() > 1) {
      // The delays are looked up by stopping order, so these belong to the first two reels to
      // stop, which need not be reels 0 and 1.
      firstReelStopDelaySR = board.GetReelStopDelay(board.GetReelStopSeq(0));
      nextReelStopDelaySR = board.GetReelStopDelay(board.GetReelStopSeq(1));
    }
  }
  // The flag keeps a second entry from subscribing again. When auto spin is switched off during a
  // spin, the handler leaves the music alone and IdleState stops it once the spin is over.
  if (!m_autoSpinWatched) {
    m_autoSpinWatched = true;
    model->activateAutoSpin.Subscribe(this, [this](bool on) {
      if (!on && m_State == SlotState::IdleState) StopNormalAutoBGM();
    });
  }
  m_bCompleteEntry = true;
}

void Slot67::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // Merged symbols are cleared before the pool is emptied, because the loop below destroys just
  // the objects that are in the pool at that moment.
  ClearMergedHigh();
  for (const Ref<Node>& object : m_MergedHighObjectPool) {
    if (object) object->Destroy();
  }
  m_MergedHighObjectPool.clear();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

// The machine's own intro, where its template has one, plays out before the first spin.
Routine Slot67::EnterState() {
  // A respin or free spins still under way resume directly, without the intro.
  if (model->isRespin() || model->isFreeSpin.Get()) {
    co_await Inline(VeskSlotMachine::EnterState());
    co_return;
  }
  co_await Inline(PlayCurrentStateOnce(GetNode().Get<Animator>()));
  co_await Inline(VeskSlotMachine::EnterState());
}

Routine Slot67::IdleState() {
  if (!model->activateAutoSpin.Get()) StopNormalAutoBGM();
  co_await Inline(VeskSlotMachine::IdleState());
}

Routine Slot67::EndSpinState() {
  // The two flags agree in the base game, where both are clear, and on the spin that starts the
  // free games, where both are set. There a forced stop cuts the spin sound short; later free
  // spins and the respin board leave it running.
  if (!IsSuperRespin() && model->isFreeSpin.Get() == model->isFreeSpinStart.Get() &&
      m_ReelController->IsForceStop()) {
    StopPickedSpinSound();
  }
  co_await Inline(VeskSlotMachine::EndSpinState());
}

void Slot67::PlayIntroSFX() {
  if (!model->isRespin() && !model->isFreeSpin.Get()) VeskSlotMachine::PlayIntroSFX();
}

void Slot67::ShowHighlightPanel() {
  if (!IsSuperRespin()) VeskSlotMachine::ShowHighlightPanel();
}

bool Slot67::IsSuperRespin() const {
  // Compares the reels in use, not the model, so the answer changes as soon as ChangeReel swaps
  // them, whatever the model says at that moment.
  return SuperRespin && SuperRespin->reelController &&
         m_ReelController.Get() == SuperRespin->reelController.Get();
}

// On the last free spin both flags are set, so this is already false there. RespinRuns treats the
// respin flags in the same way.
bool Slot67::FreeGamesRun() const { return model->isFreeSpin.Get() != model->isFreeSpinEnd.Get(); }

bool Slot67::RespinRuns() const { return model->isRespin() != model->isRespinEnd; }

// A super respin played inside free games, as their free spin started it: their total holds its
// wins. One that wins free games of its own began outside them, before any was played.
bool Slot67::IsRespinInFreeGames() const {
  return model->isRespinFreegame() || (!model->isRespinMain() && model->freeSpinCount.Get() > 0);
}

// ---- Sounds

void Slot67::PlayNormalAutoBGM() {
  // Guards against starting the endless loop a second time; StopNormalAutoBGM clears the flag so
  // that it can start again.
  if (m_bPlayAutoBGM) return;
  StopPickedSpinSound();
  PlaySound("NormalAutoBGM", {.repeat = kEndlessRepeat});
  m_bPlayAutoBGM = true;
}

void Slot67::StopNormalAutoBGM() {
  StopSound("NormalAutoBGM");
  m_bPlayAutoBGM = false;
}

void Slot67::StopPickedSpinSound() {
  // -1 means that no spin sound is picked. Setting it after the stop makes a repeated call do
  // nothing.
  if (m_idxSpinSFX >= 0) StopSFX(SoundAt(Sounds("SpinSFXList"), m_idxSpinSFX));
  m_idxSpinSFX = -1;
}

// The free games count their win with a sound of their own.
void Slot67::PlayWinSFX() {
  // The spin that starts the free games still belongs to the base game, so its win takes the
  // ordinary sound.
  if (model->isFreeSpin.Get() == model->isFreeSpinStart.Get()) {
    VeskSlotMachine::PlayWinSFX();
  } else {
    PlaySound("FreespinWinCountSFX", {.repeat = kEndlessRepeat});
  }
}

void Slot67::StopWinSFX() {
  // Stops both sounds, because the flags that chose one may have changed since it began.
  VeskSlotMachine::StopWinSFX();
  StopSound("FreespinWinCountSFX");
}

// ---- The rows in play

// Rows are added at the bottom: the view draws back, the reels and their backing rise, and the
// window that shows them grows. The outer frame shakes when the size changes.
void Slot67::TransitionReel() {
  const Ref<Node> boardReels = SuperRespin && SuperRespin->reelController
                                   ? Ref<Node>(SuperRespin->reelController->GetNode())
                                   : Ref<Node>();
  const Ref<Node> baseReels =
      m_NormalReelController ? Ref<Node>(m_NormalReelController->GetNode()) : Ref<Node>();
  for (const Ref<Node>& node :
       {baseReels, boardReels, ReelFrameLeft, ReelFrameRight, ReelBG, ReelCamera, ReelWindow}) {
    // Earlier moves are dropped first, or a change of size in mid-animation would leave two tweens
    // pulling the same node to different targets.
    if (node) KillTweens(node);
  }
  if (RespinEffect) KillTweens(Ref<Node>(RespinEffect->GetNode()));

  float size = CameraSize_4, reelY = ReelPosY_4, bgY = ReelBGPosY_4, left = ReelFrameLeftPosX_4,
        right = ReelFrameRightPosX_4, duration = REDUCE_DURATION;
  if (m_ExpandReelCount == 2) {
    size = CameraSize_6, reelY = ReelPosY_6, bgY = ReelBGPosY_6, left = ReelFrameLeftPosX_6,
    right = ReelFrameRightPosX_6, duration = EXPAND_DURATION;
  } else if (m_ExpandReelCount == 1) {
    size = CameraSize_5, reelY = ReelPosY_5, bgY = ReelBGPosY_5, left = ReelFrameLeftPosX_5,
    right = ReelFrameRightPosX_5, duration = EXPAND_DURATION;
  } else {
    // Any other count is set to 0, which also keeps the index into WindowHeights below from being
    // negative.
    m_ExpandReelCount = 0;
  }
  if (LineObjectL) LineObjectL->SetActive(m_ExpandReelCount == 0);
  if (LineObjectR) LineObjectR->SetActive(m_ExpandReelCount == 0);

  // The view's scale stands for the camera's size: a larger size shows more, smaller.
  const float zoom = CameraSize_4 / size;
  // The comparison uses the scale shown now, so a call that keeps the size causes no shake.
  if (ReelCamera && ReelOutFrame &&
      std::abs(ReelCamera->LocalScale().x - zoom) > std::numeric_limits<float>::epsilon()) {
    // The targets are absolute, so x is read once before the frame moves. Five steps of 0.05
    // seconds start one after another, and the last returns to x: the shake takes 0.25 seconds.
    const float x = ReelOutFrame->WorldPosition().x;
    const float offsets[] = {kShakeDistance, -kShakeDistance, kShakeDistance, -kShakeDistance, 0};
    for (int i = 0; i < std::ssize(offsets); ++i) {
      MoveXTo(ReelOutFrame, x + offsets[i], kShakeStep, Space::World)
          .Delay(kShakeStep * static_cast<float>(i));
    }
  }
  for (const Ref<Node>& reels : {baseReels, boardReels}) {
    if (reels) MoveYTo(reels, reelY, duration).Ease(Ease::OutQuint);
  }
  if (ReelBG) MoveYTo(ReelBG, bgY, duration).Ease(Ease::OutQuint);
  if (ReelCamera) ScaleTo(ReelCamera, Vec3(zoom, zoom, 1), duration).Ease(Ease::OutQuint);
  // A list too short for this count leaves the heights of the window and its backing as they are,
  // while the other moves still run.
  if (std::ssize(WindowHeights) > m_ExpandReelCount) {
    const float height = WindowHeights[m_ExpandReelCount];
    if (ReelWindow) {
      ResizeTo(ReelWindow, Vec2(ReelWindow->Size().x, height), duration).Ease(Ease::OutQuint);
    }
    if (ReelBG) {
      // The backing stays taller than the window by the margin, so a height of 5 gives it 5.34.
      ResizeTo(ReelBG, Vec2(ReelBG->Size().x, height + kFrameMargin), duration)
          .Ease(Ease::OutQuint);
    }
  }
  if (ReelFrameLeft) MoveXTo(ReelFrameLeft, left, duration).Ease(Ease::OutExpo);
  if (ReelFrameRight) MoveXTo(ReelFrameRight, right, duration).Ease(Ease::OutExpo);
  if (RespinEffect) {
    // This is the inverse of the view's zoom: going from a camera size of 4 to 5 makes the zoom
    // 0.8 and this scale 1.25.
    const float scale = size / CameraSize_4;
    ScaleTo(Ref<Node>(RespinEffect->GetNode()), Vec3(scale, scale, 0), duration)
        .Ease(Ease::OutQuint);
  }
}

// ---- Re-entry into a super respin

void Slot67::HandlingReentryRespin() {
  VeskSlotMachine::HandlingReentryRespin();
  if (!model->isRespin() || !SuperRespin || !SuperRespin->reelController) return;
  // The board must be in use before its cells are filled. The expansion and the grade are not
  // restored yet, which is why both are shown again at the end of this method.
  ChangeReel(true, false);
  m_bRespinInFreeGames = IsRespinInFreeGames();
  const Extras extras = WithoutDamagedCells(model->enterExtras);
  if (extras) {
    m_ExpandReelCount = 0;
    m_RespinHighGrade = 0;
    // Expansion and grade are optional at the end of the extras, and a missing one stays 0. The
    // grade has to be read before the loop, since it decides which high symbol each cell gets.
    if (extras.size() > kExpandIndex) m_ExpandReelCount = static_cast<int>(extras[kExpandIndex]);
    if (extras.size() > kGradeIndex) m_RespinHighGrade = static_cast<int>(extras[kGradeIndex]);
    const Slot67_IndvReelController& board = *SuperRespin->reelController;
    for (int c = 0; c < extras.size() && c < board.GetCount(); ++c) {
      Reel& reel = board.GetReel(c);
      reel.SetSymbolIncludeExtraSymbols(0, SYMBOL_INDEX_BLANK);
      const int64_t value = extras[c];
      if (value != 0) {
        // High symbols are recognised by a bit, so further bits in the value do not matter, while
        // a mystery must match exactly. Any other value becomes a blank, and 0 leaves the reel's
        // visible symbol untouched.
        if ((value & SYMBOL_INDEX_HIGH) != 0) {
          reel.SetSymbol(0, GetHighSymbolID(m_RespinHighGrade)).SetState(SymbolState::NORMAL);
        } else if (value == SYMBOL_INDEX_MYSTERY) {
          const int look = MysteryLook(GetMysteryType(c, extras));
          Symbol& symbol = reel.SetSymbol(0, SYMBOL_INDEX_MYSTERY);
          symbol.SetState(SymbolState::NORMAL, look);
          symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, look, 0);
        } else {
          reel.SetSymbol(0, SYMBOL_INDEX_BLANK).SetState(SymbolState::NORMAL);
        }
      }
      reel.SetSymbolIncludeExtraSymbols(reel.SymbolListCount() - 1, SYMBOL_INDEX_BLANK);
    }
    // A copy of its own, which ChangeReel uses on the way back if no spin has brought newer
    // extras.
    prevExtras = extras.Clone();
    // Has to follow the restored expansion count, from which it takes every target.
    TransitionReel();
  } else {
    // Without saved cells the board takes its symbols from the normal reels.
    SuperRespin->SetSymbolMatch(*m_NormalReelController);
  }
  SuperRespin->SetRespinCount(model->respin, m_RespinHighGrade);
  SuperRespin->SetHighGrade(m_RespinHighGrade);
  SuperRespin->Show_Expand_1st_Reel(m_ExpandReelCount, GetHighIndex(m_RespinHighGrade));
  PlaySound("ExpandHighSFX");
  if (!model->isFreeSpin.Get()) PlaySound("SuperRespinBGM", {.repeat = kEndlessRepeat});
}

// ---- The change-over between the reels

void Slot67::ChangeReel(bool superRespin, bool delayShowUI) {
  // Without a respin board the normal reels stay in use and nothing changes.
  if (!SuperRespin || !SuperRespin->reelController) return;
  const Ref<ReelController> board(*SuperRespin->reelController);
  if (superRespin) {
    m_ReelController = board;
    // The normal reels are hidden by scale and keep their active state; the board, on the way
    // back, is scaled to 0 and switched off as well.
    m_NormalReelController->GetNode().SetLocalScale(Vec3(0, 0, 0));
    board->GetNode().SetLocalScale(Vec3(1, 1, 0));
    SuperRespin->SetSymbolMatch(*m_NormalReelController);
    SuperRespin->Show_Expand_1st_Reel(m_ExpandReelCount, GetHighIndex(m_RespinHighGrade));
    PlaySound("ExpandHighSFX");
    if (!model->isFreeSpin.Get()) PlaySound("SuperRespinBGM", {.repeat = kEndlessRepeat});
    if (delayShowUI) {
      DelayCall(1.2f, {this, [this] { SuperRespin->ShowRespinUI(true); }});
    } else {
      SuperRespin->ShowRespinUI(true);
    }
    StopPickedSpinSound();
    StopNormalAutoBGM();
  } else {
    m_ReelController = m_NormalReelController;
    m_NormalReelController->GetNode().SetLocalScale(Vec3(1, 1, 0));
    board->GetNode().SetLocalScale(Vec3(0, 0, 0));
    // The latest spin result goes first; prevExtras stands in when there is no result or it
    // carries no extras.
    const Extras extras = m_CurrentSpinResult && m_CurrentSpinResult->extras
                              ? m_CurrentSpinResult->extras
                              : prevExtras;
    SuperRespin->SetSymbolMatch(*m_NormalReelController, extras);
    SuperRespin->Hide_Expand_1st_Reel();
    SuperRespin->ShowRespinUI(false);
    board->GetNode().SetActive(false);
  }
  // m_ReelController already points at the new reels here, so this wakes the set that was just
  // chosen, including a board switched off by an earlier return.
  m_ReelController->GetNode().SetActive(true);
}

void Slot67::SuperRespinEffect() {
  if (!RespinEffect) return;
  RespinEffect->GetNode().SetActive(true);
  // The reset stands between activation and playing, so a repeated call does not carry on from
  // where the last run ended.
  RespinEffect->Reset();
  RespinEffect->Play("RespinEFF");
}

// ---- Small symbol components

void Slot67_SymbolStateTrigger::OnStart() {
  if (const Ref<VeskScene> scene = VeskScene::runningScene()) {
    // The search includes inactive nodes, so the machine is found even while it is switched off.
    // Without a machine or a symbol, reel changes are not passed on.
    m_machine = scene->GetNode().GetInChildren<Slot67>(Inactive::Include);
  }
  m_symbol = GetNode().Get<Symbol>();
  if (m_symbol) m_symbol->OnChangeReel.Subscribe(this, &Slot67_SymbolStateTrigger::OnChangeReel);
}

void Slot67_SymbolStateTrigger::OnDestroy() {
  // m_symbol is still null if OnStart never ran, and then there is nothing to unsubscribe.
  if (m_symbol) m_symbol->OnChangeReel.Unsubscribe(this);
}

void Slot67_SymbolStateTrigger::OnChangeReel(int reelIndex) {
  if (m_machine && m_symbol) m_machine->OnChangeSymbolReel(*m_symbol, reelIndex);
}

void Slot67_SymbolSortingOrder::RendererInfo::Bind(Binder& b) {
  b.Field("renderer", renderer);
  b.Field("additionalSortingOrder", additionalSortingOrder);
}

void Slot67_SymbolSortingOrder::OrderInfo::Bind(Binder& b) {
  b.Field("reelIndex", reelIndex);
  b.Field("sortingOrder", sortingOrder);
}

void Slot67_SymbolSortingOrder::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("spriteRenderers", spriteRenderers);
  b.Field("OrderInfoList", OrderInfoList);
}

void Slot67_SymbolSortingOrder::OnCreate() {
  m_Symbol = GetNode().Get<Symbol>();
  if (m_Symbol) {
    m_Symbol->OnChangeReel.Subscribe(this, &Slot67_SymbolSortingOrder::OnChnageReelHandler);
  }
}

void Slot67_SymbolSortingOrder::OnDestroy() {
  if (m_Symbol) m_Symbol->OnChangeReel.Unsubscribe(this);
}

// Gives the symbol's renderers the drawing order listed for its new reel. A reel that is not
// listed leaves the present order, and with duplicate entries the first one counts.
void Slot67_SymbolSortingOrder::OnChnageReelHandler(int reelIndex) {
  const auto found = std::ranges::find(OrderInfoList, reelIndex, &OrderInfo::reelIndex);
  if (found == OrderInfoList.end()) return;
  for (const RendererInfo& info : spriteRenderers) {
    if (!info.renderer) continue;
    if (const Ref<Renderer> renderer = info.renderer->Get<Renderer>()) {
      // The offset keeps the parts of one symbol layered among themselves: a reel order of 20 with
      // offsets 0 and 3 gives 20 and 23.
      renderer->sortingOrder = found->sortingOrder + info.additionalSortingOrder;
    }
  }
}

}  // namespace lumora
