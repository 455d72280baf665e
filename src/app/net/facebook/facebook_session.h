#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/net/facebook/fb_info.h"
#include "platform/routines/routine.h"
#include "platform/services/facebook.h"

// The steps that `MyFB` and `FacebookLogin` share. Each has its own names for the app events that
// tell of a call that could not be started; the functions that return a bool then return false.
namespace lumora::FacebookSession {

bool Guarded(std::string_view failureEvent, const std::function<void(Facebook&)>& call);

struct Start {
  FacebookSetup setup;
  std::string_view initFailureEvent;
  std::string_view appLinkFailureEvent;
  Callback<const std::string&> onAppLink;
  Callback<> onCompleted;  // Never called when Facebook fails to initialise.
};

// Initialises Facebook unless it is already, activates the app and asks for its links.
void Initialise(const Start& start);
// Calls `next` once `isCompleted` holds, or else after 15 seconds.
Routine AfterInitialisation(std::function<bool()> isCompleted, Callback<> next);

// Empty without a session.
std::string UserID();
bool LogIn(std::string_view failureEvent, const FacebookCallback& done);
// Stores the profile in the player. One that cannot be read is none, and logs the player out.
bool FetchProfile(std::string_view failureEvent, std::string_view logOutFailureEvent,
                  const Callback<const std::optional<FBInfo>&>& done);
void LogOut(std::string_view failureEvent);

}  // namespace lumora::FacebookSession
