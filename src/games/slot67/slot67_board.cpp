/*
 * Drives a board on which every cell is its own reel, along with the tall high symbol shown beside
 * it and the respin counter. The board is set up once, with its node left inactive, when the
 * slot's UI is initialised. From then on its reel events drive the stop sounds and the boxes
 * around landed high symbols. The two SetSymbolMatch overloads carry symbols in opposite
 * directions, from the base reels to the board and from the board back to the base reels. The
 * current grade selects the strip mode held by the shared strip helper. Cells are numbered row by
 * row from the top, so cell 7 is column 2 of row 1.
 */
#include "games/slot67/slot67_board.h"

#include "app/framework/scenes/vesk_scene.h"
#include "framework/sound/sound_manager.h"
#include "games/slot67/slot67.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/base_reel_spin.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace {

// In seconds, like the other times here.
constexpr float kLeastStopSoundGap = 0.1f;
constexpr float kExpandFadeDelay = 0.3f;
constexpr float kExpandFade = 0.3f;
constexpr float kRespinUiShowSound = 0.35f;
constexpr float kRespinUiHideSound = 0.85f;
// Serves as the length of both counter fades and also as the delay before the fade-in.
constexpr float kRespinUiFade = 0.1f;

// Animation names start with the column's height: 0 grown rows gives "1x4_", 1 gives "1x5_" and 2
// gives "1x6_". Any other value falls back to the four-row set.
std::string SizePrefix(int expandReel) {
  if (expandReel == 2) return "1x6_";
  if (expandReel == 1) return "1x5_";
  return "1x4_";
}

}  // namespace

LUMORA_COMPONENT(Slot67_IndvReelController);
LUMORA_COMPONENT(Slot67_SuperRespin);

// ---- The board

void Slot67_SuperRespin::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("reelController", reelController);
  b.Field("stickyBox", stickyBox);
  b.Field("MergedHigh", MergedHigh);
  b.Field("Expand_High_PosBaseY", Expand_High_PosBaseY);
  b.Field("Expand_High_PosStepY", Expand_High_PosStepY);
  b.Field("Expand_High_MoveFromY", Expand_High_MoveFromY);
  b.Field("RespinUI", RespinUI);
  b.Field("ExpandHighAnimationName", ExpandHighAnimationName);
}

void Slot67_SuperRespin::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  InitReel();
}

// Empty while no slot is attached, so callers test the result before using it.
Ref<Slot67> Slot67_SuperRespin::Machine() const { return slot ? slot.As<Slot67>() : Ref<Slot67>(); }

void Slot67_SuperRespin::InitReel() {
  if (!slot || !reelController) return;
  const BaseSlotModel& model = *slot->model;
  // The helper must be initialised first, because the strips of every cell below are created
  // through it.
  m_ReelStripsHelper.Init(model.reelStripList(), model.mysterySymbolsList(), kFirstMode);
  m_mode = kFirstMode;
  Slot67_IndvReelController& reels = *reelController;
  for (int cell = 0; cell < reels.GetCount(); ++cell) {
    ReelStrips strips = m_ReelStripsHelper.CreateReelStrips(cell);
    // Starts each cell at a random place on its strip. The max keeps the upper bound at 1 or more
    // even when a strip is empty.
    strips.Jump(Random::Range(0, std::max(strips.length(), 1)));
    reels.GetReel(cell).SetReelStrips(strips);
  }
  reels.Init();
  for (int cell = 0; cell < reels.GetCount(); ++cell) {
    if (const Ref<BaseReelSpin> spin = reels.GetReel(cell).spin()) spin->SetActiveRow(0, true);
  }
  // These two subscriptions are undone in OnExit; a handler added here needs its counterpart
  // there.
  reels.onSlowdownEnd.Subscribe(this, &Slot67_SuperRespin::OnReelSlowdownEndHandler);
  reels.onEnd.Subscribe(this, &Slot67_SuperRespin::OnReelEndHandler);
  reels.GetNode().SetLocalScale(1);
  reels.GetNode().SetActive(false);
}

void Slot67_SuperRespin::OnExit() {
  SlotUIModule::OnExit();
  if (!reelController) return;
  reelController->onSlowdownEnd.Unsubscribe(this);
  reelController->onEnd.Unsubscribe(this);
}

// One stop sound for a group of cells that land together.
void Slot67_SuperRespin::OnReelSlowdownEndHandler(int /*cell*/, Reel& /*reel*/) {
  const float now = static_cast<float>(Clock::Time());
  // A stored time of 0 means that no stop sound has been played yet, so the first one is never
  // held back. After that, a cell landing less than 0.1 s after the last sound stays silent and
  // does not move the stored time, so a long run of landings still sounds at intervals.
  if (tmLastPlayStopSFX != 0 && now - tmLastPlayStopSFX < kLeastStopSoundGap) return;
  if (slot) SoundManager::Instance().PlayFX(slot->stopSFX);
  tmLastPlayStopSFX = now;
}

