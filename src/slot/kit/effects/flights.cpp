/*
 * Moves pooled objects from symbols or fixed places to a target in batches. Add takes an object at
 * once and parks it hidden in m_waiting; FlyAll empties that list, places each object, starts its
 * tween and records the batch in m_flying; Land waits for the tweens and returns the objects. The
 * routine and m_flying share each batch, and its over flag makes sure that the objects are given
 * back once, either by Land or by Clear.
 */
#include "slot/kit/effects/flights.h"

#include <algorithm>

#include "framework/motion/curve_motion.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

// False for an object that is gone with its layer, which has nothing to give back.
bool Hide(const Ref<Node>& object) {
  if (!object) return false;
  // A tween left running would keep moving the object after the pool hands it out again.
  KillTweens(object);
  object->SetActive(false);
  return true;
}

}  // namespace

FlightMove AlongCurveMotion() {
  return [](const Ref<Node>& object, Vec3 to, float seconds) {
    const Ref<CurveMotion> curve = object->Get<CurveMotion>();
    if (!curve) return MoveTo(object, to, seconds, Space::World);
    const CurveMotion::Arc arc = curve->DrawArc(object->WorldPosition(), to);
    return TweenBetween<float>(object, 0, 1, seconds, [node = object, arc](float progress) {
      node->SetWorldPosition(arc.At(progress));
    });
  };
}

FlightMove Jumping(float height, int jumps) {
  return [height, jumps](const Ref<Node>& object, Vec3 to, float seconds) {
    return JumpTo(object, to, height, jumps, seconds, Space::World);
  };
}

Flights::Flights(Take take, Give give, Ref<Node> layer, FlightPlan plan)
    : m_take(std::move(take)),
      m_give(std::move(give)),
      m_layer(std::move(layer)),
      m_plan(std::move(plan)) {}

Flights::~Flights() { Clear(); }

Ref<Node> Flights::Add(const Ref<Symbol>& symbol) {
  if (!symbol) return nullptr;
  const Ref<Node> object = m_take();
  object->SetActive(false);
  m_waiting.push_back({.symbol = symbol, .id = symbol->ID(), .object = object});
  return object;
}

Ref<Node> Flights::Add(Vec3 from, std::optional<Vec3> to) {
  const Ref<Node> object = m_take();
  object->SetActive(false);
  m_waiting.push_back({.from = from, .to = to, .object = object});
  return object;
}

std::optional<SymbolCoord> Flights::CellOf(const ReelController& reels,
                                           const Waiting& flight) const {
  // The reel may have reused the symbol since Add; another id means it is no longer the one that
  // was meant.
  if (!flight.symbol || flight.symbol->ID() != flight.id) return std::nullopt;
  for (const auto& [cell, symbol] : VisibleSymbols(reels)) {
    if (symbol == flight.symbol) return cell;
  }
  return std::nullopt;
}

// A plain function, not a coroutine: every object is placed and its tween set up during the call,
// before the returned routine is awaited.
Routine Flights::FlyAll(const Ref<ReelController>& reels, Vec3 target, OnLand onLand) {
  std::erase_if(m_flying, [](const std::shared_ptr<Flying>& each) { return each->over; });
  const auto flying = std::make_shared<Flying>(Flying{.give = m_give});
  std::vector<Tween> moves;
  for (Waiting& flight : std::exchange(m_waiting, {})) {
    std::optional<SymbolCoord> cell;
    if (flight.symbol) {
      cell = reels ? CellOf(*reels, flight) : std::nullopt;
      if (!cell) {
        if (Hide(flight.object)) m_give(flight.object);
        continue;
      }
      flight.from = flight.symbol->GetNode().WorldPosition() + Vec3(m_plan.fromOffset, 0);
    }
    const Ref<Node> object = flight.object;
    CompleteTweens(object);
    object->SetParent(m_layer);
    // Read after reparenting: the flight keeps the depth the object has under the layer and takes
    // only x and y from its start and end.
    const float z = object->WorldPosition().z;
    object->SetWorldPosition({flight.from.x, flight.from.y, z});
    object->SetActive(true);

    // landings holds just the flights that set off, so a dropped one leaves no gap: with delay 0.2
    // and stagger 0.1, the third flight moves at 0.3 if the second was dropped.
    const float movesAt =
        m_plan.delay + m_plan.stagger * static_cast<float>(flying->landings.size());
    const Vec3 to = flight.to.value_or(target);
    const Vec3 end{to.x, to.y, z};
    Tween move = m_plan.move ? m_plan.move(object, end, m_plan.seconds)
                             : MoveTo(object, end, m_plan.seconds, Space::World);
    moves.push_back(move.Delay(movesAt).Ease(m_plan.ease));
    if (m_plan.decorate) m_plan.decorate(object, movesAt);
    flying->landings.push_back({cell, object});
  }
  m_flying.push_back(flying);
  return Land(flying, std::move(moves), m_plan.stayAfterLanding, std::move(onLand));
}

// Static and fed by value, so it can outlive the Flights object; it works on the shared batch
// alone.
Routine Flights::Land(std::shared_ptr<Flying> flying, std::vector<Tween> moves, float stay,
                      OnLand onLand) {
  // They land in the order in which they set off.
  for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
    co_await moves[i];
    // The objects have been put back by Clear, so the remaining landings are not reported.
    if (flying->over) co_return;
    if (onLand) onLand(flying->landings[i]);
  }
  if (moves.empty()) co_return;
  co_await Seconds(stay);
  flying->GiveBack();
}

void Flights::Flying::GiveBack() {
  if (std::exchange(over, true)) return;
  for (const Landing& landing : landings) {
    if (Hide(landing.object)) give(landing.object);
  }
}

void Flights::Clear() {
  for (const Waiting& flight : std::exchange(m_waiting, {})) {
    if (Hide(flight.object)) m_give(flight.object);
  }
  for (const std::shared_ptr<Flying>& flying : std::exchange(m_flying, {})) flying->GiveBack();
}

}  // namespace lumora
