/*
 * Pairs the name of each server request with the script that serves it, as constants that hold no
 * state. `LMHTTP` inherits them, so its methods can write `Ask(INBOX, "query")` without a prefix.
 * One kind often serves several actions, and then the action and the fields tell a query from a
 * claim. The name is mostly the script's path without its ending, but not for `LOGIN`,
 * `DailyReward` and most of the slot kinds, so neither can be worked out from the other.
 */
#pragma once

#include "app/net/http/http_protocol.h"

namespace lumora {

// Every kind of request: the name that the server echoes, and its script below the web path. They
// are reached through `LMHTTP`, as in `LMHTTP::INBOX`.
struct RequestKinds {
  static constexpr HTTPProtocol HEARTBEAT{"heartbeat", "heartbeat.php"};
  static constexpr HTTPProtocol APP_VERSION{"login/version", "login/version.php"};
  // The name is just "login", though the script lies in the folder of that name.
  static constexpr HTTPProtocol LOGIN{"login", "login/login.php"};
  static constexpr HTTPProtocol CONNECT_FB{"login/connectfb", "login/connectfb.php"};
  // Linking and unlinking both use this kind; the field "kind" says "signin" or "signout".
  static constexpr HTTPProtocol CONNECT_SNS{"login/transition", "login/transition.php"};
  static constexpr HTTPProtocol ACTIVATE{"login/activate", "login/activate.php"};
  static constexpr HTTPProtocol REWARD_BONUS{"login/sharereward", "login/sharereward.php"};

  static constexpr HTTPProtocol USER_SETTING{"user/setting", "user/setting.php"};
  // The name keeps its capitals and has no folder, unlike its script.
  static constexpr HTTPProtocol DailyReward{"DailyReward", "user/dailyreward.php"};
  static constexpr HTTPProtocol INBOX{"user/inbox", "user/inbox.php"};
  static constexpr HTTPProtocol PROFILE{"user/profile", "user/profile.php"};
  static constexpr HTTPProtocol VIP_REWARD{"user/vipreward", "user/vipreward.php"};
  static constexpr HTTPProtocol FRIEND{"user/friend", "user/friend.php"};
  static constexpr HTTPProtocol SUGGEST{"user/friendsuggest", "user/friendsuggest.php"};
  // Serves friend requests from asking to refusing, seven actions in all. The word "request" is
  // also one of those actions.
  static constexpr HTTPProtocol REQUEST{"user/friendrequest", "user/friendrequest.php"};
  static constexpr HTTPProtocol GIFT{"user/friendgift", "user/friendgift.php"};
  static constexpr HTTPProtocol VIP_STATUS{"user/vipstatus", "user/vipstatus.php"};
  static constexpr HTTPProtocol DEVICE{"user/device", "user/device.php"};
  static constexpr HTTPProtocol RESERVATION{"user/reservation", "user/reservation.php"};

  static constexpr HTTPProtocol LOBBY_START{"lobby/start", "lobby/start.php"};
  static constexpr HTTPProtocol SLOTLIST{"lobby/slotlist", "lobby/slotlist.php"};
  // The script speaks of the VIP lobby where the code says high lobby.
  static constexpr HTTPProtocol HIGH_LOBBY{"lobby/viplobby", "lobby/viplobby.php"};
  static constexpr HTTPProtocol TOLOBBY{"lobby/tolobby", "lobby/tolobby.php"};

  static constexpr HTTPProtocol SHOPBONUS{"bonus/shopbonus", "bonus/shopbonus.php"};
  static constexpr HTTPProtocol DAILYBONUS{"bonus/dailybonus", "bonus/dailybonus.php"};
  static constexpr HTTPProtocol BONUS_INFO{"bonus/info", "bonus/info.php"};
  static constexpr HTTPProtocol WELCOME_GIFT{"bonus/welcomegift", "bonus/welcomegift.php"};
  static constexpr HTTPProtocol DAILYSPIN{"bonus/dailyspin", "bonus/dailyspin.php"};
  // Serves `QueryVIPWheel` and `ClaimVIPWheel`.
  static constexpr HTTPProtocol MEGA_WHEEL{"bonus/megawheel", "bonus/megawheel.php"};
  static constexpr HTTPProtocol CLAIM_GEM{"bonus/gem", "bonus/gem.php"};
  static constexpr HTTPProtocol LUCKY_MACHINE{"bonus/luckymachine", "bonus/luckymachine.php"};
  static constexpr HTTPProtocol LUCKY_BOX{"bonus/luckybox", "bonus/luckybox.php"};
  static constexpr HTTPProtocol LUCKY_BALL{"bonus/luckyball", "bonus/luckyball.php"};
  // Takes "info", "query" and "claim". Sharing stamps goes to `FEEDSHARE` instead.
  static constexpr HTTPProtocol STAMP_COLLECTION{"bonus/stampcollection",
                                                 "bonus/stampcollection.php"};

