// The big pictures: which paying blocks get one, and laying them over the reels.

#include <algorithm>
#include <utility>

#include "games/slot26/slot26.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// The layout of the board: reels 1.75 units apart, and a picture over the lower two cells of a reel
// 1.71 units below one over the upper two. Pictures are placed in the layer, whose origin is the
// top cell of the first reel.
constexpr float kReelSpacing = 1.75f;
constexpr float kLowerPictureDrop = 1.71f;
constexpr int kTopRow = 2;  // The rules are those of five reels of three rows.

// The one-reel pictures are needed most, several at once.
constexpr int kOneReelPoolSize = 4;
constexpr int kOtherPoolSize = 1;

}  // namespace

void Slot26::Slot26_BigSymbolInfo::Bind(Binder& b) {
  b.Field("symbol", symbol);
  b.Field("symbolID", symbolID);
  b.Field("type", type);
}

bool Slot26::IsBigSymbolType(int id) {
  return id == SYMBOL_HIGH1_INDEX || id == SYMBOL_HIGH2_INDEX || id == SYMBOL_HIGH3_INDEX ||
         id == SYMBOL_WILD_INDEX;
}

// ---- Pools

void Slot26::InitBigSymbolInfo() {
  _bigSymbolPoolGroup.emplace();
  _bigSymbolInfoDic.clear();
  _bigSymbolStrDic.clear();
  _usedBigSymbols.clear();
  _bigSymbolInfo.assign(model->reelColumn(),
                        std::vector<int>(model->reelRow(), BIG_SYMBOL_TYPE_INIT));
  for (const Slot26_BigSymbolInfo& entry : bigSymbols) {
    if (!entry.symbol) continue;
    const std::string id = std::to_string(entry.symbolID);
    _bigSymbolStrDic[entry.symbolID] = id;
    _bigSymbolInfoDic[id] = MakeBigSymbolsInfo(entry.symbol, entry.symbolID);
    const bool oneReel = entry.type == BIG_SYMBOL_TYPE_1BY2 || entry.type == BIG_SYMBOL_TYPE_1BY3;
    _bigSymbolPoolGroup->AddObjectPool(id, entry.symbol,
                                       oneReel ? kOneReelPoolSize : kOtherPoolSize);
  }
}

SlotDataSymbolInfo Slot26::MakeBigSymbolsInfo(const Ref<Symbol>& original, int id) const {
  return {.id = id, .symbol = original, .wild = id > SYMBOL_WILD_INDEX};
}

void Slot26::ResetBigSymbolInfo() {
  for (std::vector<int>& reel : _bigSymbolInfo) std::ranges::fill(reel, BIG_SYMBOL_TYPE_INIT);
}

Ref<Symbol> Slot26::GetBigSymbol(int id) {
  const auto name = _bigSymbolStrDic.find(id);
  if (name == _bigSymbolStrDic.end() || !_bigSymbolPoolGroup) return nullptr;
  const Ref<Symbol> picture = _bigSymbolPoolGroup->Get(name->second);
  if (picture) picture->Init(_bigSymbolInfoDic.at(name->second));
  return picture;
}

void Slot26::ReturnBigSymbol(const Ref<Symbol>& picture) {
  if (picture && _bigSymbolPoolGroup) {
    _bigSymbolPoolGroup->Return(std::to_string(picture->ID()), picture);
  }
}

void Slot26::RemoveAllBigSymbol() {
  if (!_bigSymbolLayer || _bigSymbolLayer->ChildCount() == 0) return;
  // The pool takes each one out of the layer.
  for (const Ref<Symbol>& picture : std::exchange(_usedBigSymbols, {})) ReturnBigSymbol(picture);
}

void Slot26::ReleaseBigSymbol() {
  if (_bigSymbolPoolGroup) _bigSymbolPoolGroup->Release();
  _bigSymbolPoolGroup.reset();
}

// ---- Finding the blocks

// Only a cell that a pay lists first on its reel can anchor a block, and a marked cell is never
// looked at again.
void Slot26::UpdateBigSymbols() {
  _hasBigSymbols = false;
  if (!m_CurrentSpinResult || m_CurrentSpinResult->paylineHitDataList.empty()) return;
  const SharedList<PaylineHitInfo> pays = m_CurrentSpinResult->paylineHitDataList;
  for (int reel = 0; reel < std::ssize(_bigSymbolInfo); ++reel) {
    for (int row = 0; row < std::ssize(_bigSymbolInfo[reel]); ++row) {
      if (_bigSymbolInfo[reel][row] != BIG_SYMBOL_TYPE_INIT) continue;
      const int id = m_ReelController->GetReel(reel).GetSymbol(row).ID();
      if (!IsBigSymbolType(id)) continue;
      for (const PaylineHitInfo& pay : pays) {
        const std::vector<int> rows = pay.reelPositionList.Get(reel);
        if (!rows.empty() && rows.front() == row) checkSymbol(reel, row, id);
      }
    }
  }
}

// The largest block first.
void Slot26::checkSymbol(int reel, int row, int id) {
  if (_bigSymbolInfo[reel][row] != BIG_SYMBOL_TYPE_INIT) return;
  for (const int type : {BIG_SYMBOL_TYPE_3BY5, BIG_SYMBOL_TYPE_3BY4, BIG_SYMBOL_TYPE_3BY3,
                         BIG_SYMBOL_TYPE_1BY3, BIG_SYMBOL_TYPE_1BY2}) {
    if (searchBigSymbol(reel, row, id, type)) {
      _hasBigSymbols = true;
      return;
    }
  }
}