void Slot67_SuperRespin::OnReelEndHandler(int cell, Reel& reel) {
  // Cells of the first column (0, 5, 10 and so on) get neither a landing sound nor a box.
  if (cell % Slot67::kColumns == 0) return;
  const Ref<Slot67> machine = Machine();
  if (!machine) return;
  const int id = reel.GetSymbol(0).ID();
  // Ids are tested as bit masks: SYMBOL_INDEX_HIGH is 256 + 512 + 1024 + 2048, so one test covers
  // all four high symbols.
  if ((id & Slot67::SYMBOL_INDEX_MYSTERY) != 0) {
    machine->PlaySound("AppearMyterySFX");
  } else if ((id & Slot67::SYMBOL_INDEX_HIGH) != 0) {
    machine->PlaySound("AppearHighSFX");
    ShowStickyBox(cell);
  }
}

ReelStrips Slot67_SuperRespin::CreateReelStrips(int cell,
                                                const SharedList<int>& symbolIdList) const {
  return m_ReelStripsHelper.CreateReelStrips(cell, symbolIdList);
}

// A cell of row r shows what the base reel of its column shows r rows from the top.
void Slot67_SuperRespin::SetSymbolMatch(const ReelController& baseController) {
  if (!reelController) return;
  const Slot67_IndvReelController& board = *reelController;
  for (int cell = 0; cell < board.GetCount(); ++cell) {
    const int column = cell % Slot67::kColumns;
    const int row = cell / Slot67::kColumns;
    if (column >= baseController.GetCount()) continue;
    const Reel& base = baseController.GetReel(column);
    Reel& reel = board.GetReel(cell);
    const int count = reel.SymbolListCount();
    for (int i = 0; i < count; ++i) {
      // Both lists are walked from their last entry down, each cell starting one entry lower per
      // row. With a base list of 6 and a cell list of 3 in row 1, the cell's entries 2, 1 and 0
      // take the base entries 4, 3 and 2. The copy stops when the base list runs out.
      const int from = base.SymbolListCount() - 1 - row - i;
      if (from < 0) break;
      reel.SetSymbolIncludeExtraSymbols(count - 1 - i,
                                        base.GetSymbolIncludeExtraSymbols(from).ID());
    }
  }
}

// The way back: writes the board's symbols onto the base reels. Cells holding a high symbol or a
// mystery keep their id, and all others become blank.
void Slot67_SuperRespin::SetSymbolMatch(const ReelController& baseController,
                                        const Extras& extras) {
  if (!reelController) return;
  const Slot67_IndvReelController& board = *reelController;
  int rows = 2;
  // A size of at least 32 is just enough to make entry 31, the grown-row count, readable. Shorter
  // lists keep the default of 2.
  if (extras.size() >= Slot67::kGradeIndex) {
    const int64_t expand = extras[Slot67::kExpandIndex];
    // Covers one row more than has grown, up to two: a count of 0 gives 25 cells, while 1 and 2
    // both give 30. Rows that the base reel does not have are skipped below by the position check.
    rows = static_cast<int>(expand <= 1 ? expand + 1 : expand);
  }
  const int cells = std::min(20 + Slot67::kColumns * rows, board.GetCount());
  for (int cell = 0; cell < cells; ++cell) {
    const int column = cell % Slot67::kColumns;
    const int row = cell / Slot67::kColumns;
    if (column >= baseController.GetCount()) continue;
    Reel& base = baseController.GetReel(column);
    // Active positions count upwards from the bottom, so the top row 0 maps to the highest one:
    // with 5 active symbols, row 0 is position 4 and row 4 is position 0.
    const int position = base.activeSymbolCount() - 1 - row;
    if (position < 0) continue;
    const int id = board.GetReel(cell).GetSymbol(0).ID();
    // The sticky mask 20224 is the mystery bit 16384 plus the high mask 3840.
    const bool held = (id & Slot67::SYMBOL_INDEX_STICKY) != 0;
    Symbol& symbol = base.SetSymbol(position, held ? id : Slot67::SYMBOL_INDEX_BLANK);
    if (id == Slot67::SYMBOL_INDEX_MYSTERY) {
      const int look = Slot67::MysteryLook(Slot67::GetMysteryType(cell, extras));
      symbol.SetState(SymbolState::NORMAL, look);
      // The look is also registered as an overwrite for the spin and normal states, so that a
      // later change to either one keeps showing this kind of mystery.
      symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::SPIN, look, 0);
      symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, look, 0);
    }
  }
  for (int column = 0; column < baseController.GetCount(); ++column) {
    Reel& base = baseController.GetReel(column);
    // The extra symbols at both ends of the list are blanked too, so nothing left from an earlier
    // spin remains around the copied rows.
    for (int i = 0; i < base.extraSymbolCount(); ++i) {
      base.SetSymbolIncludeExtraSymbols(i, Slot67::SYMBOL_INDEX_BLANK);
      base.SetSymbolIncludeExtraSymbols(base.SymbolListCount() - 1 - i, Slot67::SYMBOL_INDEX_BLANK);
    }
  }
}

