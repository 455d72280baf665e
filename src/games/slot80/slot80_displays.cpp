/*
 * Drives the displays around the reels: the layout, the backgrounds, the banner, the drawing order
 * of the symbols and the jackpot board. Two signals steer most of it, a change of screen ratio and
 * the start or end of free spins. Slot80_TransformChanger remembers the free-spin state and
 * applies its whole item list again on either signal, while Slot80_TopUI keeps one of two banner
 * items current and hands the visible face over when the screen swaps them. On the jackpot board,
 * each number written while counting raises an event, and the limiter answers it by resizing the
 * text.
 */
#include "games/slot80/slot80_displays.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot80_TransformChanger);
LUMORA_COMPONENT(Slot80_ReelControllerHUD);
LUMORA_COMPONENT(Slot80_PaylinesUI);
LUMORA_COMPONENT(Slot80_BackgroundUI);
LUMORA_COMPONENT(Slot80_TopUI);
LUMORA_COMPONENT(Slot80_SymbolSortOrder);
LUMORA_COMPONENT(Slot80_SymbolTextSortingOrder);
LUMORA_COMPONENT(Slot80_JackpotTextCount);
LUMORA_COMPONENT(Slot80_JackpotTextLimitter);
LUMORA_COMPONENT(Slot80_JackpotUI);

// ---- The layout changer

void Slot80_ScaleItem::Bind(Binder& b) {
  b.Field("originLocalScale", originLocalScale);
  b.Field("targetScale", targetScale);
}

void Slot80_PositionItem::Bind(Binder& b) {
  b.Field("originLocalPosition", originLocalPosition);
  b.Field("targetLocalPosition", targetLocalPosition);
}

void Slot80_ActivateItem::Bind(Binder& b) {
  b.Field("targetOnObject", targetOnObject);
  b.Field("targetOffObject", targetOffObject);
}

void Slot80_TransformItem::Bind(Binder& b) {
  b.Field("scaled", scaled);
  b.Field("pos", pos);
  b.Field("active", active);
}

void TransformChangerItem::Bind(Binder& b) {
  b.Field("targetTransform", targetTransform);
  condition.Bind(b);
  b.Field("normalItems", normalItems);
  b.Field("freeItems", freeItems);
}

void Slot80_TransformChanger::Bind(Binder& b) {
  ScreenRatioChanger::Bind(b);
  b.Field("_resolItemList", _resolItemList);
  b.Field("isFree", isFree);
}

void Slot80_TransformChanger::UpdateResolution(ScreenResolution /*resolution*/, float /*ratio*/) {
  // Every item is written on each call, whether or not its condition has changed, so calling this
  // again is harmless and needs no memory of the former screen.
  for (const TransformChangerItem& item : _resolItemList) {
    if (item.condition.Holds()) {
      ChangeTransform(item);
    } else {
      RevertTransform(item);
    }
  }
}

namespace {

// The free-spin object shows exactly in free spins, whatever the screen.
void Activate(const Slot80_ActivateItem& active, bool isFree) {
  if (active.targetOffObject) active.targetOffObject->SetActive(false);
  if (active.targetOnObject) active.targetOnObject->SetActive(isFree);
}

}  // namespace

void Slot80_TransformChanger::ChangeTransform(const TransformChangerItem& item) const {
  if (!item.targetTransform) return;
  // Normal play and free spins have separate values, and each part of them is optional: an unset
  // part leaves that side of the transform as it is.
  const Slot80_TransformItem& values = isFree ? item.freeItems : item.normalItems;
  if (values.scaled) item.targetTransform->SetLocalScale(values.scaled->targetScale);
  if (values.pos) item.targetTransform->SetLocalPosition(values.pos->targetLocalPosition);
  if (values.active) Activate(*values.active, isFree);
}

