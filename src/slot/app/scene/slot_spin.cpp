/*
 * Turns spin orders into server requests and hands the results back in the order they came.
 * `Prefetch` sends an order if need be and starts `Deliver`, which polls until `TakeResult` finds
 * a queued result, a predefined spin or an error. One answer can bring further results, which wait
 * in the inbox and serve later orders without a new request. Request callbacks share ownership of
 * the inbox, and `Clear` replaces it, so a late answer cannot reach the next game. `Model` must be
 * set before an order is sent.
 */
#include "slot/app/scene/slot_spin.h"

#include <fmt/format.h>

#include <deque>

#include "app/core/requests/lm_http.h"
#include "app/core/requests/predefined_spin_state.h"
#include "framework/json/json_wrapper.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {
namespace {

constexpr const char* KEY_NEXT = "next";
constexpr const char* kGameServer = MyHTTP::GAMESERVER;
constexpr float kPollSeconds = 0.1f;

bool IsPaidSpin(const SpinOrder& order) { return order.protocol.Proto == LMHTTP::SPIN.Proto; }
bool IsNext(const SpinOrder& order) { return order.protocol.Proto == LMHTTP::NEXT.Proto; }

SlotSpinFields FieldsOf(const SpinOrder& order, const std::string& version) {
  return {.version = version,
          .kind = order.request.kind,
          .lineBet = order.request.lineBet,
          .lines = order.request.lines,
          .autoSpin = order.request.autoSpin,
          .choice = order.choice,
          .respin = order.progress.respin,
          .nRespinCnt = order.progress.nRespinCnt,
          .freeSpinCount = order.progress.freeSpinCount,
          .debug = order.request.developer.debug,
          .userDefinedArr = order.request.developer.userDefinedArr};
}

uint64_t TimeStampOf(const Json& answer) {
  return JsonWrapper::GetULong(answer[kGameServer], "ts");
}

// An object without "ret" counts as a result, and so does one whose "ret" is not 0. {"ret": 0} and
// a missing game server part do not.
bool HasResult(const Json& answer) {
  const Json& result = answer[kGameServer];
  return result.IsObject() && (!result.Has("ret") || JsonWrapper::GetInt(result, "ret") != 0);
}

}  // namespace

SpinOrder SpinOrder::Spin(const SpinRequest& request) { return {LMHTTP::SPIN, request}; }

SpinOrder SpinOrder::Freegame(const SpinRequest& request) { return {LMHTTP::FREEGAME, request}; }

SpinOrder SpinOrder::Next(const SpinRequest& request, const RunProgress& progress) {
  return {LMHTTP::NEXT, request, kUnused, progress};
}

SpinOrder SpinOrder::Choice(const SpinRequest& request, int choice) {
  return {LMHTTP::CHOICE, request, choice};
}

// What the server has sent for one game, and whether more is on its way.
struct SlotSpin::Inbox {
  struct Result {
    Json answer;
    // The time stamp was given here and is not the server's; `WithFreshTimeStamp` needs to know.
    bool isRenumbered = false;
  };

  // Results are stored before the request is ended, because ending it voids the queue for those
  // who wait. The other way round they would get no uuid and the result would stay behind.
  void Receive(const WaitForHTTPReq& request) {
    if (request.IsError()) {
      error.SetError(request.ErrorMessage(), request.ErrorCode());
    } else {
      Json answer = request.Data;
      // The queued answer goes out without its list of further results, which `AddNexts` queues
      // one by one.
      if (answer.Has(KEY_NEXT)) answer.Set(KEY_NEXT, nullptr);
      if (HasResult(answer)) results.push_back({answer});
      AddNexts(request.Data);
    }
    EndRequest();
  }

  void EndRequest() {
    isRequestInFlight = false;
    // The list is emptied before the calls, so a callback may register again. The first one gets
    // the uuid; the next finds the queue already voided and gets an empty string.
    for (const auto& callback : std::exchange(waitingToVoid, {})) callback(Void());
  }

  // The machine tells a new result by its time stamp, so each is given one of its own.
  void AddNexts(const Json& data) {
    // Counting starts one above the first entry's stamp, and an entry without a result still uses
    // up its number. With a first stamp of 100 and three entries, the second of them empty, the
    // queue gets 101 and 103.
    uint64_t timeStamp = TimeStampOf(data[KEY_NEXT][0]);
    for (Json answer : data[KEY_NEXT].Items()) {
      ++timeStamp;
      if (!HasResult(answer)) continue;
      answer.Edit(kGameServer).Set("ts", timeStamp);
      results.push_back({answer, /*isRenumbered=*/true});
    }
  }

