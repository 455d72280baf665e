/*
 * Sets up push messaging once the dependency check reports it available, then relays what arrives.
 * A token is stored on the current user and raised to listeners. The pairs of a message are joined
 * into one query, and the link made from it is raised only when a share or reward key was among
 * them.
 */
#include "app/net/mobile/firebase_manager.h"

#include <fmt/format.h>

#include "app/framework/settings/vesk_lib_info.h"
#include "app/net/user/user.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/services/try_start.h"

namespace lumora {

void FirebaseManager::Init() {
  const auto onChecked = [this](Push::Availability status) {
    if (status == Push::Availability::Available) return InitWithMessaging();
    LogError(fmt::format("Could not resolve all Firebase dependencies: {}", EnumName(status)));
  };
  TryStart([&] { Service<Push>().CheckAndFixDependencies({this, onChecked}); });
}

void FirebaseManager::InitWithMessaging() {
  Push& push = Service<Push>();
  // Dropping an earlier subscription first keeps one handler for each event when set-up runs
  // again.
  push.onMessage.Unsubscribe(this);
  push.onToken.Unsubscribe(this);
  push.onMessage.Subscribe(this, &FirebaseManager::OnMessageReceived);
  push.onToken.Subscribe(this, &FirebaseManager::OnTokenReceived);
  push.EnableTokenRegistration();
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
  User::Me().PushID = token;
  OnTokenReceiveEvent.Raise(token);
}

void FirebaseManager::OnMessageReceived(const PushData& data) {
  std::string query;
  bool holdsReward = false;
  for (const auto& [key, value] : data) {
    // The pairs a=1 and then shareID=7 give "a=1&shareID=7"; the first pair gets no separator.
    query += fmt::format("{}{}={}", query.empty() ? "" : "&", key, value);
    holdsReward |= key == "shareID" || key == "reward_key";
  }
  if (holdsReward) OnMsgReceiveEvent.Raise(VeskLibInfo::Instance()->Push_Scheme + query);
}

}  // namespace lumora
