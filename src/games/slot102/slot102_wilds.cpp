// The wilds of Torvane Firepeaks: the tall wild and the embers that turn wild, the wild chance,
// and the wilds that move in free spins.
#include <algorithm>
#include <bit>
#include <utility>

#include "app/framework/extensions/scene_object_extension.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot102/slot102.h"
#include "games/slot102/slot102_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr char kParticleTemplate[] = "Particle0";
constexpr char kMovingWildTemplate[] = "Symbol_65536";
constexpr float kConversionSeconds = 1;
// The time between one overlay wild and the next, so three of them keep the reels from stopping
// for 1.5 seconds.
constexpr float kOverlayStep = 0.5f;
constexpr float kWildChancePopupSeconds = 3.5f;
constexpr float kMoveOnSeconds = 0.6f;
// The length of the flight. setMoveWild starts it and returns without waiting for it to end.
constexpr float kMoveSeconds = 2;
constexpr float kArrivalSeconds = 0.6f;
constexpr float kRevealWait = 0.2f;
// Replaces kRevealWait as soon as one landed wild plays its multiplier hit.
constexpr float kRevealWaitMultiplied = 0.8f;
constexpr float kFlareSeconds = 1.2f;
constexpr float kOffBoard = 2.8f;  // How far left of the first reel a wild flies off.
// The width of the mask that MovesInto reads; the highest set bit is worked out from it.
constexpr int kMostBits = 64;

// Cells are numbered along the rows from the top left, while the engine counts a reel's rows from
// the bottom. If there were 5 reels and 3 rows, cell 7 would be reel 2, row 1 from the top and
// engine row 1, and cell 2 would be engine row 2.
int RowFromTop(int cell) { return cell / Slot102::kReels; }
int ReelOf(int cell) { return cell % Slot102::kReels; }
int EngineRow(int cell) { return Slot102::kRows - 1 - RowFromTop(cell); }

}  // namespace

// A tall wild is as many pieces as the window has rows. The top piece is kTopPiece and each one
// below has twice the ID of the one above, which is why OnReelEndHandler halves an ID to go up by
// one.
const TallSymbol& Slot102::TallWild() {
  static const TallSymbol kWild{.isWhole = [](int id) { return id == WildID; },
                                .pieceOf = [](int, int offset) { return kTopPiece << offset; }};
  return kWild;
}

// ---- Positions and labels

void Slot102::initSymbolPosition() {
  // Records where the cells lie, for flights that start and end while the reels are turning.
  // CellPosition reads the symbols as they are at the moment of the call instead.
  for (int i = 0; i < std::ssize(initSymbolPos); ++i) {
    const Reel& reel = m_ReelController->GetReel(ReelOf(i));
    const int position = reel.extraSymbolCount() + EngineRow(i);
    // A position that the reel does not have leaves y at 0 rather than reading past its symbols.
    const float y = position >= 0 && position < reel.SymbolListCount()
                        ? reel.GetSymbolIncludeExtraSymbols(position).GetNode().LocalPosition().y
                        : 0;
    initSymbolPos[i] = {reel.GetNode().LocalPosition().x, y, 0};
  }
}

Vec3 Slot102::CellPosition(int cell) const {
  const Reel& reel = m_ReelController->GetReel(ReelOf(cell));
  const float y = reel.GetSymbol(EngineRow(cell)).GetNode().LocalPosition().y;
  return {reel.GetNode().LocalPosition().x, y, 0};
}

Symbol& Slot102::SymbolOfCell(int cell) const {
  return m_ReelController->GetReel(ReelOf(cell)).GetSymbol(EngineRow(cell));
}

// Hides the labels under "Mul" one by one and leaves "Mul" itself as it is. Symbols and templates
// can come with a label still on, so the code calls this before it shows a wild anew.
void Slot102::initMultMoveWildSymbol(Node& go) {
  if (const Ref<Node> labels = SceneObjectExtension::Find(go, "Mul", true)) {
    for (Node* label : labels->Children()) label->SetActive(false);
  }
}

// Brings a wild back to no label, with its hit effect at the same depth as kMulHitForward in the
// win display. PlayMulHit is called after this, not before.
void Slot102::resetMulObjext(Node& go) {
  initMultMoveWildSymbol(go);
  if (const Ref<Node> hit = SceneObjectExtension::Find(go, "MulHit", true)) {
    hit->SetLocalPosition({0, 0, -6});
  }
}

