// The requests of the lobby and of the features.

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/settings/project_info.h"
#include "app/net/user/user.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {
// Looked up on each call, so a request carries the player's id and settings as they stand when it
// is made.
const User& Me() { return User::Me(); }
}  // namespace

// ---- Deep links and the lobby

RequestPtr LMHTTP::LobbyStart() { return Ask(LOBBY_START, kNoAction); }
RequestPtr LMHTTP::ToLobby() { return Ask(TOLOBBY, kNoAction); }
RequestPtr LMHTTP::QueryActivate(Text vars, RequestCallback cb) {
  // `vars` goes in without the test for emptiness that the login request makes on its own `vars`.
  return Ask(ACTIVATE, kNoAction, {{"vars", vars}}, cb);
}
RequestPtr LMHTTP::QueryRewardBonus(Text vars, RequestCallback cb) {
  return Ask(REWARD_BONUS, kNoAction, {{"vars", vars}}, cb);
}
// The category itself takes the action's place, so an empty one is the same text as `kNoAction`.
RequestPtr LMHTTP::QuerySlotList(Text category) { return Ask(SLOTLIST, category); }
RequestPtr LMHTTP::QueryHighLobby() { return Ask(HIGH_LOBBY, "query"); }
RequestPtr LMHTTP::PreEnterHighSlot(int slotID) {
  return Ask(HIGH_LOBBY, "preenter", {{"preslotID", slotID}});
}
// The empty braces hold the place of the fields, so that the callback can follow them. The other
// methods with a callback and no fields do the same.
RequestPtr LMHTTP::QueryBonus(RequestCallback cb) { return Ask(BONUS_INFO, kNoAction, {}, cb); }

// ---- The player, the settings and the inbox

RequestPtr LMHTTP::QueryUserSetting() { return Ask(USER_SETTING, "query"); }
RequestPtr LMHTTP::ModifyUserSetting() {
  // There are no parameters: the caller changes the `User` first and then calls this. All five
  // switches go out together, so turning the music off sends "music" as false along with the other
  // four as they stand.
  return Ask(USER_SETTING, "modify",
             {{"soundFX", Me().EnableSFX},
              {"music", Me().EnableBGM},
              {"broadcast", Me().EnableBroadCast},
              {"push", Me().EnablePushNoti},
              {"stamp", Me().EnableStampNoti}});
}
RequestPtr LMHTTP::ModifyDeivce(Text token) {
  // The token comes from the caller and is not stored in the `User` here. Login sends
  // `User::PushID` under the same field name, so a caller that wants both to agree has to set that
  // as well.
  return Ask(DEVICE, "modify", {{"deviceID", Me().DeviceUID()}, {"fcmToken", token}});
}
// The id may be another player's, while the three forms of `ModifyProfile` send the player's own.
RequestPtr LMHTTP::QueryProfile(Text userid) { return Ask(PROFILE, "query", {{"userID", userid}}); }
RequestPtr LMHTTP::ModifyProfile(int avatarID, Text name) {
  // The three overloads share one script and one action, and differ only in which fields they
  // send. A field that is not listed is not in the request at all, so this form says nothing of
  // the email or the picture.
  return Ask(PROFILE, "modify", {{"userID", Me().UserID}, {"avatarID", avatarID}, {"name", name}});
}
RequestPtr LMHTTP::ModifyProfile(Text name, Text email, Text picture) {
  return Ask(PROFILE, "modify",
             {{"userID", Me().UserID}, {"name", name}, {"email", email}, {"picture", picture}});
}
RequestPtr LMHTTP::ModifyProfile(bool isPrivate) {
  // The argument should be a real bool. A string literal as the only argument would also compile,
  // since a pointer converts to true.
  return Ask(PROFILE, "modify", {{"userID", Me().UserID}, {"private", isPrivate}});
}
RequestPtr LMHTTP::QueryVIP() { return Ask(VIP_STATUS, "query"); }
RequestPtr LMHTTP::ClaimVIPRewrds(int rewardID) {
  // Unlike the other claims here, this one names the player in a field of its own beside the
  // reward.
  return Ask(VIP_REWARD, "claim", {{"userID", Me().UserID}, {"rewardID", rewardID}});
}
RequestPtr LMHTTP::QueryVault(RequestCallback cb) { return Ask(VAULT, "query", {}, cb); }
RequestPtr LMHTTP::QueryReservation() { return Ask(RESERVATION, "query"); }
RequestPtr LMHTTP::ChangeReservation() { return Ask(RESERVATION, "change"); }
RequestPtr LMHTTP::QueryInbox() { return Ask(INBOX, "query"); }
RequestPtr LMHTTP::ClaimInbox(int inboxid, RequestCallback cb) {
  // Names one message by its number. `ClaimAllInbox` uses another action, "claimAll", and sends no
  // id.
  return Ask(INBOX, "claim", {{"inboxID", inboxid}}, cb);
}
RequestPtr LMHTTP::ClaimAllInbox() { return Ask(INBOX, "claimAll"); }

