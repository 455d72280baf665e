/*
 * Asks the game server for a link and hands it to Facebook. Both forms of `Share` go through
 * `StartShare`, which checks the player and starts `PostLink` on a scene singleton. `PostLink`
 * waits for the server, then opens the share or skips it, and calls back in either case.
 */
#include "app/core/sharing/share_feed.h"

#include "app/core/requests/lm_http.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/singletons/scene_object_singleton.h"

namespace lumora::ShareFeed {
namespace {

// Owns the shares that are under way.
class ShareObject final : public SceneObjectSingleton<ShareObject> {
  // The singleton base needs this to reach the private constructor.
  friend SceneObjectSingleton;
  ShareObject() = default;
};

bool CanShare() { return !User::Me().IsGuest() && MyFB::IsLogin(); }

Routine PostLink(RequestPtr linkRequest, std::string caption, Callback<bool> callback) {
  // The request may also end by being abandoned, so success and a link that is not empty are both
  // checked below.
  co_await UntilDoneOrAbandoned(linkRequest);
  const std::string link = JsonWrapper::GetString(linkRequest->Data, "link");
  if (linkRequest->IsSuccess() && !link.empty()) {
    // Drops the outcome of the share and passes on true.
    MyFB::ShareFeed(caption, link, Callback<bool>::Unowned([callback] { callback(true); }));
  } else {
    callback(true);
  }
}

template <class... Subject>
void StartShare(FeedType type, Callback<bool> callback, Subject... subject) {
  if (!CanShare()) return callback(true);
  const std::string feed = GetFeedType(type);
  // The name of the feed serves twice, as the server's key and as the caption of the post.
  ShareObject::Instance().StartRoutine(
      PostLink(LMHTTP::Instance().RequestFeedShare(feed, subject...), feed, std::move(callback)));
}

}  // namespace

std::string GetFeedType(FeedType type) {
  switch (type) {
    case FeedType::DailyBonus: return "dailybonus";
    case FeedType::LevelUp: return "levelup";
    case FeedType::LuckyBall: return "luckyball";
    case FeedType::VipWheel: return "vipwheel";
    case FeedType::StampSet: return "stampgroup";
    case FeedType::StampStage: return "stampstage";
    case FeedType::SlotMegaWin: return "megawin";
    case FeedType::SlotHugeWin: return "hugewin";
    case FeedType::SlotJackpot: return "jackpot";
    case FeedType::SlotFreeSpin: return "freespin";
    // `SlotBigWin` ends here, and so do `None` and values outside the enumeration.
    default: return "bigwin";
  }
}

void Share(FeedType type, Coins coins, Callback<bool> callback) {
  StartShare(type, std::move(callback), coins);
}

void Share(FeedType type, int stageId, int setId, Callback<bool> callback) {
  StartShare(type, std::move(callback), stageId, setId);
}

}  // namespace lumora::ShareFeed