void Slot102::ShowMulLabel(Node& go, int mul) {
  // A multiplier of 3 looks for "Wild_3x"; one without a label of its own shows nothing.
  const Ref<Node> label = SceneObjectExtension::Find(go, "Wild_" + std::to_string(mul) + "x", true);
  if (!label) return;
  // The parent has to be active too, or the label would stay hidden under it. Other labels are not
  // switched off here, so initMultMoveWildSymbol has to come first.
  if (const Ref<Node> parent = label->Parent()) parent->SetActive(true);
  label->SetActive(true);
}

void Slot102::PlayMulHit(Node& go, int mul) {
  const Ref<Node> hit = SceneObjectExtension::Find(go, "MulHit", true);
  if (!hit) return;
  hit->SetActive(true);
  if (const Ref<Skeleton> skeleton = hit->Get<Skeleton>()) {
    // A multiplier of 3 plays "Mul3x".
    skeleton->Play("Mul" + std::to_string(mul) + "x");
  }
}

void Slot102::wildMulObjectReset() {
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < shown.activeSymbolCount(); ++row) {
      Symbol& symbol = shown.GetSymbol(row);
      if (symbol.wild) initMultMoveWildSymbol(symbol.GetNode());
    }
  }
}

// ---- The tall wild

ReelStrips Slot102::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // The pieces are written into a copy, and it is the copy that goes on to the base class.
  ReelStrips strip = OwnCopy(reelStrips);
  WriteTallPieces(strip, kRows, TallWild());
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(strip));
}

// Counts the cells of the reel's result column that hold WildID, not what the reel shows. It is 0
// while there is no result.
int Slot102::getWildCnt(const Reel& reel) const {
  if (!model->spinResult) return 0;
  const SharedList<int> column = model->spinResult->symbols.Get(reel.index());
  return static_cast<int>(std::ranges::count(column, WildID));
}

// The reel's strip has jumped to its stop; the first symbol to come in is still to be taken. A
// tall wild cut by the window goes on beyond it on the strip.
void Slot102::OnReelSlowdownStartHandler(int /*reelIndex*/, Reel& reel) {
  StopSound("ReelAcc");
  ReelStrips strip = reel.GetReelStrips();  // Its entries are the reel's own.
  if (strip.length() == 0) return;
  const int current = reel.GetReelStripsCurrentIndex();
  const int bottom = strip.GetInfo(0).id;
  // The lowest visible row holds a piece that is not the last one, so the wild goes on below the
  // window.
  if (bottom > kPieceAbove && bottom < kBottomPiece) {
    // The visible wilds are taken from the full height to get the number of missing pieces. If the
    // window had 4 rows and the column 3 wilds, one piece would be written, the one just below;
    // with 4 wilds the loop does not run.
    for (int k = 1; k <= kRows - getWildCnt(reel); ++k) {
      const int piece = PieceBelow(bottom, k);
      strip.SetInfo(current + kExtraPositions - k, {piece, piece, 0});
    }
  }
  const int top = strip.GetInfo(kRows - 1).id;
  // The top visible row holds a piece other than the first, so the wild goes on above. Only the
  // next piece is written here; OnReelEndHandler fills in the others once the reel has ended.
  if (top > kTopPiece && top <= kBottomPiece) {
    const int piece = PieceAbove(top);
    strip.SetInfo(kRows, {piece, piece, 0});
  }
}

void Slot102::OnReelEndHandler(int reelIndex, Reel& reel) {
  // Starts from the top visible symbol and walks up the positions above the window, halving the ID
  // each time. If that symbol is kTopPiece * 4, the next two positions get kTopPiece * 2 and
  // kTopPiece, and the walk ends there. An ID of kTopPiece or less writes nothing.
  int id = reel.GetSymbol(reel.activeSymbolCount() - 1).ID();
  const int firstAbove = reel.extraSymbolCount() + reel.activeSymbolCount();
  for (int position = firstAbove; position < reel.SymbolListCount(); ++position) {
    if (id <= kTopPiece) break;
    id /= 2;
    reel.SetSymbolIncludeExtraSymbols(position, id);
  }
  // The wilds are recorded at the end of the last reel, as setMoveWild of the next spin needs them
  // as its starting cells.
  if (reelIndex == kReels - 1) setWildSartIndex();
}

