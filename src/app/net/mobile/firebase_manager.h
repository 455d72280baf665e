#pragma once

#include <string>
#include <string_view>

#include "framework/singletons/scene_object_singleton.h"
#include "platform/services/push.h"

namespace lumora {

// Push notifications: passes on the device's token, and turns messages into links.
class FirebaseManager final : public SceneObjectSingleton<FirebaseManager> {
 public:
  enum class TaskStatus { Running, Completed, Cancelled, Failed };

  // Calling it again does not double the events.
  void Init();
  void InitWithMessaging();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const PushData& data);
  static bool LogTaskCompletion(TaskStatus status, std::string_view /*operation*/) {
    return status == TaskStatus::Completed;
  }

  // This build collects no analytics.
  void SetUserId(const auto&...) {}
  void SetCurrentScreen(const auto&...) {}
  void EventAppOpen(const auto&...) {}
  void EventLogin(const auto&...) {}
  void EventLevel(const auto&...) {}
  void CustomLogEvent(std::string_view /*name*/, const auto&... /*parameters*/) {}

  Event<const std::string&> OnTokenReceiveEvent;
  // With the link of a message that holds a share or a reward.
  Event<const std::string&> OnMsgReceiveEvent;
  bool isPauseStatus = true;

 private:
  friend SceneObjectSingleton;
  FirebaseManager() = default;
  void OnAppPause(bool paused) override { isPauseStatus = paused; }
};

}  // namespace lumora
