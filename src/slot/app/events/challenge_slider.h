#pragma once

#include <vector>

#include "platform/scene/node.h"

namespace lumora {

class Image;
class VeskSlider;

// The progress bar of a mission or a card pack, with a look of its own for when it is full.
class ChallengeSlider final : public Component {
 public:
  void Bind(Binder& b) override;

  float Value() const;
  // A duration of 0 sets it at once.
  void UpdateSlider(int current, int max, float duration);

 private:
  void OnCreate() override;

  Ref<VeskSlider> _slider;
  Ref<Image> _progresBG;
  Ref<Image> _completeBG;
  std::vector<Ref<Node>> _compltedObjects;
  std::vector<Ref<Node>> _progressObjects;
};

}  // namespace lumora
