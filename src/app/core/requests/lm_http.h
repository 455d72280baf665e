#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/requests/request_kinds.h"
#include "app/core/requests/wait_for_login.h"
#include "app/net/http/my_http.h"
#include "app/net/social/sns_type.h"
#include "platform/base/coins.h"

namespace lumora {

struct SNSUser;

// What a request of the spin family says. A counter that does not apply is -1.
struct SlotSpinFields {
  std::string version;
  int kind = 0;
  Coins lineBet = 0;
  int lines = 0;
  bool autoSpin = false;
  int choice = -1;
  int respin = -1;
  int nRespinCnt = -1;
  int freeSpinCount = -1;
  Json debug;                       // A developer's cheat.
  std::vector<int> userDefinedArr;  // With it, a result composed by hand.
};

// The application's requests to the game server, one method each (docs/protocol.md). The model has
// applied an answer by the time a routine that waits goes on, but not yet in a callback.
//
//   const RequestPtr claim = co_await LMHTTP::Instance().ClaimInbox(inboxID);
//   if (claim->IsSuccess()) Show(claim->Data);
class LMHTTP final : public MyHTTP, public RequestKinds {
 public:
  using Text = std::string_view;
  using Texts = std::vector<std::string>;
  using LoginState = lumora::LoginState;
  using WaitForLogin = lumora::WaitForLogin;
  using LoginPtr = std::shared_ptr<WaitForLogin>;

  // A `setId` that means no single set of stamps.
  static constexpr int kWholeStage = -1;

  // A fault while there is no root.
  static LMHTTP& Instance() { return *TryInstance(); }
  static Ref<LMHTTP> TryInstance();

  void Init(std::string webPath, std::string appVersion, int storeId) override;

  // Its answer may announce maintenance, which freezes the application.
  void StartHeartBeat();
  void StopHeartBeat() { _heartBeatCoroutine.Stop(); }

  // Who the player is. While one of these three runs, each of them gives that one.
  LoginPtr Login(bool isGuest, WaitForLogin::Completion loginCallback = {},
                 Callback<WaitForLogin&> onStateChange = {});
  LoginPtr ConnectSNS(SNSType type);
  LoginPtr DisconnectSNS(SNSType type);
  // These end the one that runs.
  void LoginFail(Text reason, int errorCode);
  void LoginCancel(Text reason);

  // Slot games. All but `SlotEnter` also report the predefined spins played since the last report.
  RequestPtr SlotEnter(Text slotversion, int slotKind);
  RequestPtr SlotBet(Text slotversion, int kind, int lines, Coins bet, Text unuseduuid = {},
                     RequestCallback cb = {});
  // `protocol` is `SPIN`, `NEXT`, `CHOICE` or `FREEGAME`.
  RequestPtr SlotSpin(const HTTPProtocol& protocol, const SlotSpinFields& spin,
                      RequestCallback cb = {});
  RequestPtr SlotGiveup(Text slotversion, int kind, Coins lineBet, RequestCallback cb = {});
  RequestPtr SlotLeave(Text slotversion, int slotKind, int lines, Coins bet, Text unuseduuid);
  RequestPtr SlotAllin(Text slotversion, Coins lineBet, Text unuseduuid, RequestCallback cb = {});

  // Deep links and the lobby.
  RequestPtr LobbyStart();
  RequestPtr ToLobby();
  RequestPtr QueryActivate(Text vars, RequestCallback cb = {});
  RequestPtr QueryRewardBonus(Text vars, RequestCallback cb = {});
  RequestPtr QuerySlotList(Text category);
  RequestPtr QueryHighLobby();
  RequestPtr PreEnterHighSlot(int slotID);
  RequestPtr QueryBonus(RequestCallback cb = {});

  // The player, the settings and the inbox.
  RequestPtr QueryUserSetting();
  RequestPtr ModifyUserSetting();
  RequestPtr ModifyDeivce(Text token);
  RequestPtr QueryProfile(Text userid);
  RequestPtr ModifyProfile(int avatarID, Text name);
  RequestPtr ModifyProfile(Text name, Text email, Text picture);
  RequestPtr ModifyProfile(bool isPrivate);
  RequestPtr QueryVIP();
  RequestPtr ClaimVIPRewrds(int rewardID);
  RequestPtr QueryVault(RequestCallback cb = {});
  RequestPtr QueryReservation();
  RequestPtr ChangeReservation();
  RequestPtr QueryInbox();
  RequestPtr ClaimInbox(int inboxid, RequestCallback cb = {});
  RequestPtr ClaimAllInbox();