// ---- Friends and gifts

RequestPtr LMHTTP::QueryFriend() { return Ask(FRIEND, "query"); }
RequestPtr LMHTTP::DeleteFriend(const Texts& friendIDs, RequestCallback cb) {
  return Ask(FRIEND, "delete", {{"friendIDs", friendIDs}}, cb);
}
RequestPtr LMHTTP::DeleteFriend(const std::string& friendID, RequestCallback cb) {
  // Wraps the one id in a list, so both overloads send "friendIDs" in the same shape: the id "42"
  // goes out as a list that holds just "42".
  return Ask(FRIEND, "delete", {{"friendIDs", Texts{friendID}}}, cb);
}
RequestPtr LMHTTP::QuerySuggest() { return Ask(SUGGEST, "query"); }
RequestPtr LMHTTP::RequestFriend(const Texts& friendIDs, RequestCallback cb) {
  // Here the field names the players to ask. Accepting and refusing name the request instead, by
  // its number in "requestID", so the two sorts of id must not be mixed.
  return Ask(REQUEST, "request", {{"friendIDs", friendIDs}}, cb);
}
RequestPtr LMHTTP::AcceptFriend(int requestID, RequestCallback cb) {
  return Ask(REQUEST, "accept", {{"requestID", requestID}}, cb);
}
RequestPtr LMHTTP::AcceptAllFriend(RequestCallback cb) { return Ask(REQUEST, "acceptAll", {}, cb); }
RequestPtr LMHTTP::RefuseFriend(int requestID) {
  return Ask(REQUEST, "refuse", {{"requestID", requestID}});
}
RequestPtr LMHTTP::RefuseAllFriend() { return Ask(REQUEST, "refuseAll"); }
RequestPtr LMHTTP::QueryRequest() { return Ask(REQUEST, "query"); }
RequestPtr LMHTTP::CountRequest() { return Ask(REQUEST, "count"); }
RequestPtr LMHTTP::QueryGift() { return Ask(GIFT, "query"); }
RequestPtr LMHTTP::CountGift() { return Ask(GIFT, "count"); }
RequestPtr LMHTTP::SendGift(Text friendID, RequestCallback cb) {
  // One id as plain text, not a list as in the friend requests. `SendAllGift` sends no ids.
  return Ask(GIFT, "send", {{"friendID", friendID}}, cb);
}
RequestPtr LMHTTP::SendAllGift(RequestCallback cb) { return Ask(GIFT, "sendAll", {}, cb); }
RequestPtr LMHTTP::ClaimGift(Text giftID, RequestCallback cb) {
  // Gift ids are text, whereas the ids of inbox messages and of friend requests are integers.
  return Ask(GIFT, "claim", {{"giftID", giftID}}, cb);
}
RequestPtr LMHTTP::ClaimAllGift(RequestCallback cb) { return Ask(GIFT, "claimAll", {}, cb); }

// ---- The shop, payments and sharing

