#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/net/http/error_data.h"
#include "app/net/http/http_protocol.h"
#include "platform/scene/node.h"
#include "slot/app/scene/pre_define_spins.h"
#include "slot/engine/machine/slot_handler.h"

namespace lumora {

class BaseSlotModel;

// One request of the spin family.
struct SpinOrder {
  static constexpr int kUnused = -1;

  static SpinOrder Spin(const SpinRequest& request);
  static SpinOrder Freegame(const SpinRequest& request);
  static SpinOrder Next(const SpinRequest& request, const RunProgress& progress);
  static SpinOrder Choice(const SpinRequest& request, int choice);

  HTTPProtocol protocol;
  SpinRequest request;
  int choice = kUnused;
  RunProgress progress{kUnused, kUnused, kUnused};
};

// The spin prefetcher. It keeps at most one request in flight, hands out the results that the
// server has sent ahead before it asks for more, and plays a predefined spin when a paid one is
// late.
class SlotSpin final : public Component {
 public:
  // Gets a whole answer, or null and what went wrong.
  using OnSpinHandler = Callback<const Json&, const ErrorData&>;

  SlotSpin();
  ~SlotSpin() override;

  // Calls back once: within the call when a result is queued, and then too, with null, while an
  // earlier order still waits.
  void Prefetch(const SpinOrder& order, OnSpinHandler callback);
  // The order that waits is never answered. Its request goes on.
  void CancelDelivery();
  // Forgets the game. What is still to come for it reaches no other.
  void Clear();

  // Queues the results that came with an answer under "next".
  void AddNexts(const Json& data);

  bool IsRequestInFlight() const;
  // Empties the queue, and gives the uuid by which the server voids what it held; empty for
  // nothing.
  std::string GetUnusedUUID();
  // The same, once no request is in flight. That may be after `Clear`, and after this has gone.
  void TakeUnusedUUIDWhenIdle(Callback<const std::string&> callback);

  PreDefineSpins PreDefined;
  Ref<BaseSlotModel> Model;

 private:
  struct Inbox;

  void Send(const SpinOrder& order);
  void OnSpinFinished();
  Routine Deliver(SpinOrder order, OnSpinHandler callback);
  // None while something may still come.
  std::optional<Json> TakeResult(const SpinOrder& order, float elapsed);
  Json WithFreshTimeStamp(Json answer, bool isStampedHere);
  Json GetPreDefineSpin();
  void LogPredefineUsed() const;
  void ReturnSpin(const Json& result, const OnSpinHandler& callback);

  std::shared_ptr<Inbox> m_inbox;  // Shared with the request in flight.
  RoutineHandle m_delivery;
  bool _spinReqRunning = false;
  std::optional<SpinOrder> m_heldBack;  // The waiting order, while another's request is in flight.
  uint64_t m_lastTimeStamp = 0;         // Of the result handed out last.
  bool m_lastWasStampedHere = false;
};

}  // namespace lumora
