/*
 * Holds one mission and its view, and leaves the requests to the popup above it. The popup hands
 * missions in through `UpdateItem` and reads the stored one back when a button of the row is
 * pressed.
 */
#pragma once

#include <optional>

#include "app/core/model/challenge_model.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class ChallengePopup;
class ChallengeSlider;
class IconSlot;
class Text;

// One mission row of the challenge popup: ongoing, waiting for tomorrow's missions, or hidden.
class ChallengeItem final : public Component {
 public:
  void Bind(Binder& b) override;

  // Where the reward flies from.
  Vec3 ButtonPosition() const;
  const Ref<Button>& CollectButton() const { return _btnCollect; }

  void UpdateItem(std::optional<ChallengeModel::Challenge> mission);
  void UpdateRemainTime(int seconds);

  // Replaced by each `UpdateItem`. Empty when the row has no mission, so it must be checked before
  // it is read.
  std::optional<ChallengeModel::Challenge> Challenge;

 private:
  void OnCreate() override;
  void OnStart() override;

  void NextChallenge();
  void Ongoing();
  void OnRefresh();
  void OnCollect();
  void OnGonow();
  ChallengePopup& Parent();

  Ref<Node> _ongoingObject;
  Ref<Node> _nextObject;
  Ref<Node> _progressBG;
  Ref<Node> _completeBG;
  Ref<IconSlot> _iconSlot;
  Ref<Node> _iconSocial;
  Ref<Node> _iconAnySlot;
  Ref<Text> _message;
  Ref<Text> _sliderText;
  Ref<Text> _rewardGold;
  Ref<Text> _rewardPoint;
  Ref<Text> _remainTime;
  Ref<ChallengeSlider> _slider;
  Ref<Button> _btnRefresh;
  Ref<Button> _btnCollect;
  Ref<Button> _btnGonow;
  // Filled by `Parent` on first use; go through that method instead of reading the field.
  Ref<ChallengePopup> _parent;
};

}  // namespace lumora
