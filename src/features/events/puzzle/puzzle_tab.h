#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lumora {

class Animator;
class Image;
class Text;

// One stage above the puzzle's board: done, current or coming.
class PuzzleTabItem final : public Component {
 public:
  enum class ItemState { PREV = 1, NOW = 2, NEXT = 3 };

  void Bind(Binder& b) override;
  void SetState(ItemState state);
  void SetText(const std::string& text);

 private:
  void OnCreate() override;
  void OnActivate() override { SetState(_currentState); }

  std::vector<Ref<Text>> _texts;
  Ref<Animator> _anim;
  ItemState _currentState = ItemState::NEXT;
};

// The three stages, on a line that grows to the current one.
class PuzzleTab final : public Component {
 public:
  static constexpr int DEFAULT_LINE_SIZE = 80;

  void Bind(Binder& b) override;
  void UpdateState(int stage);
  void UpdateItemText(const std::string& first, const std::string& second,
                      const std::string& third);

 private:
  void UpdateLine();

  std::vector<Ref<PuzzleTabItem>> _items;
  Ref<Image> _line;
  int _currentState = 0;  // The stage.
};

}  // namespace lumora