// ---- Embers that turn wild

void Slot102::searchHitWinIndex() {
  // Marks whole reels, not cells: a line pay of length 3 marks reels 0, 1 and 2. Pays with a
  // negative line are passed over. changeWildSymbol reads the marks outside free spins, so this
  // has to run before it, and it needs a spin result.
  isHitWinIndexArray.fill(false);
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line < 0) continue;
    for (int reel = 0; reel < std::min(pay.length, kReels); ++reel) isHitWinIndexArray[reel] = true;
  }
}

// Works in two directions. With false it turns embers into wilds and remembers what they were;
// with true it puts the remembered symbols back. The second relies on longWildIndex from the last
// conversion.
Routine Slot102::changeWildSymbol(bool isBigSym) {
  if (isBigSym) {
    for (int i = 0; i < kCells; ++i) {
      // Zero marks a cell that was not converted.
      if (longWildIndex[i] <= 0) continue;
      // longWildIndex counts its rows from the bottom, as the engine does, so the row is used here
      // without being turned over.
      m_ReelController->GetReel(i % kReels).SetSymbol(i / kReels, longWildIndex[i]);
    }
    co_await NextFrame();
    removeParticleBG();
    co_return;
  }
  longWildIndex.fill(0);
  bool converted = false;
  const bool freeSpins = GetMode() == freespinMode;
  for (int reel = 0; reel < kReels; ++reel) {
    Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < kRows; ++row) {
      const Symbol& symbol = shown.GetSymbol(row);
      // In free spins each ember turns wild; otherwise only those on a reel that a line pay
      // covers.
      if (!symbol.extra || (!freeSpins && !isHitWinIndexArray[reel])) continue;
      // The ID has to be read before SetSymbol puts the wild in its place, or there would be
      // nothing to restore.
      const int former = symbol.ID();
      Symbol& wild = shown.SetSymbol(row, WildID);
      initMultMoveWildSymbol(wild.GetNode());
      wild.SetState(SymbolState::ETC_1, 0);
      longWildIndex[reel + kReels * row] = former;
      // The fires are numbered from the top row, unlike longWildIndex, hence the flipped row.
      ShowParticle(reel + kReels * (kRows - 1 - row), true);
      converted = true;
    }
  }
  if (converted) {
    // One sound and one wait serve all the embers together. With none converted, the routine
    // yields for a single frame.
    PlaySound("WildTorvaneFireSFX");
    co_await Seconds(kConversionSeconds);
  } else {
    co_await NextFrame();
  }
  removeParticleBG();
}

// May be called again: the old fires are destroyed first. Each fire is placed by the current
// position of its cell's symbol and stays hidden until ShowParticle.
void Slot102::initParticleBG() {
  for (const Ref<Node>& fire : particleBG) {
    if (fire) fire->Destroy();
  }
  particleBG.clear();
  for (int cell = 0; cell < kCells; ++cell) {
    Ref<Node> fire = particleFrame ? AssetBundleManager::Instance().GetSceneObject(
                                         model->assetBundleName, kParticleTemplate)
                                   : Ref<Node>();
    if (fire) {
      fire->SetParent(particleFrame);
      fire->SetLocalPosition(CellPosition(cell));
      fire->SetActive(false);
    }
    // An empty entry is kept as well, so that the index in the list is still the cell;
    // ShowParticle passes over it.
    particleBG.push_back(fire);
  }
}

void Slot102::removeParticleBG() {
  // Hides the fires for later use and destroys none of them.
  for (int cell = 0; cell < std::ssize(particleBG); ++cell) ShowParticle(cell, false);
}

void Slot102::ShowParticle(int cell, bool shown) {
  if (cell >= 0 && cell < std::ssize(particleBG) && particleBG[cell]) {
    particleBG[cell]->SetActive(shown);
  }
}

// ---- The wild chance

void Slot102::initNormalWildList() {
  // Makes one hidden wild for each cell, so the index in the list is the cell. Without a frame the
  // list stays as it is, and its users go by its size.
  for (int cell = 0; cell < kCells && normalWildFrame; ++cell) {
    Symbol& wild = SymbolManager::Instance().Get(WildID);
    initMultMoveWildSymbol(wild.GetNode());
    wild.GetNode().SetParent(normalWildFrame);
    Vec3 at = CellPosition(cell);
    // Gives the rows from the top down z of 0, -1, -2 and so on, so that wilds in neighbouring
    // rows do not share a depth.
    at.z = -static_cast<float>(RowFromTop(cell));
    wild.GetNode().SetLocalPosition(at);
    wild.GetNode().SetActive(false);
    normalWildList.push_back(wild);
  }
}