  // Friends and gifts.
  RequestPtr QueryFriend();
  RequestPtr DeleteFriend(const Texts& friendIDs, RequestCallback cb = {});
  RequestPtr DeleteFriend(const std::string& friendID, RequestCallback cb = {});
  RequestPtr QuerySuggest();
  RequestPtr RequestFriend(const Texts& friendIDs, RequestCallback cb = {});
  RequestPtr AcceptFriend(int requestID, RequestCallback cb = {});
  RequestPtr AcceptAllFriend(RequestCallback cb = {});
  RequestPtr RefuseFriend(int requestID);
  RequestPtr RefuseAllFriend();
  RequestPtr QueryRequest();
  RequestPtr CountRequest();
  RequestPtr QueryGift();
  RequestPtr CountGift();
  RequestPtr SendGift(Text friendID, RequestCallback cb = {});
  RequestPtr SendAllGift(RequestCallback cb = {});
  RequestPtr ClaimGift(Text giftID, RequestCallback cb = {});
  RequestPtr ClaimAllGift(RequestCallback cb = {});

  // The shop, payments and sharing.
  RequestPtr RequestProducts();
  RequestPtr QueryOffer(RequestCallback cb = {});
  RequestPtr RequestPayServer(Text receipt);
  RequestPtr RequestPayServer(Text productid, Text signedRequest);
  RequestPtr QueryPayWeb(Text requestID);
  RequestPtr RequestFeedShare(Text feedtype, Coins coins);
  RequestPtr RequestFeedShare(Text feedtype, int stageId, int setId);

  // Bonuses and wheels.
  RequestPtr ClaimShopBonus();
  RequestPtr QueryDailyBonus();
  RequestPtr ClaimDailyBonus();
  RequestPtr QueryDailySpin();
  RequestPtr ClaimDailySpin(int spinType);
  RequestPtr QueryVIPWheel();
  RequestPtr ClaimVIPWheel();
  RequestPtr QueryLuckyBonus();
  RequestPtr ClaimLuckyBonus(Text spinType);
  // The server has no welcome gift. Waiting for these is no wait.
  RequestPtr QueryWelcomeGift() { return nullptr; }
  RequestPtr ClaimWelcomeGift() { return nullptr; }

  // Gem games.
  RequestPtr QueryLuckyMachine();
  RequestPtr ClaimLuckyMachine(int type);
  RequestPtr QueryLuckyBox();
  RequestPtr ClaimLuckyBox(int type);
  RequestPtr QueryLuckySpin();
  RequestPtr ClaimLuckySpin(int spinType);
  RequestPtr QueryLuckyBall();
  RequestPtr RequestLuckyBallProgressive(RequestCallback cb = {});
  RequestPtr WinnerLuckyBall();

  // Events and missions.
  RequestPtr QueryBingo();
  RequestPtr ClaimBingo();
  RequestPtr QueryPuzzle();
  RequestPtr ClaimPuzzle();
  RequestPtr QueryChallenge();
  RequestPtr RefreshChallenge(int missionID);
  RequestPtr CollectChallenge(int missionID);
  RequestPtr CollectPack();
  RequestPtr InfoStampCollection();
  RequestPtr QueryStampCollection();
  RequestPtr ClaimStampCollection(int claimType, int stageId, int setId);

  // Win broadcasts.
  RequestPtr QueryBroadcastLike(Coins totbet);
  RequestPtr ClaimBroadcastLike(int winID, Coins totbet);
  RequestPtr QueryBroadcastCong(int winID, Coins totbet, RequestCallback cb = {});
  RequestPtr QueryHighBroadcast(RequestCallback cb = {});

  // Analytics, the help desk and error reports.
  RequestPtr SendHiEvent(Text eventName, const Json& data = {});
  RequestPtr QueryNeedHelp(int setview, RequestCallback cb = {});
  RequestPtr QueryNeedHelpQuestion(Text inquire);
  // Always by web request, so that a scene change does not cancel it.
  RequestPtr Logging(Text msg, int errorCode);

 private:
  static constexpr Text kNoAction{};
  // For a field that is only sometimes there.
  static Json When(bool condition, Json value) { return condition ? std::move(value) : Json(); }

  void OnCreate() override;
  std::string UserIDFor(std::string_view proto) const override;
  void CheckLatency(WaitForHTTPReq& request) override;

  // Fields that are null are left out.
  RequestPtr Compose(const HTTPProtocol& kind, const JsonObject& fields);
  RequestPtr Ask(const HTTPProtocol& kind, Text action, const JsonObject& fields = {},
                 const RequestCallback& cb = {});
  RequestPtr AskWithReport(const HTTPProtocol& kind, JsonObject fields,
                           const RequestCallback& cb = {});

  Routine HeartBeat();
  void OnResponseHeartBeat(WaitForHTTPReq& request);

  void LoginToServer();
  void OnLoginAnswer(WaitForHTTPReq& request);
  RequestPtr SendConnectSNS(Text kind, SNSType social, const SNSUser& user);
  void HandleSNSLogin(SNSType type, bool success);
  Routine HandleSNSLoginCallback(SNSUser user, SNSType type);
  Routine SignOut(SNSType type);
  void EndTransition(const WaitForHTTPReq& request, Json data);
  void DropLogin();

  RoutineHandle _heartBeatCoroutine;
  LoginPtr _loginOperation;
};

}  // namespace lumora
