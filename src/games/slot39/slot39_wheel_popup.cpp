/*
 * Plays the prize wheel of a free-spin run, one run of the light for each multiplier in the spin's
 * extras. showWheel queues the prizes and opens a panel; a button, Space or the time-out leads to
 * spinStart, OnFrame steps the light to the chosen segment, and spinEnd opens the next panel,
 * until endWheel calls back. Won segments stay marked from wheel to wheel until BeginRun clears
 * them.
 */
#include "games/slot39/slot39_wheel_popup.h"

#include <numeric>
#include <string>

#include "framework/counting/animated_number_count.h"
#include "framework/text/string_util.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"
#include "slot/kit/wheels/prize_segments.h"

namespace lumora {
namespace {

constexpr float kPanelTimeOut = 30;
constexpr float kFirstStep = 0.05f;
constexpr int kLeastRunIn = 2;  // Slow steps before the stop.
constexpr int kMostRunIn = 5;
constexpr float kBeforeWinMark = 0.8f;
constexpr float kAfterWinMark = 0.5f;
constexpr float kBeforeNextPanel = 2;

constexpr int kGrandPrize = 250;
constexpr int kMajorPrize = 100;

// The same format as in Slot39::WritePrize, so a prize reads alike on the wheel and on the
// free-spin panel.
std::string Unit(int64_t coins) { return StringUtil::ToUnit(coins, 1000, 2, 0, 4); }

}  // namespace

LUMORA_COMPONENT(Slot39_WheelPopup);

// Picks which of type0 to type2 showBlock lights in a prize slot: 250 gives 0, 249 and 100 give 1,
// 99 gives 2.
int Slot39_WheelPopup::getType(int64_t value) {
  if (value >= kGrandPrize) return 0;
  return value >= kMajorPrize ? 1 : 2;
}

// A won segment is not drawn again in its run, so the sum of the multipliers bounds a run's total.
// 0 is in range and is not the same as no value.
std::optional<int64_t> Slot39_WheelPopup::PrizeMultiplier(int64_t value) {
  const int64_t whole = std::accumulate(kMultipliers.begin(), kMultipliers.end(), int64_t{0});
  if (value < 0 || value > whole) return std::nullopt;
  return value;
}

void Slot39_WheelPopup::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_WheelInfo", m_WheelInfo);
  b.Field("m_PopupObject", m_PopupObject);
  b.Field("winPopupItemObject", winPopupItemObject);
  b.Field("TotalCoinCountText", TotalCoinCountText);
  b.Field("m_Body", m_Body);
  b.Field("startWheelSFX", startWheelSFX);
  b.Field("stopWheelSFX", stopWheelSFX);
  b.Field("winWheelSFX", winWheelSFX);
}

void Slot39_WheelPopup::OnCreate() {
  m_selectArray.assign(kSegments, 0);
  if (m_Body) m_Body->SetActive(false);
  for (int panel = 0; panel < std::ssize(m_PopupObject); ++panel) {
    const Ref<Node> button = m_PopupObject[panel]->Find("SpinBtn");
    if (!button) continue;
    // Panels before kTotal lead to a spin and the rest close the wheel, the same split as in
    // ActOnPanel.
    if (panel < kTotal) {
      button->Get<Button>()->onClick.Subscribe(this, [this] { spinStart(); });
    } else {
      button->Get<Button>()->onClick.Subscribe(this, [this] { endWheel(); });
    }
  }
}

Ref<Node> Slot39_WheelPopup::SegmentPart(int segment, std::string_view name) const {
  return segment < std::ssize(m_WheelInfo) ? m_WheelInfo[segment]->Find(name) : Ref<Node>();
}

void Slot39_WheelPopup::SetPanelText(int panel, std::string_view name,
                                     const std::string& text) const {
  if (panel >= std::ssize(m_PopupObject)) return;
  if (const Ref<Node> node = m_PopupObject[panel]->Find(name)) node->Get<Text>()->SetText(text);
}

// ---- Opening