RequestPtr LMHTTP::RequestProducts() { return Ask(PRODUCTS, kNoAction); }
RequestPtr LMHTTP::QueryOffer(RequestCallback cb) { return Ask(OFFER, kNoAction, {}, cb); }
RequestPtr LMHTTP::RequestPayServer(Text receipt) {
  // The number of arguments picks the payment script: a receipt alone goes to `PAYMENT_PLAYSTORE`,
  // and a product with a signed request goes to `PAYMENT_WEBGL`.
  return Ask(PAYMENT_PLAYSTORE, "request", {{"receipt", receipt}});
}
RequestPtr LMHTTP::RequestPayServer(Text productid, Text signedRequest) {
  return Ask(PAYMENT_WEBGL, "request",
             {{"productID", productid}, {"signedRequest", signedRequest}});
}
RequestPtr LMHTTP::QueryPayWeb(Text requestID) {
  // Asks the same script as the two-argument `RequestPayServer`, but with "query" and the id of
  // the payment request.
  return Ask(PAYMENT_WEBGL, "query", {{"requestID", requestID}});
}
RequestPtr LMHTTP::RequestFeedShare(Text feedtype, Coins coins) {
  // This overload shares a win and sends its amount. The one with three arguments shares stamps
  // and sends a stage and perhaps a set, under the same kind and action.
  return Ask(FEEDSHARE, "request", {{"type", feedtype}, {"winAmount", coins}});
}
RequestPtr LMHTTP::RequestFeedShare(Text feedtype, int stageId, int setId) {
  // A negative `setId` becomes null and is left out: `kWholeStage`, which is -1, sends only the
  // stage, while 0 is a real set and is sent as "stampGroup" 0.
  return Ask(
      FEEDSHARE, "request",
      {{"type", feedtype}, {"stampStage", stageId}, {"stampGroup", When(setId >= 0, setId)}});
}

// ---- Bonuses and wheels

RequestPtr LMHTTP::ClaimShopBonus() { return Ask(SHOPBONUS, "claim"); }
RequestPtr LMHTTP::QueryDailyBonus() { return Ask(DAILYBONUS, "query"); }
RequestPtr LMHTTP::ClaimDailyBonus() { return Ask(DAILYBONUS, "claim"); }
RequestPtr LMHTTP::QueryDailySpin() { return Ask(DAILYSPIN, "query"); }
RequestPtr LMHTTP::ClaimDailySpin(int spinType) {
  // The type is an integer here but text in `ClaimLuckyBonus`, although both travel as "spinType".
  return Ask(DAILYSPIN, "claim", {{"spinType", spinType}});
}
// The kind bears another name than the method: both VIP wheel requests go to `MEGA_WHEEL`.
RequestPtr LMHTTP::QueryVIPWheel() { return Ask(MEGA_WHEEL, "query"); }
RequestPtr LMHTTP::ClaimVIPWheel() { return Ask(MEGA_WHEEL, "claim"); }
RequestPtr LMHTTP::QueryLuckyBonus() { return Ask(LUCKYBONUS, "query"); }
RequestPtr LMHTTP::ClaimLuckyBonus(Text spinType) {
  return Ask(LUCKYBONUS, "claim", {{"spinType", spinType}});
}

// ---- Gem games

RequestPtr LMHTTP::QueryLuckyMachine() { return Ask(LUCKY_MACHINE, "query"); }
RequestPtr LMHTTP::ClaimLuckyMachine(int type) {
  // The parameter is called `type`, but the field is "spinType", as for the box and the spin.
  return Ask(LUCKY_MACHINE, "claim", {{"spinType", type}});
}
RequestPtr LMHTTP::QueryLuckyBox() { return Ask(LUCKY_BOX, "query"); }
RequestPtr LMHTTP::ClaimLuckyBox(int type) { return Ask(LUCKY_BOX, "claim", {{"spinType", type}}); }
RequestPtr LMHTTP::QueryLuckySpin() { return Ask(LUCKYSPIN, "query"); }
RequestPtr LMHTTP::ClaimLuckySpin(int spinType) {
  return Ask(LUCKYSPIN, "claim", {{"spinType", spinType}});
}
RequestPtr LMHTTP::QueryLuckyBall() { return Ask(LUCKY_BALL, "query"); }
RequestPtr LMHTTP::RequestLuckyBallProgressive(RequestCallback cb) {
  // A third action of the ball's script beside "query" and "winner", and the only one of them that
  // takes a callback.
  return Ask(LUCKY_BALL, "progressive", {}, cb);
}
RequestPtr LMHTTP::WinnerLuckyBall() { return Ask(LUCKY_BALL, "winner"); }

// ---- Events and missions

