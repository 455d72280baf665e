#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace lumora {

// The code of a failure that has none to show.
inline constexpr int kNoErrorCode = -1;

// The message with a line that shows the code.
std::string WithErrorCode(std::string_view message, int code);

// The part of `GenericYieldInstruction` that does not depend on the kind of operation.
class AwaitableOperation : public std::enable_shared_from_this<AwaitableOperation> {
 public:
  AwaitableOperation() = default;
  virtual ~AwaitableOperation() = default;
  AwaitableOperation(const AwaitableOperation&) = delete;
  AwaitableOperation& operator=(const AwaitableOperation&) = delete;

  virtual bool keepWaiting() const { return !m_isDone; }
  bool IsDone() const { return m_isDone; }
  virtual bool IsError() const { return m_hasFailed; }
  bool IsSuccess() const { return IsDone() && !IsError(); }
  const std::string& ErrorMessage() const { return m_errorMessage; }
  int ErrorCode() const { return m_errorCode; }

  // 1 once done, whatever was set.
  virtual float Progress() const { return m_isDone ? 1 : _progress; }
  virtual void SetProgress(float progress) { _progress = progress; }

  // Ends the operation, then calls the completion callbacks and drops them.
  virtual void Done();
  // Any code but `kNoErrorCode` is appended to the message.
  virtual void Fail(std::string_view message, int code = kNoErrorCode);

 private:
  virtual void CallCompletionCallbacks() = 0;

  std::string m_errorMessage;
  int m_errorCode = 0;
  float _progress = 0;
  bool m_isDone = false;
  bool m_hasFailed = false;
};

// The base of every asynchronous step; T is the deriving class. An operation is shared by whoever
// runs it and whoever waits for it, and a failure is a value on it, never an exception:
//
//   const auto load = co_await ABManager::Instance().LoadAssetBundle("icons");
//   if (load->IsError()) Show(load->ErrorMessage());
template <class T>
class GenericYieldInstruction : public AwaitableOperation {
 public:
  using Completion = Callback<T&>;

  // Adds a callback. One added after the operation has ended is not called.
  void OnComplete(Completion callback) { _onCompleteEvent.Subscribe(std::move(callback)); }
  void DeleteCallback() { _onCompleteEvent.Clear(); }

 private:
  void CallCompletionCallbacks() final {
    std::exchange(_onCompleteEvent, Event<T&>()).Raise(static_cast<T&>(*this));
    DeleteCallback();
  }

  Event<T&> _onCompleteEvent;
};

}  // namespace lumora
