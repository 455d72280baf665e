#pragma once

#include <map>
#include <string>

#include "account/common/feature_popup.h"
#include "features/minigames/lucky_ball/lucky_ball_model.h"

namespace lumora {

class CountdownLabel;
class LuckyBallEntryView;
class LuckyBallPrizeResultView;
class NumberCount;
class Text;

// The jackpot at the top of the lottery, which both views move and count.
class LuckyBallJackpotUI final : public Component {
 public:
  void Bind(Binder& b) override;

  void Show() { SetNodeActive(true); }
  void Hide() { SetNodeActive(false); }
  void ToLeft(bool animated) { MoveTo(LeftPos, animated ? kToLeftSeconds : 0); }
  void ToCenter(bool animated) { MoveTo(CenterPos, animated ? kToCenterSeconds : 0); }
  void SetTextZero();
  // Counts to `coins`, unless it is counting to them already.
  void SetText(Coins coins, float duration);
  void SetText(Coins coins);

  float LeftPos = -197;
  float CenterPos = 0;

 private:
  static constexpr float kToLeftSeconds = 0.5f;
  static constexpr float kToCenterSeconds = 1;

  void OnCreate() override;
  void MoveTo(float x, float seconds);

  Ref<NumberCount> _jackpotText;
  Ref<Text> _jackpotTextTM;
};

// The daily lottery: tickets of six numbers from 1 to 40 for gems, and the replay of the last draw
// that the player had tickets in.
class LuckyBallPopup final : public FeaturePopup {
 public:
  enum class PopupStatus { Normal = 0, Close = 1, Maintenance = 2 };
  enum class LuckyBallViewType { Entry = 1, Result = 2 };

  class ITabView {
   public:
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

   protected:
    ~ITabView() = default;
  };

  class ILuckyBallView {
   public:
    virtual void Init(LuckyBallPopup& parent) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;

   protected:
    ~ILuckyBallView() = default;
  };

  static constexpr int MAX_NUM_ENTRIES = 5;
  static constexpr int CONSUME_GEM = 1000;
  static constexpr int PROGRESSIVE_TIC = 9;

  void Bind(Binder& b) override;

  LuckyBallModel& model() { return _model; }
  LuckyBallJackpotUI& JackpotUI() const { return *_jackpotUI; }
  Ref<Button> CloseButton() const { return _closeButton; }

  // Shows the result of the last draw when there is one, or else the tickets.
  void UpdateView();
  void OpenEntryView() { UpdateView(); }
  // Keys are the ticket slots "1" to "5", values the numbers joined by ",".
  Task<void> EnterTickets(std::map<std::string, std::string> tickets);
  void UpdateProgressive();

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

 private:
  Task<bool> ReadQuery();
  Task<void> RequestSetStage(std::map<std::string, std::string> tickets);
  void SetRemainTimer(int seconds);
  void UpdateRemainTime(int seconds);
  void OnRemainTimeEnd();
  void RequestProgressive();
  Routine ProgressiveCoroutine();

  Ref<LuckyBallEntryView> _entryView;
  Ref<LuckyBallPrizeResultView> _resultView;
  Ref<LuckyBallJackpotUI> _jackpotUI;
  Ref<CountdownLabel> _timeText;
  Ref<Node> _timeObj;  // May be none.

  LuckyBallViewType _currentType{};
  int _ticCount = 0;
  LuckyBallModel _model;
};

}  // namespace lumora