// The reels are read as they show, not as the answer has them.
bool Slot26::searchBigSymbol(int reel, int row, int id, int type) {
  const int reels = std::ssize(_bigSymbolInfo);
  const auto fills = [&](int from, int to) {
    for (int each = from; each <= to; ++each) {
      for (int cell = 0; cell < std::ssize(_bigSymbolInfo[each]); ++cell) {
        if (!ShowsOnReels(each, cell, id)) return false;
      }
    }
    return true;
  };
  switch (type) {
    case BIG_SYMBOL_TYPE_3BY5:
      if ((reel != 0 && row != kTopRow) || !fills(0, reels - 1)) return false;
      Mark(0, reels - 1, 0, kTopRow, type);
      return true;
    case BIG_SYMBOL_TYPE_3BY4:
    case BIG_SYMBOL_TYPE_3BY3: {
      const int width = type == BIG_SYMBOL_TYPE_3BY4 ? 4 : 3;
      if (row != kTopRow || reel + width > reels || !fills(reel, reel + width - 1)) return false;
      Mark(reel, reel + width - 1, reel, kTopRow, type);
      return true;
    }
    case BIG_SYMBOL_TYPE_1BY3:
      if (row != kTopRow || !fills(reel, reel)) return false;
      Mark(reel, reel, reel, kTopRow, type);
      return true;
    case BIG_SYMBOL_TYPE_1BY2:
      if (row < 1 || !ShowsOnReels(reel, row, id) || !ShowsOnReels(reel, row - 1, id)) {
        return false;
      }
      _bigSymbolInfo[reel][row] = type;
      _bigSymbolInfo[reel][row - 1] = BIG_SYMBOL_TYPE_HIDDEN;
      return true;
    default: return false;
  }
}

bool Slot26::ShowsOnReels(int reel, int row, int id) const {
  const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(row);
  return symbol && symbol->ID() == id;
}

// Every cell of the reels `fromReel` to `toReel` is covered; the anchor carries the type.
void Slot26::Mark(int fromReel, int toReel, int anchorReel, int anchorRow, int type) {
  for (int reel = fromReel; reel <= toReel; ++reel) {
    std::ranges::fill(_bigSymbolInfo[reel], BIG_SYMBOL_TYPE_HIDDEN);
  }
  _bigSymbolInfo[anchorReel][anchorRow] = type;
}

// ---- Showing them

Routine Slot26::HitSymbolsIntro() {
  if (!_hasBigSymbols) {
    co_await NextFrame();
    co_return;
  }
  for (int reel = 0; reel < std::ssize(_bigSymbolInfo); ++reel) {
    Reel& symbols = m_ReelController->GetReel(reel);
    for (int row = 0; row < std::ssize(_bigSymbolInfo[reel]); ++row) {
      const int mark = _bigSymbolInfo[reel][row];
      Symbol& covered = symbols.GetSymbol(row);
      if (mark == BIG_SYMBOL_TYPE_HIDDEN) {
        covered.SetState(SymbolState::NO_HIT);
        KeepDimmed(covered);
      } else if (mark >= BIG_SYMBOL_TYPE_1BY2 && mark <= BIG_SYMBOL_TYPE_3BY5) {
        if (const Ref<Symbol> picture = GetBigSymbol(covered.ID() + mark)) {
          addBigSymbolInLayer(picture, reel, row);
          picture->SetState(SymbolState::ETC_1);  // It grows over the block.
        }
        playExpandSound(covered.ID());
        KeepDimmed(covered);
      }
    }
  }
  co_await Seconds(symbolAnimationTime);
  playBigSymbol();
  co_await NextFrame();
}

void Slot26::KeepDimmed(Symbol& covered) {
  covered.autoRemoveOverwriteStateOnReset = true;
  covered.AddOverwriteState(SymbolState::NO_HIT, SymbolState::HIT);
}

void Slot26::addBigSymbolInLayer(const Ref<Symbol>& picture, int reel, int row) {
  _usedBigSymbols.push_back(picture);
  Node& node = picture->GetNode();
  node.SetParent(_bigSymbolLayer);
  node.SetLocalPosition(getBigSymbolPosition(reel, row));
}

Vec3 Slot26::getBigSymbolPosition(int reel, int row) const {
  switch (_bigSymbolInfo[reel][row]) {
    case BIG_SYMBOL_TYPE_1BY2:
      return {reel * kReelSpacing, row == kTopRow ? 0 : -kLowerPictureDrop, 0};
    case BIG_SYMBOL_TYPE_1BY3:
    case BIG_SYMBOL_TYPE_3BY3:
    case BIG_SYMBOL_TYPE_3BY4: return {reel * kReelSpacing, 0, 0};
    default: return {0, 0, 0};
  }
}

void Slot26::playExpandSound(int id) const {
  if (id == SYMBOL_HIGH1_INDEX) PlaySound("sfxExpandH1");
  if (id == SYMBOL_HIGH2_INDEX) PlaySound("sfxExpandH2");
  if (id == SYMBOL_HIGH3_INDEX) PlaySound("sfxExpandH3");
  if (id == SYMBOL_WILD_INDEX) PlaySound("sfxExpandWild");
}

void Slot26::playBigSymbol() {
  for (const Ref<Symbol>& picture : _usedBigSymbols) {
    if (picture) picture->SetState(SymbolState::HIT);
  }
}

}  // namespace lumora