  static constexpr HTTPProtocol SHOP{"pay/coinshop", "pay/coinshop.php"};
  static constexpr HTTPProtocol FIRST_PURCHASE{"pay/firstpurchase", "pay/firstpurchase.php"};
  static constexpr HTTPProtocol STEP_UP{"pay/stepup", "pay/stepup.php"};
  static constexpr HTTPProtocol WIN_OFFER{"pay/winoffer", "pay/winoffer.php"};
  // Stands among the payments, but its script is in the user folder.
  static constexpr HTTPProtocol VAULT{"user/vault", "user/vault.php"};
  // The constant and the script are named differently. Both starting a web payment and asking
  // about one come here.
  static constexpr HTTPProtocol PAYMENT_WEBGL{"pay/facebook", "pay/facebook.php"};
  static constexpr HTTPProtocol PAYMENT_PLAYSTORE{"pay/playstore", "pay/playstore.php"};
  static constexpr HTTPProtocol PAYMENT_APPSTORE{"pay/appstore", "pay/appstore.php"};
  static constexpr HTTPProtocol PAYMENT_AMAZONSTORE{"pay/amazonstore", "pay/amazonstore.php"};
  static constexpr HTTPProtocol OFFER{"pay/offer", "pay/offer.php"};
  static constexpr HTTPProtocol PRODUCTS{"pay/product", "pay/product.php"};

  static constexpr HTTPProtocol BINGO{"event/bingo", "event/bingo.php"};
  static constexpr HTTPProtocol PUZZLE{"event/puzzle", "event/puzzle.php"};
  static constexpr HTTPProtocol HiEvent{"hi/eventappevent", "hi/eventappevent.php"};
  static constexpr HTTPProtocol NEEDHELP{"hi/reply", "hi/reply.php"};
  static constexpr HTTPProtocol NEEDHELP_QUESTION{"hi/ttlsend", "hi/ttlsend.php"};
  // `Logging` sends this one by web request.
  static constexpr HTTPProtocol ERROR_LOG{"user/error", "user/error.php"};
  // Used for single missions and for the pack alike.
  static constexpr HTTPProtocol MISSION{"mission/challenge", "mission/challenge.php"};
  static constexpr HTTPProtocol FEEDSHARE{"share/feed", "share/feed.php"};

  static constexpr HTTPProtocol LUCKYBONUS{"bonus/luckybonus", "bonus/luckybonus.php"};
  static constexpr HTTPProtocol LUCKYSPIN{"bonus/luckyspin", "bonus/luckyspin.php"};

  // From here to `LEAVE` the names are bare words without the folder, unlike those of the
  // broadcasts and of `ALL_IN`.
  static constexpr HTTPProtocol ENTER{"enter", "slot/enter.php"};
  static constexpr HTTPProtocol BET{"bet", "slot/bet.php"};
  static constexpr HTTPProtocol SPIN{"spin", "slot/spin.php"};
  // `SlotSpin` compares names to choose its fields: only this one gets a counter in "next". The
  // names of `NEXT`, `CHOICE` and `FREEGAME` must therefore stay different from each other and
  // from that of `SPIN`.
  static constexpr HTTPProtocol NEXT{"next", "slot/next.php"};
  static constexpr HTTPProtocol CHOICE{"choice", "slot/choice.php"};
  static constexpr HTTPProtocol GIVEUP{"giveup", "slot/giveup.php"};
  static constexpr HTTPProtocol LEAVE{"leave", "slot/leave.php"};
  static constexpr HTTPProtocol BROADCAST{"slot/broadcast", "slot/broadcast.php"};
  static constexpr HTTPProtocol HIGH_BROADCAST{"slot/highbroadcast", "slot/highbroadcast.php"};
  static constexpr HTTPProtocol ALL_IN{"slot/allin", "slot/allin.php"};
  // A bare name again. `SlotSpin` adds the inbox id for this kind alone.
  static constexpr HTTPProtocol FREEGAME{"freegame", "slot/freegame.php"};
};

}  // namespace lumora
