#include "lobby/top_bar/lobby_level_up_ui.h"

#include "app/core/effects/collect_effector.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/framework/popups/popup_animator.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 1.5f;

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

Routine LobbyLevelUpUI::LevelUP(LevelInfo info) {
  MyFB::LogAppEvent("Level_achieve", 1, JsonObject{{"Level", info.Level}});
  _anim->PlayOpen();
  _txtLevel->SetText(std::to_string(info.Level));
  _reward->SetZero();
  _reward->SetNumber(info.reward, kCountSeconds);

  RequestPtr claim;
  if (info.inboxID > 0) {
    claim = co_await LMHTTP::Instance().ClaimInbox(info.inboxID);
    if (claim->IsError()) {
      co_await Lumora::Instance().Popup->OpenSystemAlert(claim->ErrorMessage(), "ok", "WARNING");
    }
  }
  co_await Seconds(_thresholdTime);

  if (claim && claim->IsSuccess()) {
    Lumora::Instance().Effector->AddReward(InboxReward::GetReward(claim),
                                           _reward->GetNode().WorldPosition());
  }
  _anim->PlayClose();
}

}  // namespace lumora