void Slot80_TransformChanger::RevertTransform(const TransformChangerItem& item) const {
  if (!item.targetTransform) return;
  const Slot80_TransformItem& values = isFree ? item.freeItems : item.normalItems;
  // The original values come from the item's own bound data and are not read off the transform, so
  // repeated reverts land on the same place.
  if (values.scaled) item.targetTransform->SetLocalScale(values.scaled->originLocalScale);
  if (values.pos) item.targetTransform->SetLocalPosition(values.pos->originLocalPosition);
  if (values.active) Activate(*values.active, isFree);
}

// Switches to the free-spin values and applies them for the present screen without waiting for a
// ratio change. The conditions still decide, item by item, between the target and the original
// values.
void Slot80_TransformChanger::ChangeTransformForce() {
  isFree = true;
  UpdateResolution(ResolutionDetecter::Instance().Current(),
                   ResolutionDetecter::Instance().ScrenRatio());
}

void Slot80_TransformChanger::RevertTransformForce() {
  isFree = false;
  UpdateResolution(ResolutionDetecter::Instance().Current(),
                   ResolutionDetecter::Instance().ScrenRatio());
}

void Slot80_FreeLayoutModule::OnCreate() {
  SlotUIModule::OnCreate();
  // The changer is expected on the same node; without one, free spins leave the layout alone.
  _transformChanger = GetNode().Get<Slot80_TransformChanger>();
}

void Slot80_FreeLayoutModule::OnFreespinActive(bool value) {
  if (!_transformChanger) return;
  if (value) {
    _transformChanger->ChangeTransformForce();
  } else {
    _transformChanger->RevertTransformForce();
  }
}

void Slot80_BackgroundUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_normalBG", _normalBG);
  b.Field("_freeBG", _freeBG);
}

void Slot80_BackgroundUI::OnFreespinActive(bool value) {
  if (_freeBG) _freeBG->SetActive(value);
  if (_normalBG) _normalBG->SetActive(!value);
}

// ---- The banner

void Slot80_TopUI::TopItem::Bind(Binder& b) {
  b.Field("_mainObj", _mainObj);
  b.Field("_type", _type);
  b.Field("_winObj", _winObj);
  b.Field("_pickObj", _pickObj);
  b.Field("_freeObj", _freeObj);
  b.Field("_default", _default);
}

bool Slot80_TopUI::TopItem::Shows(const Ref<Node>& part) const {
  // The part's own flag is read, not its visibility through its parents, so a hidden parent does
  // not change the answer.
  return part && part->IsActiveSelf();
}

void Slot80_TopUI::TopItem::Hide() {
  for (const Ref<Node>& part : {_mainObj, _pickObj, _winObj, _freeObj, _default}) {
    ShowOf(part, false);
  }
}

// _freeObj is not touched here or in ShowWin, so during free spins it can stay on beside the pick
// or the win part.
void Slot80_TopUI::TopItem::ShowPick() {
  ShowOf(_mainObj, true);
  ShowOf(_pickObj, true);
  ShowOf(_winObj, false);
  ShowOf(_default, false);
}

void Slot80_TopUI::TopItem::ShowWin() {
  ShowOf(_mainObj, true);
  ShowOf(_pickObj, false);
  ShowOf(_winObj, true);
  ShowOf(_default, false);
}

void Slot80_TopUI::TopItem::ShowFree() {
  ShowOf(_mainObj, true);
  ShowOf(_pickObj, false);
  ShowOf(_winObj, false);
  ShowOf(_freeObj, true);
  ShowOf(_default, false);
}

void Slot80_TopUI::TopItem::ShowDefault() {
  ShowOf(_mainObj, true);
  ShowOf(_pickObj, false);
  ShowOf(_winObj, false);
  ShowOf(_freeObj, false);
  ShowOf(_default, true);
}

