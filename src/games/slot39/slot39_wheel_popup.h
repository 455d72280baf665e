#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/callback.h"
#include "platform/routines/routine.h"
#include "platform/scene/node.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class AnimatedNumberCount;

// The wheel of twelve prizes, each a multiple of the line bet, that a free spin with six or more
// lanterns lights. A light runs round the segments, slowing down, and stops on one of the prize
// that the server names; a won segment stays won for the rest of the run, and later spins pass it
// by. Its panels come before the first spin, between spins and after the last, each with a button
// that Space also presses, and each pressed by itself after 30 s.
class Slot39_WheelPopup final : public Component {
 public:
  static constexpr int kSegments = 12;
  static constexpr int kPrizeSlots = 5;
  enum PanelType { kNoPanel = -1, kIntro = 0, kLaterIntro = 1, kNextSpin = 2, kTotal = 3 };

  struct SelectedItem {
    int type = 0;  // 0 for 250 or more, 1 from 100, 2 below.
    int stopIndex = 0;
    int64_t stopValue = 0;
  };
  static int getType(int64_t value);
  // The run's prize so far, in line bets, as the server sends it: none where it is below 0 or
  // above every segment's prize together, which a run that wins each segment once cannot exceed.
  static std::optional<int64_t> PrizeMultiplier(int64_t value);

  void Bind(Binder& b) override;

  // Opens the wheel on the values of `spinData` from those played in this run on: a first wheel
  // of a run (type 0) forgets the prizes won. False, and nothing shown, when the answer brings no
  // value to play.
  bool showWheel(int cnt, int type, const SpinResult& spinData, Coins totalBet,
                 Callback<> onComplete);
  // A run of free spins begins: its prizes start afresh, whether or not its first spin lights the
  // wheel, so that a run whose first wheel comes later does not carry the last run's prizes.
  void BeginRun(Coins totalBet);
  // A run that goes on after the game was entered again, with the prize that its wheels have won
  // so far in line bets: its next wheel takes the values that add up to that prize as played.
  void ResumeRun(Coins totalBet, int64_t prizeSoFar);
  // The buttons: the next spin, and the end.
  void spinStart();
  void endWheel();
  void ShowPopup(int Type);

  int popupType() const { return m_popupType; }
  bool isSpin() const { return m_isSpin; }
  const std::vector<SelectedItem>& selectedItems() const { return m_selectedItemList; }
  int wheelSpinCnt() const { return m_WheelSpinCnt; }
  bool IsWon(int segment) const { return m_selectArray.at(segment) != 0; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void onSpin();
  Routine spinEnd();
  void speedUp();
  std::optional<int> getStopIndex() const;
  void initMulText();
  void showBlock();
  int64_t TotalMultiplier() const;
  void TakeResumedValues(const Extras& values);
  void ActOnPanel();
  Ref<Node> SegmentPart(int segment, std::string_view name) const;
  void SetPanelText(int panel, std::string_view name, const std::string& text) const;

  std::vector<Ref<Node>> m_WheelInfo;
  std::vector<Ref<Node>> m_PopupObject;
  std::vector<Ref<Node>> winPopupItemObject;
  Ref<AnimatedNumberCount> TotalCoinCountText;
  Ref<Node> m_Body;  // What shows while the wheel is open.
  SFXAudioClipInfo startWheelSFX, stopWheelSFX, winWheelSFX;

  static constexpr std::array<int, kSegments> kMultipliers = {250, 10, 30, 100, 20, 15,
                                                              200, 10, 30, 60,  20, 15};
  std::vector<int> mulArray = {kMultipliers.begin(), kMultipliers.end()};
  std::vector<int> m_selectArray = std::vector<int>(kSegments);
  int m_hitIndex = 0;
  bool m_isSpin = false;
  float m_fAge = 0;
  float m_fSpeed = 0.8f;
  float m_fMaxSpeed = 0.8f;
  float m_fPopupAge = 0;
  int m_popupType = kNoPanel;
  int m_preStopIndex = 0;
  int64_t m_stopValue = 0;
  int m_stopIndex = 0;
  std::vector<SelectedItem> m_selectedItemList;
  std::deque<int64_t> m_ResultQueue;
  int m_ScatterCnt = 0;
  int64_t m_totalMul = 0;  // -1 where the server's was dropped.
  int m_WheelSpinCnt = 0;
  std::optional<int64_t> m_resumedPrize;  // Of a resumed run, until its first wheel.
  Callback<> m_OnCompleteCallback;
  Coins m_totalbet = 0;
  bool m_EnableSpaceKey = false;
};

}  // namespace lumora