bool Slot39_WheelPopup::showWheel(int cnt, int type, const SpinResult& spinData, Coins totalBet,
                                  Callback<> onComplete) {
  m_EnableSpaceKey = false;
  m_totalbet = totalBet;
  m_fPopupAge = 0;
  m_popupType = kNoPanel;
  m_ScatterCnt = cnt;
  // Entry 0 of the extras is the run's total, and the prizes follow from entry 1. An out-of-range
  // total becomes -1, which sends TotalMultiplier to its own sum.
  m_totalMul = PrizeMultiplier(spinData.extras.Get(0)).value_or(-1);
  m_OnCompleteCallback = std::move(onComplete);
  // Comes before the resumed values are read: an intro starts a new run, and BeginRun drops a
  // resumed prize.
  if (type == kIntro) BeginRun(totalBet);
  if (m_resumedPrize) TakeResumedValues(spinData.extras);
  m_WheelSpinCnt = std::max(m_WheelSpinCnt, 1);  // A wheel first met in a run that goes on.
  m_ResultQueue.clear();
  // m_WheelSpinCnt is the entry of the next unplayed prize. If the first wheel played entries 1
  // and 2, it stands at 3, and a later wheel with four entries queues just the last.
  for (int i = m_WheelSpinCnt; i < spinData.extras.size(); ++i) {
    m_ResultQueue.push_back(spinData.extras[i]);
  }
  // No panel opens here, so endWheel will not run the callback; the caller must not wait for it
  // after false.
  if (m_ResultQueue.empty()) {
    LogWarning("A wheel of game 39 came with no prize to play; it is not shown");
    return false;
  }
  ShowPopup(type);
  if (m_Body) m_Body->SetActive(true);
  return true;
}

// Slot39 passes its line bet as totalBet, so the amounts are line bet times multiplier.
void Slot39_WheelPopup::BeginRun(Coins totalBet) {
  m_totalbet = totalBet;
  m_WheelSpinCnt = 1;
  m_resumedPrize.reset();
  m_selectedItemList.clear();
  initMulText();
}

void Slot39_WheelPopup::ResumeRun(Coins totalBet, int64_t prizeSoFar) {
  BeginRun(totalBet);
  // Set after BeginRun, which would clear it.
  m_resumedPrize = prizeSoFar;
}

// The run's values come in the order played, and the prize so far is what the played ones add up
// to: the shortest such head of the list was played before the game was entered again, and its
// prizes are won. Where no head adds up to it, every value is played.
void Slot39_WheelPopup::TakeResumedValues(const Extras& values) {
  const int64_t prize = *std::exchange(m_resumedPrize, std::nullopt);
  // With 80 won so far and prizes 30, 50, 50, the sum reaches 80 after two, so m_WheelSpinCnt
  // becomes 3 and the last 50 is still to play.
  int64_t sum = 0;
  int played = 0;
  while (sum < prize && played + 1 < values.size()) sum += values[++played];
  if (sum != prize) return;
  for (int i = 1; i <= played; ++i) {
    // getStopIndex reads m_stopValue, and each segment is marked before the next draw so that two
    // equal prizes do not share one.
    m_stopValue = values[i];
    const std::optional<int> segment = getStopIndex();
    if (!segment) {
      BeginRun(m_totalbet);
      return;
    }
    m_selectArray[*segment] = 1;
    if (const Ref<Node> win = SegmentPart(*segment, "Win")) win->SetActive(true);
    m_selectedItemList.push_back(
        {.type = getType(m_stopValue), .stopIndex = *segment, .stopValue = m_stopValue});
  }
  m_WheelSpinCnt = played + 1;
}

void Slot39_WheelPopup::initMulText() {
  for (int segment = 0; segment < kSegments; ++segment) {
    const std::string prize = Unit(static_cast<int64_t>(m_totalbet) * mulArray[segment]);
    for (const char* text : {"NormalText", "HitText"}) {
      if (const Ref<Node> node = SegmentPart(segment, text)) node->Get<Text>()->SetText(prize);
    }
    if (const Ref<Node> win = SegmentPart(segment, "Win")) win->SetActive(false);
    if (const Ref<Node> hit = SegmentPart(segment, "Hit")) hit->SetActive(segment == 0);
    m_selectArray[segment] = 0;
  }
}

// ---- The panels

