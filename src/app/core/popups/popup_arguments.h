#pragma once

#include <string>

#include "app/core/model/inbox_reward.h"
#include "app/core/model/win_type.h"
#include "app/net/store/product_info.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/geometry.h"
#include "platform/events/callback.h"

// What the openers of `LMPopupManager` hand to their popups, which live in higher layers.
namespace lumora {

class SlotInfo;

// A popup derives from this for the record that its opener passes. It gets the record right before
// it opens, ahead of `Ready`.
//
//   class FriendsPopup final : public CustomPopup, public TakesArguments<FriendsArguments> {
//     void SetArguments(const FriendsArguments& arguments) override;
template <class Arguments>
class TakesArguments {
 public:
  virtual void SetArguments(const Arguments& arguments) = 0;

 protected:
  ~TakesArguments() = default;
};

struct PurchaseAlertArguments {
  enum class Outcome { Success, Fail, Pending };

  Outcome outcome = Outcome::Fail;
  ProductInfo productInfo;  // These two only with `Success`.
  InboxReward reward;
};

enum class FriendsTab { Myfriends, SuggestFriends, Request, Gift };

struct FriendsArguments {
  FriendsTab defaultTab = FriendsTab::Myfriends;
};

struct ProfileArguments {
  std::string userID;  // Empty for the player's own profile.
};

struct ProfileModifyArguments {
  static constexpr int kNoAvatar = -1;

  std::string userName;  // Empty for none.
  int avatarID = kNoAvatar;
  Vec3 openPos{0, 0, 0};
};

struct SettingArguments {
  bool accountMode = false;  // Open on the account page.
};

// Told how many seconds a win counts up for when the count starts, and 0 when it is skipped.
using CountDurationCallback = Callback<float>;

struct SlotWinArguments {
  Coins winCoin = 0;
  Coins currentLinebet = 0;
  int lines = 0;
  WinType winType = WinType::NORMAL;
  CountDurationCallback durationTime;
};

struct SlotJackpotArguments {
  Coins winCoin = 0;
  Coins currentLinebet = 0;
  int lines = 0;
  CountDurationCallback durationTime;
};

struct SlotCoinArguments {
  Coins winCoin = 0;
  Coins lineBet = 0;
  bool useDefaultSound = true;
  SoundClip bgmAudio;  // Either clip may be missing.
  SoundClip winCountAudio;
  CountDurationCallback durationTime;
  float duration = 0;  // Seconds after which it closes itself.
};

// The next three are passed by one of two openers. The other passes nothing, or a server entry as
// the popup's `Info`.
struct SlotFreespinGiftArguments {
  int inboxID = 0;
  InboxReward reward;
};

struct SlotFreespinResultArguments {
  Coins winCoin = 0;
};

struct DailySpinArguments {
  InboxReward inboxReward;
};

// For the bonus hub and the gem exchange.
struct HubArguments {
  bool isBack = false;  // The player comes back from one of the hub's popups.
};

enum class BingoViewType { Stage, Game, MaximumPop, DrawsPop };

struct BingoArguments {
  BingoViewType type = BingoViewType::Stage;
};

struct HighBetArguments {
  Ref<SlotInfo> slotInfo;  // May be none.
};

}  // namespace lumora
