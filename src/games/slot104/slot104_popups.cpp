/*
 * Drives the popups of the free games, the respin run and the map. The announcement and total
 * popups play a sound and then hand the delay and the close callback to their base class. The map
 * popup keeps the station, gauge and mode it is opened with, and a routine started from its Init
 * reads them a frame later: it either sets gauge, marker and scroll at once, or runs the gauge up
 * and plays the win. The marker's height is worked out from the gauge's value, so the gauge has to
 * be set first.
 */
#include "games/slot104/slot104_popups.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/slider.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kScrollSeconds = 0.5f;
constexpr int kGaugeFrames = 100;  // The map's gauge runs up in as many frames.
constexpr float kBeforeTheWin = 0.5f;
constexpr float kCloseSeconds = 0.6f;
constexpr float kFull = 1000;
// Where the marker stands on the last oasis, against its place on the trail.
constexpr Vec3 kMarkerAtTheEnd{103, 166, 0};
constexpr float kMarkerRise = 46;  // Gauge units before an oasis over which the marker rises.
constexpr float kMarkerLow = 110;
constexpr float kMarkerHigh = 160;
constexpr float kMarkerOnTheTrail = 90;
constexpr float kMarkerBackDown = 76;

}  // namespace

LUMORA_COMPONENT(Slot104_FreeSpinPopup);
LUMORA_COMPONENT(Slot104_MorePopup);
LUMORA_COMPONENT(Slot104_RespinPopup);
LUMORA_COMPONENT(Slot104_TotalWinPopup);
LUMORA_COMPONENT(Slot104_MapPopup);

// ---- The free games, the spins added and the respin intro

void Slot104_FreeSpinPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("FreeSpinspinPopupSFX", FreeSpinspinPopupSFX);
  b.Handler("OnButtonStart", &Slot104_FreeSpinPopup::OnButtonStart);
}

void Slot104_FreeSpinPopup::Init(int /*spins*/, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  PlaySFX(FreeSpinspinPopupSFX);
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

void Slot104_MorePopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("FreeSpinspinPopupSFX", FreeSpinspinPopupSFX);
}

void Slot104_MorePopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  PlaySFX(FreeSpinspinPopupSFX);
  AnnouncementPopup::Init(/*isExtra=*/true, autoCloseDelay, std::move(onCloseCallback));
}

void Slot104_RespinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("RespinPopupSFX", RespinPopupSFX);
}

void Slot104_RespinPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  PlaySFX(RespinPopupSFX);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

// ---- The total

void Slot104_TotalWinPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Handler("OnButtonStart", &Slot104_TotalWinPopup::OnButtonStart);
}