// Places the tall symbol by the number of grown rows, then shows just the child at highIndex. An
// index outside the children leaves all of them hidden.
void Slot67_SuperRespin::Show_Expand_1st_Reel(int expandReel, int highIndex) {
  if (!MergedHigh) return;
  KillTweens(MergedHigh);
  Vec3 position = MergedHigh->LocalPosition();
  position.y = Expand_High_PosBaseY + Expand_High_PosStepY * static_cast<float>(expandReel);
  MergedHigh->SetLocalPosition(position);
  for (int i = 0; i < MergedHigh->ChildCount(); ++i) {
    Node& child = MergedHigh->Child(i);
    if (const Ref<Skeleton> skeleton = child.Get<Skeleton>()) skeleton->Reset();
    child.SetActive(false);
  }
  if (highIndex < 0 || highIndex >= MergedHigh->ChildCount()) return;
  Node& shown = MergedHigh->Child(highIndex);
  shown.SetActive(true);
  if (const Ref<Skeleton> skeleton = shown.Get<Skeleton>()) {
    skeleton->SetAlpha(1);
    const std::string prefix = SizePrefix(expandReel);
    skeleton->Play(prefix + ExpandHighAnimationName);
    // Queued behind the expand animation, so the waiting loop takes over once that has played.
    skeleton->QueueLoop(prefix + "waiting");
  }
}

void Slot67_SuperRespin::Hide_Expand_1st_Reel() {
  if (!MergedHigh) return;
  KillTweens(MergedHigh);
  Vec3 position = MergedHigh->LocalPosition();
  position.y = Expand_High_MoveFromY;
  MergedHigh->SetLocalPosition(position);
  for (int i = 0; i < MergedHigh->ChildCount(); ++i) {
    const Ref<Node> child(MergedHigh->Child(i));
    const Ref<Skeleton> skeleton = child->Get<Skeleton>();
    if (!child->IsActiveSelf() || !skeleton) {
      if (skeleton) skeleton->Reset();
      continue;
    }
    // The fade starts after 0.3 s and lasts another 0.3 s, so the child is reset and switched off
    // about 0.6 s after the call. The callback holds its own references to both objects until
    // then.
    FadeTo(skeleton, 0.0f, kExpandFade)
        .Delay(kExpandFadeDelay)
        .OnComplete({this, [child, skeleton] {
                       skeleton->Reset();
                       child->SetActive(false);
                     }});
  }
}

// Returns the shown child to its waiting loop. The size is read from the name of the animation now
// playing, so "1x5_waiting" is chosen for anything starting with "1x5"; with nothing playing or an
// unknown prefix, the four-row loop is used.
void Slot67_SuperRespin::PlayExpandHigh() {
  if (!MergedHigh) return;
  for (int i = 0; i < MergedHigh->ChildCount(); ++i) {
    Node& child = MergedHigh->Child(i);
    if (!child.IsActiveSelf()) continue;
    const Ref<Skeleton> skeleton = child.Get<Skeleton>();
    if (!skeleton) return;
    const auto playing = skeleton->Current();
    const std::string name = playing ? playing->Name() : "";
    std::string waiting = "1x4_waiting";
    for (const char* prefix : {"1x2", "1x3", "1x4", "1x5", "1x6"}) {
      if (name.starts_with(prefix)) waiting = std::string(prefix) + "_waiting";
    }
    skeleton->Loop(waiting);
    return;
  }
}

void Slot67_SuperRespin::StopExpandHigh() {
  if (!MergedHigh) return;
  for (int i = 0; i < MergedHigh->ChildCount(); ++i) {
    Node& child = MergedHigh->Child(i);
    if (!child.IsActiveSelf()) continue;
    if (const Ref<Skeleton> skeleton = child.Get<Skeleton>()) {
      // Clearing the loop flag lets the current pass play out instead of cutting it off.
      if (const auto playing = skeleton->Current()) playing->loop = false;
    }
    return;
  }
}

