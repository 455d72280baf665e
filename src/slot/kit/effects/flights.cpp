#include "slot/kit/effects/flights.h"

#include <algorithm>
#include <memory>

#include "platform/tweens/tween.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {

Flights::Flights(Take take, Give give, Ref<Node> layer, FlightPlan plan)
    : m_take(std::move(take)),
      m_give(std::move(give)),
      m_layer(std::move(layer)),
      m_plan(std::move(plan)) {}

Flights::~Flights() { Clear(); }

void Flights::Add(const Ref<Symbol>& symbol) {
  if (!symbol) return;
  const Ref<Node> object = m_take();
  object->SetActive(false);
  m_waiting.push_back({.symbol = symbol, .id = symbol->ID(), .object = object});
}

void Flights::Add(Vec3 from) {
  const Ref<Node> object = m_take();
  object->SetActive(false);
  m_waiting.push_back({.from = from, .object = object});
}

std::optional<SymbolCoord> Flights::CellOf(const ReelController& reels,
                                           const Waiting& flight) const {
  if (!flight.symbol || flight.symbol->ID() != flight.id) return std::nullopt;
  for (const auto& [cell, symbol] : VisibleSymbols(reels)) {
    if (symbol == flight.symbol) return cell;
  }
  return std::nullopt;
}

Routine Flights::FlyAll(const ReelController& reels, Vec3 target,
                        std::function<void(const Landing&)> onLand) {
  std::vector<Landing> landings;
  std::vector<Tween> moves;
  for (Waiting& flight : std::exchange(m_waiting, {})) {
    std::optional<SymbolCoord> cell;
    if (flight.symbol) {
      cell = CellOf(reels, flight);
      if (!cell) {
        GiveBack(flight.object);
        continue;
      }
      flight.from = flight.symbol->GetNode().WorldPosition();
    }
    const Ref<Node> object = flight.object;
    m_flying.push_back(object);
    CompleteTweens(object);
    object->SetParent(m_layer);
    const float z = object->WorldPosition().z;
    object->SetWorldPosition({flight.from.x, flight.from.y, z});
    object->SetActive(true);

    const float movesAt = m_plan.delay + m_plan.stagger * static_cast<float>(landings.size());
    moves.push_back(MoveTo(object, {target.x, target.y, z}, m_plan.seconds, Space::World)
                        .Delay(movesAt)
                        .Ease(m_plan.ease));
    if (m_plan.decorate) m_plan.decorate(object, movesAt);
    landings.push_back({cell, object});
  }

  // They land in the order in which they set off.
  for (int i = 0; i < static_cast<int>(landings.size()); ++i) {
    co_await moves[i];
    if (onLand) onLand(landings[i]);
  }
  if (!landings.empty()) co_await Seconds(m_plan.stayAfterLanding);
  for (const Landing& landing : landings) {
    std::erase(m_flying, landing.object);
    GiveBack(landing.object);
  }
}

void Flights::Clear() {
  for (const Waiting& flight : std::exchange(m_waiting, {})) GiveBack(flight.object);
  for (const Ref<Node>& object : std::exchange(m_flying, {})) GiveBack(object);
}

void Flights::GiveBack(const Ref<Node>& object) {
  if (!object) return;
  KillTweens(object);
  object->SetActive(false);
  m_give(object);
}

}  // namespace lumora
