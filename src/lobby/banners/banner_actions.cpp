/*
 * Maps the action name of a tapped banner to the shop, popup or lounge it opens. The name is
 * looked up in a fixed table, the matching entry's function runs, and then the tap is logged.
 */
#include "lobby/banners/banner_actions.h"

#include "app/core/lumora.h"
#include "app/core/model/shop_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "lobby/scene/lobby_scene.h"
#include "lobby/widgets/fb_app_event_button.h"

namespace lumora {
namespace {

struct BannerAction {
  std::string_view action;
  const char* eventParameter;
  // A plain function pointer, so the lambdas below cannot capture anything; what they need from
  // the scene must be reached through the banner's node.
  void (*open)(const Node& banner);
};

LMPopupManager& Popups() { return *Lumora::Instance().Popup; }

// Names are compared exactly, including case. "viplounge" needs a banner that sits below a
// LobbyScene. "bingo" and "puzzle" share the parameter "Event", so their logged taps look alike.
constexpr BannerAction kActions[] = {
    {"store", "Update", [](const Node&) { Lumora::GotoStore(); }},
    {"coinshop", "Sale", [](const Node&) { Popups().OpenShop(); }},
    {"bingo", "Event", [](const Node&) { Popups().OpenBingo(BingoViewType::Stage); }},
    {"puzzle", "Event", [](const Node&) { Popups().OpenPuzzle(); }},
    {"luckyball", "Lucky_Ball", [](const Node&) { Popups().OpenLuckyBall(); }},
    {"viplounge", "VIP_Lounge",
     [](const Node& banner) { banner.GetInParents<LobbyScene>()->ChangeLounge(true); }},
    {ShopModel::OFFER_FIRST, "Special_Offer", [](const Node&) { Popups().OpenFirstPurchase(); }},
    {"connectfb", "FB_Connect", [](const Node&) { Popups().OpenFBConnect(); }},
    {"challenge", "Challenge", [](const Node&) { Popups().OpenChallenge(); }},
    {"vault", "Vault", [](const Node&) { Popups().OpenVault(); }},
    {"newslot", "NewSlot", [](const Node&) { Popups().OpenReserveNewSlotPopup(); }},
};

}  // namespace

void RunBannerAction(std::string_view action, const Node& banner) {
  for (const BannerAction& known : kActions) {
    if (known.action != action) continue;
    known.open(banner);
    // A tap on "store" is sent as Click_Banner with Update set to 1.
    FBAppEventButton::SendAppEvent("Click_Banner", JsonObject{{known.eventParameter, 1}});
  }
}

}  // namespace lumora