  // Drops the whole queue but returns only the uuid of its oldest result, or an empty string if
  // there was none.
  std::string Void() {
    if (results.empty()) return {};
    return JsonWrapper::GetString(std::exchange(results, {}).front().answer[kGameServer], "uuid");
  }

  std::deque<Result> results;
  ErrorData error;  // Kept until it is handed out.
  bool isRequestInFlight = false;
  std::vector<Callback<const std::string&>> waitingToVoid;
};

SlotSpin::SlotSpin() : m_inbox(std::make_shared<Inbox>()) {}

SlotSpin::~SlotSpin() = default;

// With no request in flight, a "next" order is sent even if results are queued, while others are
// sent only when the queue is empty. With one in flight, the order is held back, since its answer
// may already serve it.
void SlotSpin::Prefetch(const SpinOrder& order, OnSpinHandler callback) {
  const bool isHeldBack = IsRequestInFlight();
  if (!isHeldBack && (IsNext(order) || m_inbox->results.empty())) Send(order);
  // One delivery runs at a time: a further order gets an empty answer at once, and the running
  // delivery goes on.
  if (_spinReqRunning) return ReturnSpin({}, callback);

  _spinReqRunning = true;
  if (isHeldBack) m_heldBack = order;
  // A delivery that ends at once may have been followed by the next already.
  const RoutineHandle delivery = StartRoutine(Deliver(order, std::move(callback)));
  if (delivery.IsRunning()) m_delivery = delivery;
}

void SlotSpin::Send(const SpinOrder& order) {
  const auto inbox = m_inbox;
  inbox->isRequestInFlight = true;
  // The callback keeps the inbox alive but compares it with the present one. After `Clear` they
  // differ, so an old game's answer cannot send an order held back for the new game.
  const auto onComplete = [inbox, self = Ref<SlotSpin>(this)](WaitForHTTPReq& request) {
    inbox->Receive(request);
    if (self && self->m_inbox == inbox) self->OnSpinFinished();
  };
  const RequestPtr request = LMHTTP::Instance().SlotSpin(
      order.protocol, FieldsOf(order, Model->version()), RequestCallback::Unowned(onComplete));
  // An abandoned request brings no answer, so it is ended here; otherwise the in-flight flag would
  // stay set and those waiting to void would never be called.
  request->onAbandoned.Subscribe(Callback<>::Unowned([inbox] { inbox->EndRequest(); }));
}

// The held back order goes out only if the finished request left neither a result nor an error.
// Otherwise the delivery takes what there is and discards the order.
void SlotSpin::OnSpinFinished() {
  if (m_heldBack && m_inbox->results.empty() && !m_inbox->error.HasError()) {
    Send(*std::exchange(m_heldBack, std::nullopt));
  }
}

// Looks for a result before the first wait, so a queued one is delivered without delay, then every
// 0.1 seconds. The order is taken by value because the routine outlives the caller's reference.
Routine SlotSpin::Deliver(SpinOrder order, OnSpinHandler callback) {
  const double start = Clock::Time();
  std::optional<Json> result;
  while (!(result = TakeResult(order, static_cast<float>(Clock::Time() - start)))) {
    co_await Seconds(kPollSeconds);
  }
  // Cleared before the callback, which may order the next spin right away; with the flag still
  // set, that order would get an empty answer.
  _spinReqRunning = false;
  m_heldBack.reset();
  ReturnSpin(*result, callback);
}

// No value means keep waiting, while an empty `Json` ends the delivery with the error kept in the
// inbox. Queued results come first, then the predefined spins.
std::optional<Json> SlotSpin::TakeResult(const SpinOrder& order, float elapsed) {
  if (!m_inbox->results.empty()) {
    const Inbox::Result result = std::move(m_inbox->results.front());
    m_inbox->results.pop_front();
    return WithFreshTimeStamp(result.answer, result.isRenumbered);
  }

  // Only a plain paid spin can be replaced by a predefined one; next, choice and free game orders
  // depend on the server.
  const bool hasFallback = IsPaidSpin(order) && PreDefined.HasNext();
  if (hasFallback && PreDefined.EnablePredefine(elapsed)) {
    const Json result = WithFreshTimeStamp(GetPreDefineSpin(), /*isStampedHere=*/true);
    LogPredefineUsed();
    return result;
  }

  if (m_inbox->error.HasError()) return Json();
  // Waiting makes sense while an answer or a predefined spin can still come. With neither, an
  // error is set so that the polling ends.
  if (IsRequestInFlight() || hasFallback) return std::nullopt;
  m_inbox->error.SetError("The game server gave no result.",
                          ServerError::NO_RESPONSE_FROM_GAME_SERVER);
  return Json();
}

