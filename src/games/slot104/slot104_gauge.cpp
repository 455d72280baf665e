// The gauge above the reels: the bet's progress towards the next oasis, the coins that fly into it,
// and its drain at the end of a respin run.

#include <algorithm>
#include <cmath>
#include <string>

#include "games/slot104/slot104.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/slider.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr float kGaugeEmpty = 64;
constexpr float kGaugeFull = 1000;
constexpr int kRiseSteps = 20;
constexpr int kDrainSteps = 100;
// Where the coins fly in the layer's space, and the scale between a reel's units and it.
constexpr Vec3 kCoinTarget{-444, 280, 0};
constexpr float kLayerUnits = 100;
constexpr float kBeforeTheFlight = 0.5f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kAfterTheFlight = 0.7f;
constexpr float kAfterTheGauge = 1;

Ref<Slider> SliderOf(const Ref<Node>& gauge) {
  return gauge ? gauge->Get<Slider>() : Ref<Slider>();
}

}  // namespace

std::array<Vec3, 10> Slot104::bezierCurve(Vec3 start, Vec3 control, Vec3 end) {
  std::array<Vec3, 10> points{};
  for (int i = 0; i < 10; ++i) {
    const float t = static_cast<float>(i) / 9.0f;
    points[i] = (1 - t) * (1 - t) * start + 2 * t * (1 - t) * control + t * t * end;
  }
  return points;
}

void Slot104::PlayTopIcon(int station, const char* suffix) {
  if (TopIcon) TopIcon->Play("gauge" + std::to_string(station) + suffix);
}

void Slot104::setTopGauge(int64_t gaugeValue, int64_t iconIdex) {
  StartRoutine(updateTopGauge(GaugeSliderValue(gaugeValue)));
  if (!model->isRespinStart) PlayTopIcon(static_cast<int>(iconIdex), "_stop");
}

// A target beyond the bar's range (a server gauge below 0 or above 1000) is taken as the end of the
// bar that it lies past: the bar could never reach it, and the animation would not end.
Routine Slot104::updateTopGauge(float gaugeValue) {
  const Ref<Slider> slider = SliderOf(topGauge);
  if (!slider) co_return;
  gaugeValue = std::clamp(gaugeValue, slider->Min(), slider->Max());
  const float step = std::abs(gaugeValue - slider->Value()) / kRiseSteps;
  if (gaugeValue > slider->Value()) {
    while (slider && slider->Value() < gaugeValue) {
      slider->SetValue(slider->Value() + step);
      co_await NextFrame();
    }
  } else {
    while (slider && slider->Value() > gaugeValue) {
      slider->SetValue(slider->Value() - step);
      co_await NextFrame();
    }
  }
  if (slider) slider->SetValue(gaugeValue);
}

Routine Slot104::reSetTopGauge() {
  const Ref<Slider> slider = SliderOf(topGauge);
  if (!slider) co_return;
  const float empty = std::clamp(kGaugeEmpty, slider->Min(), slider->Max());
  const float step = slider->Value() / kDrainSteps;
  while (slider && slider->Value() > empty && step > 0) {
    slider->SetValue(slider->Value() - step);
    co_await NextFrame();
  }
  if (slider) slider->SetValue(empty);
}

bool Slot104::isMoveCoin() const {
  if (!m_CurrentSpinResult) return false;
  for (const SharedList<int>& column : m_CurrentSpinResult->symbols) {
    if (column.Contains(COIN_SYMBOL_ID)) return true;
  }
  return false;
}

// Every coin shown flies along its curve into the gauge at once; the gauge then shows the result's
// progress, a stretch just filled (gauge 0) as full.
Routine Slot104::moveCoin() {
  CoinMoveObject.clear();
  if (CoinMoveLayer && m_CoinTemplate) {
    for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
      const Reel& shown = m_ReelController->GetReel(reel);
      for (int row = 0; row < shown.activeSymbolCount(); ++row) {
        const Symbol& symbol = shown.GetSymbol(row);
        if (symbol.ID() != COIN_SYMBOL_ID) continue;
        Node& coin = Instantiate(*m_CoinTemplate, CoinMoveLayer);
        const Vec3 from{shown.GetNode().LocalPosition().x * kLayerUnits,
                        symbol.GetNode().LocalPosition().y * kLayerUnits, 1};
        coin.SetLocalPosition(from);
        coin.SetLocalScale(Vec3{1, 1, 1});
        coin.SetActive(true);
        const Vec3 control{(from.x + kCoinTarget.x) * 0.5f, (kCoinTarget.y - from.y) * 0.5f, 0};
        CoinMoveObject.push_back({Ref<Node>(&coin), bezierCurve(from, control, kCoinTarget)});
      }
    }
  }
  co_await Seconds(kBeforeTheFlight);
  for (const moveCoinInfo& coin : CoinMoveObject) {
    MoveAlong(coin.go, {coin.movePoint.begin(), coin.movePoint.end()}, kFlightSeconds)
        .Ease(Ease::InSine);
  }
  PlaySound("CoinTopMoveSFX");
  co_await Seconds(kAfterTheFlight);
  removeCoinMoveLayer();
  if (TopCoin) TopCoin->Play("win");
  const SpinResult& result = *m_CurrentSpinResult;
  const int64_t gauge = result.extras.Get(1);
  setTopGauge(gauge == 0 ? static_cast<int64_t>(kGaugeFull) : gauge,
              StationIconOf(result.extras.Get(0)));
  co_await Seconds(kAfterTheGauge);
  if (TopCoin) TopCoin->Play("loop", /*loop=*/true);
}

void Slot104::removeCoinMoveLayer() {
  if (!CoinMoveLayer) return;
  const std::vector<Node*> children = CoinMoveLayer->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
  CoinMoveObject.clear();
}

}  // namespace lumora