void Slot104_TotalWinPopup::Init(Coins coin, Coins totalBet, float autoCloseDelay,
                                 CloseCallback onCloseCallback, bool /*unused*/) {
  PlaySFX(TotalPopupSFX);
  ResultPopup::Init(coin, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

// ---- The map

float Slot104_MapPopup::MapPosition(int step, int gauge) {
  const int s = std::clamp(step, 0, 4);
  const float previous = s == 0 ? 0 : gaugeMaskPosX[s - 1];
  // A gauge of 1000 covers the stretch from the previous station to this one. Step 2 at 500 gives
  // 290 + (530 - 290) * 0.5 = 410; step 0 starts from 0, so 500 gives 43.
  return previous + (gaugeMaskPosX[s] - previous) * static_cast<float>(gauge) * 0.001f;
}

float Slot104_MapPopup::MarkerY(float sliderValue, int step) {
  const int s = std::clamp(step, 0, 4);
  // Fractions are dropped, so the height changes in whole gauge units.
  const float v = static_cast<float>(static_cast<int>(sliderValue));
  const float p = gaugeMaskPosX[s];
  if (p - kMarkerRise < v && v <= p) {
    // Climbs from 110 to 160 over the last 46 units. At step 1 (p = 290) a value of 267 is
    // halfway: 23 / 46 * 50 + 110 = 135.
    return (v - (p - kMarkerRise)) / kMarkerRise * (kMarkerHigh - kMarkerLow) + kMarkerLow;
  }
  if (s >= 1) {
    const float q = gaugeMaskPosX[s - 1];
    if (q <= v && v < q + kMarkerRise) {
      // The same slope downwards, past the previous station. At step 1 (q = 86) a value of 109
      // gives 160 - 25 = 135.
      return kMarkerHigh - (v - q) / kMarkerRise * (kMarkerHigh - kMarkerLow);
    }
  }
  return kMarkerOnTheTrail;
}

int Slot104_MapPopup::StepAt(float x) {
  // The positions fall as the station rises. An x of -600 lies in [-720, -488) and gives 1;
  // exactly -488 matches no range and reaches the last return, which gives 0.
  if (x > IconPosX[0]) return 0;
  for (int i = 1; i <= 4; ++i) {
    if (IconPosX[i] <= x && x < IconPosX[i - 1]) return i;
  }
  // One past the last index. onLeftClick turns it into station 4, and onRightClick does nothing
  // with it.
  if (x < IconPosX[4]) return 5;
  return 0;
}

void Slot104_MapPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("content", content);
  b.Field("marker", marker);
  b.Field("gauge", gauge);
  b.Field("closeBtn", closeBtn);
  b.Field("Icons", Icons);
  b.Field("IntroSFX", IntroSFX);
  b.Field("ButtonClick", ButtonClick);
  b.Field("WinSFX", WinSFX);
  b.Handler("onLeftClick", &Slot104_MapPopup::onLeftClick);
  b.Handler("onRightClick", &Slot104_MapPopup::onRightClick);
  b.Handler("onCloseClick", &Slot104_MapPopup::onCloseClick);
}

void Slot104_MapPopup::Init(int step, int gauge, bool isRepin, float autoCloseDelay,
                            CloseCallback onCloseCallback) {
  if (closeBtn) closeBtn->SetActive(false);
  // Clamped because it serves as an index into the station tables.
  m_step = std::clamp(step, 0, 4);
  m_gauge = gauge;
  m_IsReSpinStart = isRepin;
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  StartRoutine(initPostion());
  PlaySFX(IntroSFX);
}

int Slot104_MapPopup::getCurrentStep() const { return StepAt(ContentX()); }
float Slot104_MapPopup::SliderValue() const { return gauge ? gauge->Value() : 0; }
Vec3 Slot104_MapPopup::MarkerPosition() const { return marker ? marker->LocalPosition() : Vec3{}; }
float Slot104_MapPopup::ContentX() const { return content ? content->LocalPosition().x : 0; }

Routine Slot104_MapPopup::initPostion() {
  co_await NextFrame();
  if (m_IsReSpinStart) {
    if (closeBtn) closeBtn->SetActive(false);
    // The given station is the one now being worked towards, so the finished one is the one before
    // it, and station 0 wraps to 4. Station 3 gives 2: the gauge starts at 290 and runs to 530.
    const int completed = m_step == 0 ? 4 : m_step - 1;
    if (gauge) gauge->SetValue(completed == 0 ? 0 : gaugeMaskPosX[completed - 1]);
    StartRoutine(updateGauge(kFull, completed));
    co_return;
  }
  if (closeBtn) closeBtn->SetActive(true);
  if (m_step < std::ssize(Icons) && Icons[m_step]) Icons[m_step]->Play("loop", /*loop=*/true);
  if (gauge) gauge->SetValue(MapPosition(m_step, m_gauge));
  setMarkerPosY(m_step);
  ScrollTo(m_step);
}

void Slot104_MapPopup::ScrollTo(int step) {
  if (!content) return;
  Vec3 at = content->LocalPosition();
  at.x = IconPosX[std::clamp(step, 0, 4)];
  at.z = 0;
  content->SetLocalPosition(at);
}

Routine Slot104_MapPopup::updateGauge(float gaugeValue, int step) {
  if (!gauge) co_return;
  const float target = MapPosition(step, static_cast<int>(gaugeValue));
  // A start at or above the target makes this zero or negative; the loop is then skipped and the
  // gauge goes straight to the target.
  const float increment = (target - gauge->Value()) / kGaugeFrames;
  ScrollTo(step);
  while (gauge->Value() < target && increment > 0) {
    gauge->SetValue(gauge->Value() + increment);
    // Held back at the target because setMarkerPosY adds a sideways shift at 1000. The call after
    // the loop then applies that shift a single time.
    if (gauge->Value() < target) setMarkerPosY(step);
    co_await NextFrame();
  }
  gauge->SetValue(target);
  setMarkerPosY(step);
  co_await Seconds(kBeforeTheWin);
  if (step < std::ssize(Icons) && Icons[step]) Icons[step]->Play("win");
  PlaySFX(WinSFX);
}

void Slot104_MapPopup::setMarkerPosY(int step) {
  if (!marker || !gauge) return;
  Vec3 at = marker->LocalPosition();
  at.y = MarkerY(gauge->Value(), step);
  at.z = 0;
  marker->SetLocalPosition(at);
  if (static_cast<int>(gauge->Value()) == static_cast<int>(kFull)) {
    // The x is added to the marker's present place, so another call at a full gauge would move it
    // 103 further.
    marker->SetLocalPosition({at.x + kMarkerAtTheEnd.x, kMarkerAtTheEnd.y, 0});
  }
}

void Slot104_MapPopup::onLeftClick() {
  PlaySFX(ButtonClick);
  if (!content) return;
  // Ends a running scroll first, so that the station is read from a resting place and not from one
  // in mid-scroll.
  CompleteTweens(content);
  const int k = getCurrentStep();
  if (k > 0) MoveXTo(content, IconPosX[k - 1], kScrollSeconds);
}

void Slot104_MapPopup::onRightClick() {
  PlaySFX(ButtonClick);
  if (!content) return;
  CompleteTweens(content);
  const int k = getCurrentStep();
  // Keeps k + 1 within the table, also for the 5 that StepAt can return.
  if (k <= 3) MoveXTo(content, IconPosX[k + 1], kScrollSeconds);
}

Routine Slot104_MapPopup::Outro() {
  PlaySFX(IntroSFX);
  if (m_Skeleton) m_Skeleton->Play("map_off");
  co_await Seconds(kCloseSeconds);
  if (marker && gauge && static_cast<int>(gauge->Value()) == static_cast<int>(kFull)) {
    const Vec3 at = marker->LocalPosition();
    // Undoes the shift of the full gauge: x goes back by 103, and 166 - 76 = 90 is the height on
    // the trail.
    marker->SetLocalPosition({at.x - kMarkerAtTheEnd.x, at.y - kMarkerBackDown, 0});
  }
}

}  // namespace lumora