void Slot67_SuperRespin::SetRespinCount(int count, int grade) {
  if (!RespinUI || !RespinUI->GetNode().IsActiveSelf()) return;
  // Counts outside 0 to 2 are shown as 3. The grade suffix is one lower than the symbol's number,
  // and the lowest grade has none: count 1 with SYMBOL_INDEX_HIGH3 plays "Remain_1_High2".
  std::string name = "Remain_" + std::to_string(count >= 0 && count <= 2 ? count : 3);
  switch (grade) {
    case Slot67::SYMBOL_INDEX_HIGH2: name += "_High1"; break;
    case Slot67::SYMBOL_INDEX_HIGH3: name += "_High2"; break;
    case Slot67::SYMBOL_INDEX_HIGH4: name += "_High3"; break;
    default: break;
  }
  m_respinUiAnimation = name;
  RespinUI->Play(name);
}

// Selects the strip mode for a grade, with 0 treated like the lowest high symbol. An unlisted
// grade keeps the current mode, but the mode is still handed to the helper and the end positions
// are still blanked.
void Slot67_SuperRespin::SetHighGrade(int grade) {
  switch (grade) {
    case Slot67::SYMBOL_INDEX_HIGH2: m_mode = "super_respin_high1"; break;
    case Slot67::SYMBOL_INDEX_HIGH3: m_mode = "super_respin_high2"; break;
    case Slot67::SYMBOL_INDEX_HIGH4: m_mode = "super_respin_high3"; break;
    case 0:
    case Slot67::SYMBOL_INDEX_HIGH1: m_mode = "super_respin_high0"; break;
    default: break;
  }
  m_ReelStripsHelper.mode = m_mode;
  BlankExtraPositions();
}

void Slot67_SuperRespin::BlankExtraPositions() {
  if (!reelController) return;
  for (const Ref<Reel>& reel : reelController->Reels()) {
    reel->SetSymbolIncludeExtraSymbols(0, Slot67::SYMBOL_INDEX_BLANK);
    reel->SetSymbolIncludeExtraSymbols(reel->SymbolListCount() - 1, Slot67::SYMBOL_INDEX_BLANK);
  }
}

void Slot67_SuperRespin::ShowRespinUI(bool show) {
  if (!RespinUI) return;
  const Ref<Slot67> machine = Machine();
  const auto sound = [machine] {
    if (machine) machine->PlaySound("RespinUIShowHideSFX");
  };
  // Drops a fade that is still pending. Without this, showing the counter during a hide would let
  // the old completion switch the node off again.
  KillTweens(RespinUI);
  if (show) {
    RespinUI->GetNode().SetActive(true);
    RespinUI->SetAlpha(0);
    RespinUI->Reset();
    m_respinUiAnimation = "Remain_Intro";
    RespinUI->Play("Remain_Intro");
    DelayCall(kRespinUiShowSound, {this, sound});
    FadeTo(RespinUI, 1.0f, kRespinUiFade).Delay(kRespinUiFade);
  } else {
    m_respinUiAnimation = "Remain_Out";
    RespinUI->Play("Remain_Out");
    DelayCall(kRespinUiHideSound, {this, sound});
    // Times the fade to end together with the animation: for a length of 1 s it starts at 0.9 s.
    // An animation shorter than the fade starts fading at once.
    const float fadeAt = std::max(RespinUI->LengthOf("Remain_Out") - kRespinUiFade, 0.0f);
    FadeTo(RespinUI, 0.0f, kRespinUiFade).Delay(fadeAt).OnComplete({this, [this] {
                                                                      RespinUI->Reset();
                                                                      RespinUI->GetNode().SetActive(
                                                                          false);
                                                                    }});
  }
}

void Slot67_SuperRespin::SetRespinEnd() {
  if (!RespinUI || !RespinUI->GetNode().IsActiveSelf()) return;
  m_respinUiAnimation = "Remain_Complete";
  RespinUI->Play("Remain_Complete");
}

void Slot67_SuperRespin::ShowStickyBox(int cell) {
  // The box list may be shorter than the board or have empty entries; such cells simply show no
  // box.
  if (cell < 0 || cell >= std::ssize(stickyBox) || !stickyBox[cell]) return;
  const Ref<Skeleton>& box = stickyBox[cell];
  box->GetNode().SetActive(true);
  box->Reset();
  box->Play("Respin");
}

void Slot67_SuperRespin::DelayCall(float delay, Callback<> callback) {
  StartRoutine(CallAfter(delay, std::move(callback)));
}

// Takes the callback by value because the routine outlives the call that started it: the callback
// has to live in the routine itself during the wait.
Routine Slot67_SuperRespin::CallAfter(float delay, Callback<> callback) {
  co_await Seconds(delay);
  callback();
}

}  // namespace lumora
