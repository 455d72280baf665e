#pragma once

#include <vector>

#include "features/minigames/lucky_ball/lucky_ball_popup.h"

namespace lumora {

class LuckyBallEntryView;
class Toggle;

// Chooses a ticket's numbers by hand. It edits a copy, which only Done with six numbers gives the
// row: any other way out leaves the row as it was.
class LuckyBallCustomPick final : public Component, public LuckyBallPopup::ITabView {
 public:
  static constexpr int MAX_NUMBERS = 6;

  void Bind(Binder& b) override;

  void Init() override {}
  void Init(LuckyBallEntryView& parent, LuckyBallModel& model);
  void Show() override { SetNodeActive(true); }
  void Hide() override { SetNodeActive(false); }

  void SetData(int index, const std::vector<int>& numbers);
  void onChangedValue(int index);
  void ClearNumbers();
  void GenerateRandomNumbers();
  void CheckNumbers();
  const std::vector<int>& Numbers() const { return _numbers; }
  void PrintNumbers() const {}

 private:
  void OnCreate() override;
  void ShowNumbers();
  void SetToggles();
  void UpdateToggleObject(int index);
  void UpdateButtonDisplay();

  Ref<Button> _clearButton;
  Ref<Button> _instaPickButton;
  Ref<Button> _doneButton;
  Ref<Node> _doneImg;
  Ref<Node> _cancelImg;
  std::vector<Ref<Text>> _numberTextArr;
  std::vector<Ref<Toggle>> _toggleNumberArr;  // Number k + 1 at k.
  std::vector<Ref<Node>> _toggleOnObjArr;

  int _index = 0;
  std::vector<int> _numbers;
  std::vector<int> _backupNumbers;
  LuckyBallEntryView* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
  bool _isAllowToggleNumbers = true;
};

// The prize of each number of matches. Its first row is the jackpot.
class LuckyBallPaytable final : public Component, public LuckyBallPopup::ITabView {
 public:
  void Bind(Binder& b) override;

  void Init() override {}
  void Init(LuckyBallEntryView& parent, LuckyBallModel& model);
  void Show() override { SetNodeActive(true); }
  void Hide() override { SetNodeActive(false); }
  void UpdatePaytables();
  void UpdateProgressive(Coins prize, float duration);

 private:
  void OnActivate() override { UpdatePaytables(); }

  Ref<Button> _closeButton;
  std::vector<Ref<NumberCount>> _progressiveTexts;
  LuckyBallEntryView* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
};

}  // namespace lumora
