/*
 * Turns a stage number into what the tab shows: `UpdateState` tells the items whether they lie
 * before, at or after that stage, then `UpdateLine` slides the line towards the current one.
 */
#include "features/events/puzzle/puzzle_tab.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kLineSeconds = 1;

}  // namespace

LUMORA_COMPONENT(PuzzleTabItem);
LUMORA_COMPONENT(PuzzleTab);

void PuzzleTabItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_texts", _texts);
}

void PuzzleTabItem::OnCreate() { _anim = GetNode().Get<Animator>(); }

void PuzzleTabItem::SetState(ItemState state) {
  // Kept even without an animator, and sent again by `OnActivate` when the item is activated.
  _currentState = state;
  if (_anim) _anim->SetInteger("goState", static_cast<int>(state));
}

void PuzzleTabItem::SetText(const std::string& text) {
  for (const Ref<Text>& label : _texts) label->SetText(text);
}

void PuzzleTab::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_items", _items);
  b.Field("_line", _line);
}

void PuzzleTab::UpdateState(int stage) {
  using enum PuzzleTabItem::ItemState;
  _currentState = stage;
  int itemStage = 1;
  for (const Ref<PuzzleTabItem>& item : _items) {
    item->SetState(itemStage == stage ? NOW : itemStage < stage ? PREV : NEXT);
    ++itemStage;
  }
  UpdateLine();
}

void PuzzleTab::UpdateLine() {
  // Stage 1 gives 1 unit, or a width of 80, and stage 2 gives 3 units, or 240; stage 0 would give
  // -1 and is clamped to 0.
  const float units = std::clamp(2.0f * _currentState - 1, 0.0f, 2.0f * _items.size());
  Node& line = _line->GetNode();
  // An earlier resize must end first, or two tweens would set the same size.
  KillTweens(line);
  ResizeTo(line, {DEFAULT_LINE_SIZE * units, line.Size().y}, kLineSeconds);
}

void PuzzleTab::UpdateItemText(const std::string& first, const std::string& second,
                               const std::string& third) {
  _items.at(0)->SetText(first);
  _items.at(1)->SetText(second);
  _items.at(2)->SetText(third);
}

}  // namespace lumora
