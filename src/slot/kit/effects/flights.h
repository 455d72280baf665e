#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/routines/routine.h"
#include "platform/tweens/curve.h"
#include "platform/tweens/tween.h"
#include "slot/engine/reels/reel_controller.h"

// Objects from a pool that fly from symbols on the board to a display, land there and go back to
// their pool. What flies is the pool's object, never the reel's own symbol, and only from symbols
// that are still shown when the flights start.
//
//   m_moons.Add(symbol);                              // as the symbol lands
//   co_await m_moons.FlyAll(m_ReelController, m_JackpotMoon->WorldPosition(), onLand);
namespace lumora {

// How one object goes from where it stands to `to`, in the world, in `seconds`.
using FlightMove = std::function<Tween(const Ref<Node>& object, Vec3 to, float seconds)>;
// Along the arc that the object's `CurveMotion` draws afresh for each flight, as its `Play` flies;
// in a straight line for an object without one.
FlightMove AlongCurveMotion();
// In `jumps` hops of `height`.
FlightMove Jumping(float height, int jumps);

struct FlightPlan {
  float delay = 0;    // From the start to the move of the first flight.
  float stagger = 0;  // Between the starts of one flight and the next.
  float seconds = 0.5f;
  Curve ease = Ease::InSine;   // Of the whole way, on any path.
  FlightMove move;             // A straight line when empty.
  float stayAfterLanding = 0;  // Before the objects go back to the pool.
  Vec2 fromOffset{0, 0};       // Where on a symbol a flight sets off, in world units.
  // The game's own look on each flight, started with it (fades, growth, particles): the object,
  // and the time from the routine's start to its move.
  std::function<void(const Ref<Node>& object, float startsMovingAt)> decorate;
};

class Flights {
 public:
  using Take = std::function<Ref<Node>()>;
  using Give = std::function<void(const Ref<Node>&)>;

  // The objects fly under `layer`, in its plane.
  Flights(Take take, Give give, Ref<Node> layer, FlightPlan plan);
  template <class T>
  Flights(ObjectPool<T>& pool, Ref<Node> layer, FlightPlan plan)
      : Flights([&pool]() -> Ref<Node> { return pool.Get()->GetNode(); },
                [&pool](const Ref<Node>& node) { pool.Return(node->template Get<T>()); },
                std::move(layer), std::move(plan)) {}
  ~Flights();
  Flights(const Flights&) = delete;
  Flights& operator=(const Flights&) = delete;

  // A flight from where this symbol will stand; its object is taken at once, hidden, and given
  // back for the game to dress.
  Ref<Node> Add(const Ref<Symbol>& symbol);
  // A flight from a fixed place in the world; to a place of its own, or to the target of all.
  Ref<Node> Add(Vec3 from, std::optional<Vec3> to = std::nullopt);
  int Count() const { return static_cast<int>(m_waiting.size()); }

  struct Landing {
    std::optional<SymbolCoord> cell;  // Where it flew from, when it was a symbol.
    Ref<Node> object;
  };
  using OnLand = std::function<void(const Landing&)>;
  // Sets them all off to `target` (or their own) at once, and waits for the last; `onLand` runs
  // once for each, as it lands. A symbol that is no longer shown, or shows another id, has its
  // flight dropped. The routine may outlive the flights, and then ends at its next wait.
  Routine FlyAll(const Ref<ReelController>& reels, Vec3 target, OnLand onLand);
  // Puts every object back, landed or not. Destroying the flights does too, so they go before
  // their pool.
  void Clear();

 private:
  struct Waiting {
    Ref<Symbol> symbol;
    int id = 0;
    Vec3 from{};
    std::optional<Vec3> to;
    Ref<Node> object;
  };
  // The objects in the air, shared with the routine that lands them.
  struct Flying {
    Give give;
    std::vector<Landing> landings;
    bool over = false;

    void GiveBack();
  };
  static Routine Land(std::shared_ptr<Flying> flying, std::vector<Tween> moves, float stay,
                      OnLand onLand);
  std::optional<SymbolCoord> CellOf(const ReelController& reels, const Waiting& flight) const;

  Take m_take;
  Give m_give;
  Ref<Node> m_layer;
  FlightPlan m_plan;
  std::vector<Waiting> m_waiting;
  std::vector<std::shared_ptr<Flying>> m_flying;
};

}  // namespace lumora
