#include "lobby/top_bar/lobby_level_up_ui.h"

#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/framework/popups/popup_animator.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/http/wait_for_http_req.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 1.5f;

Wait UntilBackInLobby() {
  return Until([] { return VeskScene::IsLobby() && VeskScene::IsDoneLoadScene(); });
}

// The server may have booked a claim that a change of scene gave up, or never have heard of it.
// Rather than claim again, the coins are read from it once its call has ended.
Routine ReadBalanceAfter(RequestPtr claim) {
  co_await While([claim] { return claim->IsOnTheWire(); });
  co_await UntilBackInLobby();
  co_await UntilDoneOrAbandoned(LMHTTP::Instance().ToLobby());
}

}  // namespace

LUMORA_COMPONENT(LobbyLevelUpUI);

void LobbyLevelUpUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_reward", _reward);
  b.Field("_txtLevel", _txtLevel);
  b.Field("_thresholdTime", _thresholdTime);
}

void LobbyLevelUpUI::OnCreate() {
  _anim = GetNode().GetInChildren<PopupAnimator>(Inactive::Include);
}

void LobbyLevelUpUI::Init() {
  LobbyUIModule::Init();
  User::Me().OnUpdateLevel.Subscribe(this, &LobbyLevelUpUI::OnUpdateLevel);
}

void LobbyLevelUpUI::OnUpdateLevel(const LevelInfo& info) {
  // Run by the root, so that the reward still arrives when a game hides the top bar.
  if (info.isLevelUp) Lumora::Instance().StartRoutine(LevelUP(info));
}

// The panel goes with its scene, while this routine belongs to the root.
Routine LobbyLevelUpUI::LevelUP(LevelInfo info) {
  const Ref<LobbyLevelUpUI> self = this;
  MyFB::LogAppEvent("Level_achieve", 1, JsonObject{{"Level", info.Level}});
  _anim->PlayOpen();
  _txtLevel->SetText(std::to_string(info.Level));
  _reward->SetZero();
  _reward->SetNumber(info.reward, kCountSeconds);

  RequestPtr claim;
  if (info.inboxID > 0) {
    claim = LMHTTP::Instance().ClaimInbox(info.inboxID);
    co_await UntilDoneOrAbandoned(claim);
    if (claim->IsAbandoned()) {
      Lumora::Instance().StartRoutine(ReadBalanceAfter(claim));
      co_await UntilBackInLobby();
      if (self) _anim->PlayClose();
      co_return;
    }
    if (claim->IsError()) {
      co_await Lumora::Instance().Popup->OpenSystemAlert(claim->ErrorMessage(), "ok", "WARNING");
    }
  }
  if (!self) co_return;
  co_await Seconds(_thresholdTime);
  if (!self) co_return;

  if (claim && claim->IsSuccess()) {
    Lumora::Instance().Effector->AddReward(InboxReward::GetReward(claim),
                                           _reward->GetNode().WorldPosition());
  }
  _anim->PlayClose();
}

}  // namespace lumora
