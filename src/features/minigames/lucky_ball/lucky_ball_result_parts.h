/*
 * Declares the parts that the result view is made of. Those built on the shared base get the view
 * and the model through Init and read the current draw anew through Draw() when they need it,
 * while the row items know neither and are filled by their tabs. Init has to come before
 * UpdateData, and UpdateData before the calls that animate, because those work on the values it
 * stored.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/minigames/lucky_ball/lucky_ball_model.h"
#include "platform/scene/component.h"

namespace lumora {

class IconAvatar;
class LuckyBallPrizeResultView;
class NumberCount;
class ScrollView;
class Slider;
class Text;

// What every part of the result view keeps.
class LuckyBallResultPart : public Component {
 public:
  // Both are kept as plain pointers without ownership, so the view and the model must outlive the
  // part.
  void Init(LuckyBallPrizeResultView& parent, LuckyBallModel& model) {
    _parent = &parent;
    _model = &model;
  }

 protected:
  // Returns null before Init and whenever the model holds no draw. The pointer leads into the
  // model's optional, so don't keep it: it dangles once the view's Close resets the draw.
  const LuckyBallModel::TommorowRoundInfo* Draw() const {
    return _model && _model->TommorowRoundInfos ? &*_model->TommorowRoundInfos : nullptr;
  }

  LuckyBallPrizeResultView* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
};

// The card with the draw's date, while the draw loads.
class LuckyBallPrizeResultLoading final : public LuckyBallResultPart {
 public:
  void Bind(Binder& b) override;
  void UpdateData();

 private:
  Ref<Text> _dateText;
};

// Shows the winning numbers as text, one slot for each number.
class LuckyBallPrizeResultWinNumbers final : public LuckyBallResultPart {
 public:
  void Bind(Binder& b) override;
  void UpdateData();

 private:
  std::vector<Ref<Text>> _winNumberTextArr;
};

class LuckyBallPrizeResultTotal final : public LuckyBallResultPart {
 public:
  void Bind(Binder& b) override;
  // Must run before ShowCoinAnimation, which counts up to the reward stored here.
  void UpdateData(Coins reward);
  void ShowCoinAnimation();

 private:
  Ref<NumberCount> _winText;
  Ref<Node> _winPopup;
  Ref<Node> _losePopup;
  Coins _targetPrize = 0;
};

// One of the player's tickets in the draw, which lights the numbers that it holds.
class LuckyBallPrizeResultTicketItem final : public Component {
 public:
  void Bind(Binder& b) override;

  bool IsEntry() const { return _isEntry; }
  // Null makes this an empty row. The ticket is copied, so the pointer need not outlive the call.
  void UpdateData(const LuckyBallModel::MyTicketInfo* ticket);
  void MatchMyNumber(int number);
  void OnAllEffectWithCoin(const std::vector<int>& numbers);
  void EndGame();
  void OnEffect(int index);
  void OffEffectAll();

 private:
  Ref<NumberCount> _prizeText;
  std::vector<Ref<Text>> _numberTextArr;
  std::vector<Ref<Node>> _effObjArr;
  Ref<Node> _entryObj;
  Ref<Node> _noEntryObj;
  // Set exactly when _isEntry is true; UpdateData changes both together, and EndGame relies on it.
  std::optional<LuckyBallModel::MyTicketInfo> _ticket;
  bool _isEntry = false;
};

class LuckyBallPrizeResultMyResultTab final : public LuckyBallResultPart {
 public:
  void Bind(Binder& b) override;
  void UpdateData();
  // Called for one drawn number at a time during the replay.
  void MatchMyNumber(int index, int number);
  void EndGame();

 private:
  std::vector<Ref<LuckyBallPrizeResultTicketItem>> _itemArr;
  // Own copy of the draw's tickets, in the order of the rows.
  std::vector<LuckyBallModel::MyTicketInfo> _ticketList;
};

class LuckyBallPrizeResultWinnerItem final : public Component {
 public:
  void Bind(Binder& b) override;
  // The rank starts at 1.
  void UpdateData(int rank, const LuckyBallModel::UserWinInfo& winner);

 private:
  void OnActivate() override;

  Ref<IconAvatar> _avatar;
  Ref<Node> _gold;
  Ref<Node> _silver;
  Ref<Node> _bronze;
  Ref<Text> _prizeText;
  Ref<Text> _nameText;
  Ref<Text> _rankText;
  int _avatarID = 0;
  std::string _picture;
};

// Lists the draw's winners from the first rank down, with as many rows as are bound.
class LuckyBallPrizeResultWinnerTab final : public LuckyBallResultPart {
 public:
  void Bind(Binder& b) override;
  void UpdateData();

 private:
  void OnActivate() override;

  std::vector<Ref<LuckyBallPrizeResultWinnerItem>> _itemArr;
  Ref<ScrollView> _scrollRect;
  Ref<Slider> _scrollbar;  // May be none.
};

}  // namespace lumora