void Slot39_WheelPopup::ShowPopup(int Type) {
  m_EnableSpaceKey = false;
  m_fPopupAge = 0;
  m_popupType = Type;
  for (const Ref<Node>& panel : m_PopupObject) panel->SetActive(false);
  // A Type without a panel ends here with the panels hidden and Space off, which is how spinStart
  // and endWheel clear the view.
  if (Type < 0 || Type >= std::ssize(m_PopupObject)) return;
  m_PopupObject[Type]->SetActive(true);
  const int queued = static_cast<int>(m_ResultQueue.size());
  switch (Type) {
    case kIntro:
      SetPanelText(Type, "Cnt", std::to_string(m_ScatterCnt));
      SetPanelText(Type, "Time",
                   m_ScatterCnt < 7   ? "One time"
                   : m_ScatterCnt < 9 ? "Two times!"
                                      : "Three times!");
      break;
    case kLaterIntro:
      SetPanelText(Type, "Cnt", std::to_string(queued));
      SetPanelText(Type, "FreeSpin", queued == 1 ? "FREESPIN" : "FREESPINS");
      SetPanelText(Type, "Spin", queued == 1 ? "spin" : "spins");
      break;
    case kNextSpin:
      SetPanelText(Type, "Cnt", std::to_string(queued));
      SetPanelText(Type, "Time", queued < 2 ? "spin" : "spins");
      showBlock();
      break;
    default:
      if (TotalCoinCountText) {
        TotalCoinCountText->SetNumber(static_cast<int64_t>(m_totalbet) * TotalMultiplier(), true);
      }
      break;
  }
  m_EnableSpaceKey = true;
}

// A run's prize that the server sent out of range is dropped for the prizes that this wheel won.
int64_t Slot39_WheelPopup::TotalMultiplier() const {
  if (m_totalMul >= 0) return m_totalMul;
  int64_t won = 0;
  for (const SelectedItem& item : m_selectedItemList) won += item.stopValue;
  return won;
}

// The prizes won so far, in the middle slots for a few and from the first for many.
void Slot39_WheelPopup::showBlock() {
  for (const Ref<Node>& slot : winPopupItemObject) slot->SetActive(false);
  const int won = static_cast<int>(m_selectedItemList.size());
  if (won == 0) return;
  // One prize goes to slot 2, two or three start at slot 1, four or more at slot 0. Prizes beyond
  // kPrizeSlots get no slot.
  const int first = won < 2 ? 2 : won < 4 ? 1 : 0;
  const int last = std::min(first + won - 1, kPrizeSlots - 1);
  for (int slot = first; slot <= last && slot < std::ssize(winPopupItemObject); ++slot) {
    const SelectedItem& item = m_selectedItemList[slot - first];
    const Ref<Node>& node = winPopupItemObject[slot];
    node->SetActive(true);
    for (int type = 0; type < 3; ++type) {
      if (const Ref<Node> mark = node->Find("type" + std::to_string(type))) {
        mark->SetActive(type == item.type);
      }
    }
    if (const Ref<Node> coins = node->Find("CoinText")) {
      coins->Get<Text>()->SetText(Unit(static_cast<int64_t>(m_totalbet) * item.stopValue));
    }
  }
}

void Slot39_WheelPopup::OnFrame() {
  m_fAge += Clock::Delta();
  m_fPopupAge += Clock::Delta();
  if (m_isSpin && m_fAge > m_fSpeed) onSpin();
  if (m_popupType == kNoPanel) return;
  // ShowPopup zeroes the age, so each panel has 30 s of its own before it acts as if Space were
  // pressed.
  if (m_fPopupAge > kPanelTimeOut || (m_EnableSpaceKey && Input::KeyWentDown(Key::Space))) {
    ActOnPanel();
  }
}

void Slot39_WheelPopup::ActOnPanel() {
  if (m_popupType >= kTotal) {
    endWheel();
  } else {
    spinStart();
  }
}

// ---- A spin