void Slot102::normalWildAdd() {
  // The gate is opened and the old overlays are hidden first, so a spin without a wild chance is
  // not held back by the one before.
  m_stopGate.Open();
  for (const Ref<Symbol>& wild : normalWildList) {
    if (wild) wild->GetNode().SetActive(false);
  }
  const Extras& extras = model->spinResult->extras;
  for (int cell = 0; cell < kCells; ++cell) {
    // One dropped wild is enough to hold the reels and open the popup, once. Which cells get a
    // wild is read again in ShowNormalWildAni.
    if (extras.Get(kDropBlock + cell, 0) <= 0) continue;
    m_stopGate.Hold();
    StartRoutine(OpenNormalWildPopup());
    return;
  }
}

// The popup's close lets the wilds appear. A popup that could not be made, or was closed without
// its close, lets them appear as the wait for it ends, so that the reels are never held for good.
Routine Slot102::OpenNormalWildPopup() {
  PlaySound("NormalWildAddinit");
  // Cleared before the popup is shown, since its close callback can run during the wait.
  m_wildsAppear = false;
  co_await ShowNewPopupWith<Slot102_NormalWildPopup>(
      *this, PopupEntry{.templateName = "Normal_Intro", .dim = 0},
      [this](Slot102_NormalWildPopup& popup) {
        popup.Init(kWildChancePopupSeconds, {this, [this] { LetWildsAppear(); }});
      });
  LetWildsAppear();
}

void Slot102::LetWildsAppear() {
  // Both the popup's close and the end of the wait come here. The first sets the flag and starts
  // the wilds; the second finds it set and does nothing, so the wilds do not appear twice.
  if (std::exchange(m_wildsAppear, true)) return;
  StartRoutine(ShowNormalWildAni());
}

// The wilds appear one after another, top row first; then the reels may stop.
Routine Slot102::ShowNormalWildAni() {
  // Held by value, since the routine waits between wilds and the model's result may have changed
  // by then.
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras();
  for (int cell = 0; cell < kCells && cell < std::ssize(normalWildList); ++cell) {
    if (extras.Get(kDropBlock + cell, 0) < 1 || !normalWildList[cell]) continue;
    Symbol& wild = *normalWildList[cell];
    initMultMoveWildSymbol(wild.GetNode());
    wild.GetNode().SetActive(true);
    wild.SetState(SymbolState::STICKY, 0);
    PlaySound("WildTorvaneFireSFX");
    co_await Seconds(kOverlayStep);
  }
  // Reached with no result or no wilds too, so a held gate is let go in those cases as well.
  m_stopGate.Open();
}

// Each wild shown over this reel drops onto it.
void Slot102::OnReelSlowdownReachedStopLine(Reel& reel) {
  for (int cell = 0; cell < std::ssize(normalWildList); ++cell) {
    const Ref<Symbol>& overlay = normalWildList[cell];
    // An active overlay is what marks a cell as dropped, so the extras need not be read again.
    // Overlays of other reels stay until their own reel gets here.
    if (!overlay || !overlay->GetNode().IsActiveSelf() || ReelOf(cell) != reel.index()) continue;
    overlay->GetNode().SetActive(false);
    Symbol& wild = reel.SetSymbol(EngineRow(cell), WildID);
    initMultMoveWildSymbol(wild.GetNode());
  }
  // The base class comes last and so finds the wilds already on the reel.
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
}

// ---- Moving wilds

std::vector<Slot102::wildStartIndex> Slot102::WildsOn(const Extras& extras) {
  std::vector<wildStartIndex> wilds;
  for (int cell = 0; cell < WildCellsIn(extras); ++cell) {
    if (extras[kWildBlock + cell] <= 0) continue;
    wilds.push_back(
        {.startIndex = cell, .startMul = static_cast<int>(extras.Get(kMultiplierBlock + cell, 0))});
  }
  return wilds;
}