// Takes over the face that `from` shows. Parts are only switched on here, so this item has to be
// hidden beforehand; UpdateResolObjects sees to that by hiding each item as it is left.
void Slot80_TopUI::TopItem::UpdateResolutionItem(const TopItem& from) {
  if (&from == this) return;
  // The pick is tested before the free part because both can be on at once, and the pick must then
  // win.
  if (from.Shows(from._pickObj)) {
    ShowOf(_pickObj, true);
  } else if (from.Shows(from._freeObj)) {
    ShowOf(_freeObj, from._type == ItemType::Special);
  } else if (from.Shows(from._winObj)) {
    ShowOf(_winObj, true);
  } else if (from.Shows(from._default)) {
    ShowOf(_default, true);
  } else {
    // A banner that was hidden stays hidden after the change of screen.
    ShowOf(_mainObj, false);
    return;
  }
  ShowOf(_mainObj, true);
}

void Slot80_TopUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_normal", _normal);
  b.Field("_special", _special);
  _condition.Bind(b);
}

void Slot80_TopUI::OnCreate() {
  SlotUIModule::OnCreate();
  _normal.ShowDefault();
  _special.Hide();
  // The Show methods use this pointer without a test, so OnCreate has to run before any of them.
  _currentItem = &_normal;
}

void Slot80_TopUI::OnStart() {
  SlotUIModule::OnStart();
  // Listening starts only now, when OnCreate has set _currentItem, which the handler needs. The
  // handler captures this object, so OnDestroy must end the listening.
  ListenToScreenRatio(*this, [this](ScreenResolution resolution, float ratio) {
    UpdateResolution(resolution, ratio);
  });
}

void Slot80_TopUI::OnDestroy() {
  StopListeningToScreenRatio(*this);
  SlotUIModule::OnDestroy();
}

void Slot80_TopUI::UpdateResolution(ScreenResolution /*resolution*/, float /*ratio*/) {
  UpdateResolObjects(_condition.Holds());
}

void Slot80_TopUI::UpdateResolObjects(bool special) {
  TopItem* wanted = special ? &_special : &_normal;
  // The face is copied before the old item is hidden; the other way round, there would be no
  // active part left to read.
  wanted->UpdateResolutionItem(*_currentItem);
  if (wanted != _currentItem) {
    _currentItem->Hide();
    _currentItem = wanted;
  }
}

void Slot80_TopUI::ShowPick() { _currentItem->ShowPick(); }
void Slot80_TopUI::ShowWin() { _currentItem->ShowWin(); }
void Slot80_TopUI::ShowDefault() { _currentItem->ShowDefault(); }
void Slot80_TopUI::Hide() { _currentItem->Hide(); }

void Slot80_TopUI::ShowFree() {
  // Only an item of the Special type has a free-spin face to show. With the other one current, the
  // banner keeps what it has.
  if (_currentItem->_type == ItemType::Special) _currentItem->ShowFree();
}

void Slot80_TopUI::OnFreespinActive(bool value) {
  _isFree = value;
  if (value) {
    ShowFree();
  } else {
    _currentItem->ShowDefault();
  }
}

void Slot80_TopUI::OnFreespinProgress(int /*current*/, int /*total*/) {
  // Each step of a run puts the banner back to its resting face: the free-spin one during free
  // spins, the default one otherwise. The counts themselves are not shown here.
  if (_isFree) {
    ShowFree();
  } else {
    _currentItem->ShowDefault();
  }
}

// ---- Symbols

Slot80_SymbolSortOrder::Slot80_SymbolSortOrder() {
  constexpr int kRowsPerBoard = 3;
  constexpr int kBoards = 2;
  constexpr int kFirstOrder = 4;
  constexpr int kOrderStep = 10;
  // Gives 18 entries, three reels to a row, and each later row draws over the one before. Reels 0
  // to 2 get order 4, reels 9 to 11, the first row of the second board, get 34, and reels 15 to 17
  // get 54.
  for (int row = 0; row < kRowsPerBoard * kBoards; ++row) {
    for (int column = 0; column < 3; ++column) {
      OrderInfoList.push_back(
          {.reelIndex = row * 3 + column, .sortingOrder = kFirstOrder + kOrderStep * row});
    }
  }
}