// Two equal stamps that are both the server's stay equal: that is a repeated answer.
Json SlotSpin::WithFreshTimeStamp(Json answer, bool isStampedHere) {
  uint64_t timeStamp = TimeStampOf(answer);
  // If the last stamp was 103 and given here, a server answer with 103 becomes 104. Only equality
  // with the last stamp matters; a lower one passes unchanged.
  if (timeStamp == m_lastTimeStamp && (isStampedHere || m_lastWasStampedHere)) {
    answer.Edit(kGameServer).Set("ts", ++timeStamp);
    isStampedHere = true;
  }
  m_lastTimeStamp = timeStamp;
  m_lastWasStampedHere = isStampedHere;
  return answer;
}

// Builds an answer in the server's shape from the model's present gauge, bet and progs. Its stamp
// is in whole seconds, so two in a row may share one; `TakeResult` passes it as stamped here,
// which gets the second raised by one.
Json SlotSpin::GetPreDefineSpin() {
  const Coins lineBet = Model->lineBet.Get();
  const PreDefineSpins::Data spin = PreDefined.GetNext(lineBet);
  const int64_t now = Calendar::UnixSeconds();

  Json result = JsonObject{{"gauge", Model->gauge.Get()}};
  if (const Progs& progs = Model->progs.Get()) {
    result.Set("progn", progs.size()).Set("progs", progs.ToVector());
  }
  result.Set("kind", Model->kind()).Set("ts", now).Set("bet", lineBet).Set("earn", 0);
  // A plain spin that pays nothing, told as the server tells every spin.
  for (const char* counter : {"freegame", "freekind", "freespin", "freeindx", "respin", "totwin"})
    result.Set(counter, 0);
  result.Set("pays", JsonArray{});
  result.Set("symn", spin.symn()).Set("syms", spin.syms);
  if (spin.extran() > 0) result.Set("extran", spin.extran()).Set("extras", spin.extras);

  return JsonObject{{kGameServer, result},
                    {"ts", now},
                    {"uuid", fmt::format("predefine_{}", Service<PreDefineSpinState>().Used)}};
}

void SlotSpin::LogPredefineUsed() const {
  LMHTTP::Instance().Logging(
      fmt::format("[SlotSpin] LogPredefineUsed: Predefine used. {} remain: {}, client_ts: {}",
                  Service<PreDefineSpinState>().Used, PreDefined.Count(),
                  Calendar::UnixMilliseconds()),
      kNoErrorCode);
}

// The exchange hands the error out and clears it, so the next delivery does not report it again.
void SlotSpin::ReturnSpin(const Json& result, const OnSpinHandler& callback) {
  callback(result, std::exchange(m_inbox->error, {}));
}

// Leaves the inbox and a request in flight alone, so the answer can still be voided later.
void SlotSpin::CancelDelivery() {
  m_delivery.Stop();
  _spinReqRunning = false;
  m_heldBack.reset();
}

void SlotSpin::Clear() {
  CancelDelivery();
  // Replaced and not emptied: a request in flight still ends in the old inbox and calls those who
  // wait there for its uuid.
  m_inbox = std::make_shared<Inbox>();
  Model = nullptr;
  PreDefined.Clear();
}

void SlotSpin::AddNexts(const Json& data) { m_inbox->AddNexts(data); }

bool SlotSpin::IsRequestInFlight() const { return m_inbox->isRequestInFlight; }

std::string SlotSpin::GetUnusedUUID() { return m_inbox->Void(); }

void SlotSpin::TakeUnusedUUIDWhenIdle(Callback<const std::string&> callback) {
  if (!IsRequestInFlight()) return callback(GetUnusedUUID());
  m_inbox->waitingToVoid.push_back(std::move(callback));
}

}  // namespace lumora
