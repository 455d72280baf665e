#pragma once

#include "app/net/user/user.h"

namespace lumora {

// The application's player, whose ids are the saved ones.
class LM2User final : public User {
 public:
  static constexpr const char* APP_RATE_US_LEVEL = "APP_RATE_US_LEVEL";

  // A fault before the root has made it `User::Me`.
  static LM2User& Me();

  std::string GuestID() const override;
  bool IsFBLogin() const override;
  bool IsSNSLogin() const override;
  // Takes the switches that the server keeps, and sets the volumes by them.
  void UpdateUserSetting(const Json& json) override;

  // The player is asked for a rating once at each of a few levels.
  bool IsRateUsLevel() const;
  bool IsCheckedRateUsLevel() const;
  void SetRateUSLevelData();
};

}  // namespace lumora