int Slot102::WildCellsIn(const Extras& extras) {
  // The extras may end before or inside the wild block. If they end three entries into it, 3 cells
  // can be read; if they end before it, none. This is the bound for the direct indexing in WildsOn
  // and setMoveWild.
  return std::clamp(extras.size() - kWildBlock, 0, kCells);
}

void Slot102::setWildSartIndex() {
  // Outside free spins the record is left alone; closing the free spins result popup empties it.
  if (GetMode() != freespinMode || !model->spinResult) return;
  wildMoveStartInfo = WildsOn(model->spinResult->extras);
}

// Reads movePos as a mask in which bit n means that a wild comes from cell n. With 34 and index 1,
// bits 1 and 5 are set: bit 1 is the cell itself and gives no move, and bit 5 gives one if a wild
// was recorded on cell 5.
std::vector<Slot102::wildMovePos> Slot102::MovesInto(int64_t movePos, int index,
                                                     const std::vector<wildStartIndex>& recorded,
                                                     int endMul) {
  std::vector<wildMovePos> moves;
  // Unsigned, so that the shifts below bring in zeros even if the top bit is set.
  const auto bits = static_cast<uint64_t>(movePos);
  const int highest = bits == 0 ? -1 : kMostBits - 1 - std::countl_zero(bits);
  for (int bit = 0; bit <= highest; ++bit) {
    if ((bits >> bit & 1) == 0 || bit == index) continue;
    for (const wildStartIndex& wild : recorded) {
      if (wild.startIndex != bit) continue;
      moves.push_back({.startIndex = bit,
                       .startMul = wild.startMul,
                       .endMul = endMul,
                       .endIndex = index,
                       .cnt = static_cast<int>(moves.size())});
    }
  }
  return moves;
}

// Returns a hidden wild without labels under the move frame, or nothing if the frame or the
// template is missing. The callers keep such a move without a node, and its landing is still
// carried out.
Ref<Node> Slot102::NewMovingWild(Vec3 at) {
  Ref<Node> wild = wildMoveFrame ? AssetBundleManager::Instance().GetSceneObject(
                                       model->assetBundleName, kMovingWildTemplate)
                                 : Ref<Node>();
  if (!wild) return wild;
  initMultMoveWildSymbol(*wild);
  wild->SetParent(wildMoveFrame);
  wild->SetLocalPosition(at);
  wild->SetActive(false);
  return wild;
}

void Slot102::setWildMoveObejct(int64_t movePos, int index) {
  // Two spins meet here: the end multiplier is from the new result, the starting cells and
  // multipliers from wildMoveStartInfo, recorded at the last stop.
  const Extras& extras = model->spinResult->extras;
  const int endMul = static_cast<int>(extras.Get(kMultiplierBlock + index, 0));
  for (wildMovePos move : MovesInto(movePos, index, wildMoveStartInfo, endMul)) {
    move.go = NewMovingWild(initSymbolPos[move.startIndex]);
    move.endPos = initSymbolPos[index];
    wildMoveObject.push_back(move);
  }
}

void Slot102::setReelOutwildMoveObject() {
  const Vec3 firstReel = m_ReelController->GetReel(0).GetNode().LocalPosition();
  for (const wildStartIndex& wild : wildMoveStartInfo) {
    // Wilds recorded on the first reel leave the board to the left. With that reel at x = -3 they
    // fly to -5.8.
    if (ReelOf(wild.startIndex) != 0) continue;
    const Vec3 from = initSymbolPos[wild.startIndex];
    wildMoveObject.push_back({.startIndex = wild.startIndex,
                              .endPos = {firstReel.x - kOffBoard, from.y, 0},
                              .startMul = wild.startMul,
                              .endMul = 0,
                              .go = NewMovingWild(from),
                              .endIndex = -1,
                              .cnt = -1});
  }
}