void Slot80_SymbolSortOrder::Bind(Binder& b) {
  SymbolSortingOrder::Bind(b);
  // The key differs from the member it fills. Binding goes by the key, so the string must not be
  // changed to match the member.
  b.Field("SkeletonRenderers", spriteRenderers);
}

void Slot80_SymbolTextSortingOrder::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_sortOrderName", _sortOrderName);
  b.Field("_symbol", _symbol);
  b.Field("text", text);
}

void Slot80_SymbolTextSortingOrder::OnDestroy() {
  if (_symbol) _symbol->OnChangeReel.Unsubscribe(this);
}

// ---- The amounts of the jackpot board

void Slot80_JackpotTextCount::OnCreate() {
  NumberCount::OnCreate();
  // This class has an EventComplete of its own that hides the base one, hence the qualified name.
  // The base event is passed on without its argument.
  NumberCount::EventComplete.Subscribe(this, [this](NumberCount&) { EventComplete.Raise(); });
}

void Slot80_JackpotTextCount::WriteNumber(uint64_t value) {
  NumberCount::WriteNumber(value);
  // Raised after the base has written the number, so that a listener measuring the text sees the
  // new one. A number written while no count is running raises nothing.
  if (IsRunning) EventAnimated.Raise(ToComma(value));
}

void Slot80_JackpotTextLimitter::Bind(Binder& b) { Component::Bind(b); }

void Slot80_JackpotTextLimitter::OnCreate() {
  _tm = GetNode().Get<WorldText>();
  _numberCount = GetNode().Get<Slot80_JackpotTextCount>();
  if (_numberCount) {
    // The size is fitted at every step of a count and once more at its end.
    _numberCount->EventAnimated.Subscribe(this, [this](const std::string&) { CheckBoundary(); });
    _numberCount->EventComplete.Subscribe(this, [this] { CheckBoundary(); });
  }
  MakeHashTable();
}

void Slot80_JackpotTextLimitter::OnDestroy() {
  if (_numberCount) {
    _numberCount->EventAnimated.Unsubscribe(this);
    _numberCount->EventComplete.Unsubscribe(this);
  }
}

void Slot80_JackpotTextLimitter::MakeHashTable() {
  // With these widths, "1,000,000" measures 7 * 0.209 + 2 * 0.076 = 1.615 at a character size of
  // 1. The common characters are thus summed without touching the text.
  constexpr float kDigitWidth = 0.209f;
  constexpr float kCommaWidth = 0.076f;
  for (char digit = '0'; digit <= '9'; ++digit) _dict[digit] = kDigitWidth;
  _dict[','] = kCommaWidth;
}

// A character that the table lacks is measured once, alone in the text, at a character size of 1.
float Slot80_JackpotTextLimitter::GetTextWidth(const std::string& text) {
  float sum = 0;
  std::string restore;
  bool measured = false;
  for (const char character : text) {
    auto found = _dict.find(character);
    if (found == _dict.end()) {
      if (!_tm) continue;
      // The text is saved once, before the first measurement overwrites it, and put back after the
      // loop.
      if (!measured) restore = _tm->GetText();
      measured = true;
      _tm->SetText(std::string(1, character));
      // The measured width is divided by the present size to bring it to size 1; a size of 0 would
      // divide by zero, so 1 stands in.
      const float size = _tm->characterSize > 0 ? _tm->characterSize : 1;
      found = _dict.emplace(character, _tm->Size().x / size).first;
    }
    sum += found->second;
  }
  if (measured) _tm->SetText(restore);
  return sum;
}

float Slot80_JackpotTextLimitter::width() { return _tm ? GetTextWidth(_tm->GetText()) : 0; }

float Slot80_JackpotTextLimitter::targetWidth() {
  return _numberCount ? GetTextWidth(std::to_string(_numberCount->GetNumber())) : 0;
}

float Slot80_JackpotTextLimitter::height() { return _tm ? _tm->Size().y : 0; }