// A prize that no free segment holds breaks the server's rule: it is passed over, so that the
// light cannot run for ever, and the prizes still to play follow.
void Slot39_WheelPopup::spinStart() {
  // A second start would take another prize off the queue while the light still runs to the first.
  if (m_isSpin) return;
  ShowPopup(kNoPanel);
  std::optional<int> stop;
  while (!stop && !m_ResultQueue.empty()) {
    m_stopValue = m_ResultQueue.front();
    m_ResultQueue.pop_front();
    ++m_WheelSpinCnt;
    stop = getStopIndex();
    if (!stop) LogWarning("A wheel of game 39 was sent a prize that no free segment holds");
  }
  if (!stop) {
    ShowPopup(kTotal);
    return;
  }
  m_stopIndex = *stop;
  // The last spin left m_fSpeed at m_fMaxSpeed. Without this reset speedUp would return at once,
  // and onSpin would take the first step for the run-in.
  m_fSpeed = kFirstStep;
  m_hitIndex = 0;
  m_isSpin = true;
  const int runIn = Random::Range(kLeastRunIn, kMostRunIn + 1);
  // Adding kSegments keeps the remainder from going negative: with twelve segments, stop 1 and a
  // run-in of 3 give 10.
  m_preStopIndex = (m_stopIndex + kSegments - runIn) % kSegments;
  PlaySFX(startWheelSFX);
}

std::optional<int> Slot39_WheelPopup::getStopIndex() const {
  std::vector<bool> taken(kSegments);
  if (!m_selectedItemList.empty()) {
    for (int segment = 0; segment < kSegments; ++segment) taken[segment] = m_selectArray[segment];
  }
  return PrizeSegments({mulArray.begin(), mulArray.end()}).Draw(m_stopValue, taken);
}

void Slot39_WheelPopup::onSpin() {
  for (int segment = 0; segment < kSegments; ++segment) {
    if (m_selectArray[segment] != 0) continue;
    if (const Ref<Node> hit = SegmentPart(segment, "Hit")) hit->SetActive(false);
  }
  const int segment = m_hitIndex % kSegments;
  // On a won segment m_fAge is not reset, so the next frame steps on and the light passes over it
  // without the usual wait.
  if (m_selectArray[segment] == 0) {
    if (const Ref<Node> hit = SegmentPart(segment, "Hit")) hit->SetActive(true);
    m_fAge = 0;
  }
  ++m_hitIndex;
  speedUp();
  if (m_fSpeed != m_fMaxSpeed) return;
  StopSFX(startWheelSFX);
  PlaySFX(stopWheelSFX);
  if (segment != m_stopIndex) return;
  // The array and the list change together, since getStopIndex looks at the array only when the
  // list has entries.
  m_selectArray[segment] = 1;
  m_selectedItemList.push_back(
      {.type = getType(m_stopValue), .stopIndex = segment, .stopValue = m_stopValue});
  m_isSpin = false;
  StartRoutine(spinEnd());
}

// Fast for two turns, slower for the third, slower again, and slowest from a few segments before
// the stop.
void Slot39_WheelPopup::speedUp() {
  static constexpr int kFast = 24;
  static constexpr int kMiddle = 36;
  static constexpr int kSlow = 45;
  if (m_fSpeed == m_fMaxSpeed) return;
  if (m_hitIndex <= kFast) {
    m_fSpeed = 0.03f;
  } else if (m_hitIndex <= kMiddle) {
    m_fSpeed = 0.1f;
  } else if (m_hitIndex <= kSlow) {
    m_fSpeed = 0.2f;
  } else {
    // With twelve segments, stop 7 and a run-in of 3, m_preStopIndex is 4. The first count above
    // 45 that leaves 4 is 52, so segments 4, 5, 6 and 7 are then lit at the slowest pace, and
    // onSpin ends on 7.
    m_fSpeed = m_hitIndex % kSegments == m_preStopIndex ? m_fMaxSpeed : 0.4f;
  }
}

Routine Slot39_WheelPopup::spinEnd() {
  co_await Seconds(kBeforeWinMark);
  if (const Ref<Node> win = SegmentPart(m_stopIndex, "Win")) win->SetActive(true);
  PlaySFX(winWheelSFX);
  co_await Seconds(kAfterWinMark);
  co_await RealSeconds(kBeforeNextPanel);
  // spinStart already took this prize off the queue, so an empty queue means it was the last.
  ShowPopup(m_ResultQueue.empty() ? kTotal : kNextSpin);
}

void Slot39_WheelPopup::endWheel() {
  if (m_popupType == kNoPanel) return;
  ShowPopup(kNoPanel);
  if (m_Body) m_Body->SetActive(false);
  // The member is emptied before the call, so the callback runs once, and one stored during the
  // call is kept.
  if (m_OnCompleteCallback) std::exchange(m_OnCompleteCallback, {})();
}

}  // namespace lumora
