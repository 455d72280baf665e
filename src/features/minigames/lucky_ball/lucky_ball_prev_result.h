/*
 * Declares the past-draws tab and its rows; the tab reads the popup's shared model and passes each
 * row one draw.
 */
#pragma once

#include <string>
#include <vector>

#include "features/minigames/lucky_ball/lucky_ball_popup.h"

namespace lumora {

class IconAvatar;
class LuckyBallEntryView;
class ScrollView;

// One past draw: its date, its numbers, and its winner or the carry-over.
class LuckyBallResultItem final : public Component {
 public:
  void Bind(Binder& b) override;
  void Init(const LuckyBallModel::PrevRoundsInfo& draw);

 private:
  void OnActivate() override;
  // Copies what it shows out of the draw, so the row keeps no reference into the model's list.
  void UpdateUserDispay(const LuckyBallModel::PrevRoundsInfo& draw);

  Ref<Text> _daysText;
  Ref<Text> _yearText;
  std::vector<Ref<Text>> _numbers;
  Ref<Text> _nameText;
  Ref<Text> _prizeText;
  Ref<IconAvatar> _avatar;
  Ref<Node> _carryoverObj;
  Ref<Node> _userInfoObj;
  int _avatarID = 0;
  std::string _picture;
};

// The tab of past draws.
class LuckyBallPrevResult final : public Component, public LuckyBallPopup::ITabView {
 public:
  void Bind(Binder& b) override;

  // Does nothing; the tab is ready only after the Init below.
  void Init() override {}
  void Init(LuckyBallEntryView& parent, LuckyBallModel& model);
  void Show() override { SetNodeActive(true); }
  void Hide() override { SetNodeActive(false); }
  // Has to be called again after the model's draws change, as the rows do not follow it
  // themselves.
  void UpdateDisplay();

 private:
  void OnActivate() override;

  std::vector<Ref<LuckyBallResultItem>> _itemList;
  Ref<Button> _closeButton;
  Ref<ScrollView> _scrollRect;
  // Not owned, and null until Init.
  LuckyBallEntryView* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
};

}  // namespace lumora