// Returns the character size at which a text of this width, measured at size 1, stays below Limit,
// moving in steps of SCALE_GAP from the given size. Were Limit 1.1 and the step 0.1, a width of 2
// at size 0.8 would go through 0.7 and 0.6 and stop at 0.5, where it takes up 1.0.
float Slot80_JackpotTextLimitter::FittedSize(float width, float size) {
  if (width * size > Limit) {
    while (size > 0) {
      // The size is held at 0 or above, so the loop ends even for a text that fits at no size.
      size = std::max(size - SCALE_GAP, 0.0f);
      if (width * size < Limit) break;
    }
    return size;
  }
  // Growing looks one step ahead and stops before the step that would reach Limit, so the text
  // does not swing between two sizes from one call to the next.
  while (size < MAX_SCALE && width * (size + SCALE_GAP) < Limit && SCALE_GAP < MAX_SCALE) {
    size = std::min(size + SCALE_GAP, MAX_SCALE);
  }
  return size;
}

void Slot80_JackpotTextLimitter::Fit(float textWidth) {
  // Fitting starts from the present size, so a text that was shrunk for a long number grows back
  // when a shorter one follows.
  if (_tm) _tm->characterSize = FittedSize(textWidth, _tm->characterSize);
}

void Slot80_JackpotTextLimitter::CheckBoundary() { Fit(width()); }
void Slot80_JackpotTextLimitter::CheckBoundary(const std::string& text) { Fit(GetTextWidth(text)); }

// ---- The jackpot board

void Slot80_JackpotUI::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_skelArr", m_JackpotSkelArray);
  b.Field("_jackpotCoinTextList", _jackpotCoinTextList);
  b.Field("_skelAnimName", _skelAnimName);
}

void Slot80_JackpotUI::OnCreate() {
  JackpotHUD::OnCreate();
  _transformChanger = GetNode().Get<Slot80_TransformChanger>();
}

void Slot80_JackpotUI::ShowAmount(int counter, Coins amount, bool isFirst) {
  // `counter` must be an index of the list; an entry may be unset and is then skipped.
  if (const Ref<Slot80_JackpotTextCount>& text = _jackpotCoinTextList[counter]) {
    text->SetNumber(amount, !isFirst);
  }
}

// Only six to twelve bucks have an entry.
void Slot80_JackpotUI::PlayJackpot(int bucks) {
  constexpr int kMost = 12;
  constexpr int kLeast = 6;
  if (bucks < kLeast || bucks > kMost) return;
  // The tiers run from the largest jackpot down: 12 bucks give tier 0, 9 give tier 3 and 6 give
  // tier 6.
  SetJackpotState(kMost - bucks);
}

void Slot80_JackpotUI::StopJackpot() {
  // Slot80 calls this on every accepted spin, so the board is reset only if a tier is lit.
  if (highlightedTier() != kNoTier) SetJackpotState(kNoTier);
}

void Slot80_JackpotUI::SetJackpotState(int tier) {
  JackpotHUD::SetJackpotState(tier);
  for (int i = 0; i < std::ssize(_jackpotCoinTextList); ++i) {
    // The amount of the lit tier is hidden while the others stay, and clearing the tier brings it
    // back.
    if (_jackpotCoinTextList[i]) _jackpotCoinTextList[i]->GetNode().SetActive(i != tier);
  }
}

std::string Slot80_JackpotUI::HighlightAnimation(int tier) const {
  // A tier without a name in the list gives an empty string, so a short list is never read past
  // its end.
  return tier >= 0 && tier < std::ssize(_skelAnimName) ? _skelAnimName[tier] : std::string();
}

void Slot80_JackpotUI::OnFreespinActive(bool value) {
  // The board has its own changer and follows free spins just as Slot80_FreeLayoutModule does; it
  // repeats the step because it derives from JackpotHUD.
  if (!_transformChanger) return;
  if (value) {
    _transformChanger->ChangeTransformForce();
  } else {
    _transformChanger->RevertTransformForce();
  }
}

}  // namespace lumora
