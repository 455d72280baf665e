// The machine's requests to the server.

#include <fmt/format.h>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/core/requests/predefined_spin_state.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/http/http_client_setting.h"
#include "platform/scene/service.h"
#include "slot/app/scene/slot_keyboard_control.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/app/scene/slot_spin.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"

namespace lumora {
namespace {

// The name of every routine that waits for an answer to the present game.
constexpr const char* kRequestRoutine = "Request";

// The figures come from the latest spin whichever request failed, so a failed bet change is logged
// with the data of the spin before it.
std::string DescribeFailure(const std::string& message) {
  const LMHTTP& server = LMHTTP::Instance();
  const HttpClientSetting& setting = HttpClientSetting::Current();
  const auto flag = HttpClientSetting::FlagText;
  const auto span = HttpClientSetting::TimeSpanText;
  return fmt::format(
      "{} Fail. message: {}, retryCount {}, elapsedTime: {}, uuid: {}"
      ", UseRetry: {}, RetryCount: {}, Keepalive: {}, MaxConnectionPerServer: {}"
      ", MaxConnectionIdleTime: {}, ConnectTimeout: {}, RequestTimeout: {}"
      ", TryToMinimizeTCPLatency: {}",
      server.LatestSpinProto, message, server.LatestSpinRetryCount, server.LatestSpinElapsedSec,
      server.LatestSpinUUID, flag(setting.UseRetry), setting.RetryCount, flag(setting.Keepalive),
      setting.MaxConnectionPerServer, span(setting.MaxConnectionIdleTime),
      span(setting.ConnectTimeout), span(setting.RequestTimeout),
      flag(setting.TryToMinimizeTCPLatency));
}

}  // namespace

// No request goes out: the answer was loaded with the game, and the callback runs within this
// call.
void SlotScene::RequestSlotEnter(int /*kind*/, AnswerCallback callback) {
  callback(_enterData[MyHTTP::GAMESERVER]);
}

void SlotScene::RequestSlotBet(int kind, int lines, Coins bet, AnswerCallback callback) {
  // The exchange empties the stored answer, so it serves one bet. The first call is answered at
  // once from it, the second goes to the server.
  if (const auto firstBet = std::exchange(_startBetJsonData, std::nullopt))
    return callback(*firstBet);
  StartRoutine(ChangeBet(kind, lines, bet, std::move(callback)), kRequestRoutine);
}

// Locks the spin controls, waits for the spin in flight, then sends the new bet together with the
// unplayed result it voids. The controls are released before the answer is judged, so that happens
// on an error too.
Routine SlotScene::ChangeBet(int kind, int lines, Coins bet, AnswerCallback callback) {
  const auto allowSpins = [this](bool allowed) {
    _keyboard->SetInteractable(allowed);
    _ui->SpinButtonInteractable(allowed);
  };

  allowSpins(false);
  co_await UntilNoSpinInFlight();
  // Taking the uuid also empties the queue of fetched results, which belong to the old bet. It has
  // to follow the wait, or a result arriving later would stay in the queue and be played at the
  // new bet.
  const RequestPtr request = co_await LMHTTP::Instance().SlotBet(_model->version(), kind, lines,
                                                                 bet, _slotSpin->GetUnusedUUID());
  allowSpins(true);

  if (request->IsError()) {
    RequestError(request->ErrorMessage(), request->ErrorCode());
  } else {
    callback(request->Data[MyHTTP::GAMESERVER]);
  }
}

// An answer that is still on its way was booked at the old bet, and has to be voided too.
Wait SlotScene::UntilNoSpinInFlight() const {
  return While([this] { return _slotSpin->IsRequestInFlight(); });
}

// The stop button stays off until a result has arrived; `RequestResult` turns it on again. The
// kind in the request decides between a free game and a paid spin, and an unknown kind counts as
// paid.
void SlotScene::RequestSlotSpin(const SpinRequest& request, AnswerCallback callback) {
  _ui->StopButtonInteractable(false);
  const Ref<SlotInfo> game = SlotInfo::GetSlotInfo(request.kind);
  RequestResult(game && game->IsFreegame ? SpinOrder::Freegame(request) : SpinOrder::Spin(request),
                std::move(callback));
}

void SlotScene::RequestSlotNext(const SpinRequest& request, const RunProgress& progress,
                                AnswerCallback callback) {
  RequestResult(SpinOrder::Next(request, progress), std::move(callback));
}

void SlotScene::RequestSlotChoice(int choice, const SpinRequest& request, AnswerCallback callback) {
  Lumora::Instance().Model->ApplyLevelInfo();
  RequestResult(SpinOrder::Choice(request, choice), std::move(callback));
}

void SlotScene::RequestSlotSelect(int /*select*/, const SpinRequest& /*request*/,
                                  AnswerCallback callback) {
  callback(Json());
}

// The common path of spin, next and choice: `SlotSpin` finds the result, and the handler passes
// its game server part to the machine. Once the game is left, the order is dropped and the
// callback never runs.
void SlotScene::RequestResult(const SpinOrder& order, AnswerCallback callback) {
  // A machine runs on for a moment after its game was left.
  if (!m_isPlaying) return;

  // The protocol's name is copied into the handler, because `order` is a reference to a temporary
  // of the caller and is gone when a later answer comes.
  const auto onResult = [this, proto = order.protocol.Proto, callback](const Json& data,
                                                                       const ErrorData& error) {
    // The flag is cleared ahead of the error check, so a failure does not keep the player locked
    // in the game. On an error the machine's callback is skipped, and `RequestError` leads out of
    // the game.
    m_waitingServerResponse = false;
    Lumora::Instance().Model->ProcessSpinResult(proto, data);
    if (error.HasError()) return RequestError(error.errorMessage, error.errorCode);
    _ui->StopButtonInteractable(true);
    callback(data[MyHTTP::GAMESERVER]);
  };
  // Set before `Prefetch`, which may call the handler at once when a result is already queued. Set
  // afterwards, the flag would stay true with nothing left to clear it.
  m_waitingServerResponse = true;
  _slotSpin->Prefetch(order, {this, onResult});
}

// Play is marked as over first, so an order the machine still makes is dropped by `RequestResult`.
// Cancelling the delivery keeps a late result from the machine, while the answer itself still
// reaches the inbox and can be voided.
void SlotScene::RequestSlotLeave() {
  if (!_model) return;
  m_isPlaying = false;
  _model->activateAutoSpin.Set(false);
  _slotSpin->CancelDelivery();

  // The request may have to wait until the game is gone, so it takes along all that it reports.
  const auto send = [version = _model->version(), kind = _model->kind(),
                     lines = _model->paylineCount, bet = _model->lineBet.Get(),
                     unreported = Service<PreDefineSpinState>(),
                     left = m_left.emplace()](const std::string& unusedUUID) {
    // Puts back the counts as they stood at the leave, since this may run only after another game
    // has changed them.
    Service<PreDefineSpinState>() = unreported;
    const RequestPtr request = LMHTTP::Instance().SlotLeave(version, kind, lines, bet, unusedUUID);
    // A scene change drops the requests in flight, and one that moves coins must not be lost.
    if (unusedUUID.empty() && unreported.Used == 0) return left.Set();
    // Completion and abandonment both set the signal, so whoever waits for the leave goes on even
    // if no answer comes.
    request->OnComplete(left);
    request->onAbandoned.Subscribe(left);
  };
  // Runs at once if no spin is in flight, otherwise when that request ends, with the uuid of what
  // it brought. The lambda holds copies and no `this`, so it does not need the scene any more.
  _slotSpin->TakeUnusedUUIDWhenIdle(Callback<const std::string&>::Unowned(send));
}

void SlotScene::RequestSlotGiveUp(int /*kind*/, Coins /*lineBet*/, AnswerCallback callback) {
  // The machine is looked up when the player answers, as the game may have gone while the question
  // was open.
  const auto onYes = [this, callback] {
    if (m_machine) StartRoutine(GiveUp(callback), kRequestRoutine);
  };
  Lumora::Instance().Popup->OpenSystemConfirm(
      "Would you give up your spins\nand go back to the lobby?", "YES", "NO",
      "Free Game in Progress", {this, onYes});
}

// Both branches reach the callback, which gets the whole answer here and not just its game server
// part.
Routine SlotScene::GiveUp(AnswerCallback callback) {
  const RequestPtr request = co_await LMHTTP::Instance().SlotGiveup(
      _model->version(), _model->kind(), _model->lineBet.Get());
  if (request->IsError()) {
    RequestError(request->ErrorMessage(), request->ErrorCode());
  } else {
    // Ahead of the callback, which ends the game.
    RequestSlotLeave();
  }
  callback(request->Data);
}

void SlotScene::MoreCoin() {
  if (!IsGiftedGame()) StartRoutine(RequestAllin(), kRequestRoutine);
}

// Waits and voids as a bet change does, so no result fetched earlier is left to play. On success
// it shows the popups that the server has queued.
Routine SlotScene::RequestAllin() {
  MyFB::LogAppEvent("All_in", 1);
  co_await UntilNoSpinInFlight();
  const RequestPtr request = co_await LMHTTP::Instance().SlotAllin(
      _model->version(), _model->lineBet.Get(), _slotSpin->GetUnusedUUID());
  if (request->IsError()) {
    RequestError(request->ErrorMessage(), request->ErrorCode());
  } else {
    InterruptForServerPopups();
  }
}

// Stops the routines that share the request name, then the delivery. The flag is reset by hand
// because the handler that normally clears it will not be called any more.
void SlotScene::CancelRequests() {
  StopRoutine(kRequestRoutine);
  _slotSpin->CancelDelivery();
  m_waitingServerResponse = false;
}

// Whoever calls this has failed and waits for nothing more, so an empty message ends the game too.
void SlotScene::RequestError(const std::string& message, int code) {
  LMHTTP::Instance().Logging(DescribeFailure(message), code);

  // Decided when the alert is closed: with a machine the exit is forced through it, and without
  // one, as when loading failed, the scene returns to the lobby itself.
  const auto leave = [this] { m_machine ? m_machine->Exit(/*forceExit=*/true) : ReturnToLobby(); };
  Lumora::Instance().Popup->OpenSystemAlert(
      PopupMessage::New(Constants::Popups::NETWORK_ERROR, code), {this, leave});
}

void SlotScene::OnSlotFailure(const std::string& message) { RequestError(message, kNoErrorCode); }

void SlotScene::CheckSpinLatency() {
  LMHTTP& server = LMHTTP::Instance();
  // A time equal to the threshold is not reported: with a threshold of 5, 5.0 seconds pass and 5.1
  // are logged.
  if (server.LatestSpinElapsedSec <= static_cast<float>(MyHTTP::WWW_SPIN_DELAY_THRESHOLD())) return;
  server.Logging(
      fmt::format("'{}' Delayed. elapsedTime: {}, retryCount: {}, timeout: {}, uuid: {} ",
                  server.LatestSpinProto, server.LatestSpinElapsedSec, server.LatestSpinRetryCount,
                  server.LatestSpinTimeout, server.LatestSpinUUID),
      kNoErrorCode);
}

}  // namespace lumora