// The wilds of the last free spin take off while the reels spin, and fly to their new cells.
Routine Slot102::setMoveWild() {
  // Has to run before the last reel ends, since setWildSartIndex then replaces the starting cells
  // with those of the new result. wildMoveObject stays filled afterwards for endMoveWild and the
  // multiplier step.
  wildMoveObject.clear();
  removeWildMoveFrame();
  const Extras extras = model->spinResult->extras;
  for (int cell = 0; cell < WildCellsIn(extras); ++cell) {
    if (extras[kWildBlock + cell] > 0) setWildMoveObejct(extras[kWildBlock + cell], cell);
  }
  setReelOutwildMoveObject();
  for (const wildMovePos& move : wildMoveObject) {
    if (!move.go) continue;
    move.go->SetActive(true);
    if (const Ref<Node> trail = SceneObjectExtension::Find(move.go, "Move", true)) {
      trail->SetActive(true);
      if (const Ref<Skeleton> skeleton = trail->Get<Skeleton>()) skeleton->Play("On");
    }
    if (move.startMul > 1) ShowMulLabel(*move.go, move.startMul);
  }
  co_await RealSeconds(kMoveOnSeconds);
  for (const wildMovePos& move : wildMoveObject) {
    if (!move.go) continue;
    if (const Ref<Node> trail = SceneObjectExtension::Find(move.go, "Move", true)) {
      if (const Ref<Skeleton> skeleton = trail->Get<Skeleton>()) skeleton->Loop("Move");
    }
    move.go->SetActive(true);
    // The flight goes on after this routine has ended, so the caller has to leave it time before
    // endMoveWild removes the flying nodes.
    MoveTo(move.go, move.endPos, kMoveSeconds);
  }
  PlaySound("WildTorvaneMoveSFX");
}

// The flown wilds land on their cells as wilds; multipliers that changed are revealed, and every
// wild on the board flares.
Routine Slot102::endMoveWild() {
  // The flown nodes are replaced by new ones at the current positions of their cells, playing the
  // end of the trail.
  removeWildMoveFrame();
  removeParticleBG();
  for (const wildMovePos& move : wildMoveObject) {
    if (move.endIndex < 0) continue;
    Vec3 at = CellPosition(move.endIndex);
    at.z = -static_cast<float>(RowFromTop(move.endIndex));
    const Ref<Node> arrival = NewMovingWild(at);
    if (arrival) {
      arrival->SetActive(true);
      if (const Ref<Node> trail = SceneObjectExtension::Find(arrival, "Move", true)) {
        trail->SetActive(true);
        if (const Ref<Skeleton> skeleton = trail->Get<Skeleton>()) skeleton->Loop("Off");
      }
    }
    ShowParticle(move.endIndex, true);
  }
  PlaySound("WildTorvaneFireSFX");
  co_await Seconds(kArrivalSeconds);

  removeParticleBG();
  removeWildMoveFrame();
  float wait = kRevealWait;
  bool revealed = false;
  for (const wildMovePos& move : wildMoveObject) {
    // Wilds that left the board have no cell, and the later ones of a shared cell are already
    // covered by the first.
    if (move.endIndex < 0 || move.cnt != 0) continue;
    Symbol& wild = m_ReelController->GetReel(ReelOf(move.endIndex))
                       .SetSymbol(EngineRow(move.endIndex), WildID);
    resetMulObjext(wild.GetNode());
    // From 1 to 3 plays "Mul3x" and lengthens the wait to 0.8 seconds; from 2 to 2 only shows
    // "Wild_2x"; an end value of 1 or less shows neither. In a shared cell the first wild's start
    // value is the one compared.
    if (move.endMul != move.startMul && move.endMul > 1) {
      PlayMulHit(wild.GetNode(), move.endMul);
      wait = kRevealWaitMultiplied;
      revealed = true;
    } else if (move.endMul >= 2) {
      ShowMulLabel(wild.GetNode(), move.endMul);
    }
  }
  if (revealed) PlaySound("WildTorvaneMulSFX");
  co_await Seconds(wait);

  removeParticleBG();
  for (int reel = 0; reel < kReels; ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < kRows; ++row) {
      Symbol& symbol = shown.GetSymbol(row);
      // Covers wilds that did not move as well, since it goes by the symbols on the board and not
      // by the moves.
      if (!symbol.wild) continue;
      symbol.SetState(SymbolState::ETC_1, 0);
      ShowParticle(reel + kReels * (kRows - 1 - row), true);
    }
  }
  PlaySound("WildTorvaneFireSFX");
  co_await Seconds(kFlareSeconds);
  removeParticleBG();
}

void Slot102::removeWildMoveFrame() {
  if (!wildMoveFrame) return;
  // The list is taken before anything is destroyed and walked from its end, so the walk does not
  // depend on children that are already gone.
  const std::vector<Node*> children = wildMoveFrame->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    initMultMoveWildSymbol(**child);
    (*child)->Destroy();
  }
}

}  // namespace lumora