RequestPtr LMHTTP::QueryBingo() { return Ask(BINGO, "query"); }
RequestPtr LMHTTP::ClaimBingo() { return Ask(BINGO, "claim"); }
RequestPtr LMHTTP::QueryPuzzle() { return Ask(PUZZLE, "query"); }
RequestPtr LMHTTP::ClaimPuzzle() { return Ask(PUZZLE, "claim"); }
RequestPtr LMHTTP::QueryChallenge() { return Ask(MISSION, "query"); }
RequestPtr LMHTTP::RefreshChallenge(int missionID) {
  // The action is "change", not "refresh". The mission is named by the same field as when it is
  // collected.
  return Ask(MISSION, "change", {{"missionID", missionID}});
}
RequestPtr LMHTTP::CollectChallenge(int missionID) {
  return Ask(MISSION, "claim", {{"missionID", missionID}});
}
// Sends the same kind and action as `CollectChallenge`, but no "missionID". The missing field is
// all that tells the two requests apart, so an id must not be added here.
RequestPtr LMHTTP::CollectPack() { return Ask(MISSION, "claim"); }
RequestPtr LMHTTP::InfoStampCollection() { return Ask(STAMP_COLLECTION, "info"); }
RequestPtr LMHTTP::QueryStampCollection() { return Ask(STAMP_COLLECTION, "query"); }
RequestPtr LMHTTP::ClaimStampCollection(int claimType, int stageId, int setId) {
  // Only `kWholeStage` drops "group", so any other negative number would be sent, unlike in
  // `RequestFeedShare`. The field names differ too: "stage" and "group" here, "stampStage" and
  // "stampGroup" there.
  return Ask(
      STAMP_COLLECTION, "claim",
      {{"claimType", claimType}, {"stage", stageId}, {"group", When(setId != kWholeStage, setId)}});
}

// ---- Win broadcasts

RequestPtr LMHTTP::QueryBroadcastLike(Coins totbet) {
  return Ask(BROADCAST, "query", {{"totbet", totbet}});
}
RequestPtr LMHTTP::ClaimBroadcastLike(int winID, Coins totbet) {
  // The total bet goes along with the win's id, as it does in "congrats2" and, without an id, in
  // "query".
  return Ask(BROADCAST, "like", {{"winID", winID}, {"totbet", totbet}});
}
RequestPtr LMHTTP::QueryBroadcastCong(int winID, Coins totbet, RequestCallback cb) {
  return Ask(BROADCAST, "congrats2", {{"winID", winID}, {"totbet", totbet}}, cb);
}
RequestPtr LMHTTP::QueryHighBroadcast(RequestCallback cb) {
  // Has a kind of its own, so its "query" is not the one that `QueryBroadcastLike` sends, and it
  // carries no bet.
  return Ask(HIGH_BROADCAST, "query", {}, cb);
}

// ---- Analytics, the help desk and error reports

RequestPtr LMHTTP::SendHiEvent(Text eventName, const Json& data) {
  // The data travels as text, dumped to a string inside the request, not as a nested object. Null
  // data leaves the field out, though `Dump` still runs, because arguments are evaluated before
  // `When` is entered.
  return Ask(HiEvent, kNoAction,
             {{"event", eventName}, {"data", When(!data.IsNull(), data.Dump())}});
}
RequestPtr LMHTTP::QueryNeedHelp(int setview, RequestCallback cb) {
  return Ask(NEEDHELP, kNoAction, {{"setview", setview}}, cb);
}
RequestPtr LMHTTP::QueryNeedHelpQuestion(Text inquire) {
  // Two versions go out and must not be swapped: "bversion" is `AppVersion`, and "version" is the
  // one in the project's settings. The location is the current slot's id at the time of the call.
  return Ask(NEEDHELP_QUESTION, kNoAction,
             {{"location", Lumora::Instance().CurrentSlotID()},
              {"bversion", AppVersion},
              {"osversion", Service<Host>().OperatingSystem()},
              {"version", ProjectInfo::Instance()->appVersion},
              {"help_text", inquire}});
}
RequestPtr LMHTTP::Logging(Text msg, int errorCode) {
  // Does not go through `Ask` like the other methods here: `Compose` builds the request and
  // `SendWebRequest` sends it, which fixes the way it travels.
  return SendWebRequest(Compose(ERROR_LOG, {{"message", msg}, {"errorCode", errorCode}}));
}

}  // namespace lumora
