/*
 * Shows a vault in the lobby with its coins, its lock and the VIP grade that limits it. Init and
 * OnActivate both lead to Listen, which subscribes to VIP changes and follows the vault. Show
 * redraws everything, while a VIP change redraws only the part in ShowVIPLimit.
 */
#include "features/bonus/vault/lobby_vault_ui.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr char BOOL_MAXOUT_FIRST[] = "isMaxoutFirst";
constexpr float kNoticeFadeIn = 0.5f;
constexpr float kNoticeStay = 1;
constexpr float kNoticeFadeOut = 0.3f;

VIPGrade PlayerGrade() { return User::Me().VIPInfo.Get().grade; }

std::string VIPText() {
  const VIPGrade grade = PlayerGrade();
  // The enum name would run the two words together.
  return std::string(grade == VIPGrade::BLACKDIAMOND ? "BLACK DIAMOND" : EnumName(grade));
}

}  // namespace

LUMORA_COMPONENT(LobbyVaultUI);

void LobbyVaultUI::Bind(Binder& b) {
  VaultView::Bind(b);
  b.Field("_coinText", _coinText);
  b.Field("_vipObj", _vipObj);
  b.Field("_vipCard", _vipCard);
  b.Field("_lockNoticeObj", _lockNoticeObj);
  b.Field("_limitText", _limitText);
  b.Field("_lockText", _lockText);
  b.Handler("OnCompleteMaxoutFirst", &LobbyVaultUI::OnCompleteMaxoutFirst);
}

void LobbyVaultUI::OnCreate() {
  VaultView::OnCreate();
  if (_lockNoticeObj) _lockNoticeObj->SetNodeActive(false);
}

void LobbyVaultUI::Init() {
  VaultView::Init();
  if (IsActiveAndEnabled()) Listen();
}

void LobbyVaultUI::OnActivate() {
  if (_model) Listen();
}

void LobbyVaultUI::Listen() {
  // Listen can run many times, and this check keeps it from subscribing twice.
  if (!m_vipChanges.IsActive()) {
    m_vipChanges = User::Me().VIPInfo.SubscribeToChanges(this, [this] { ShowVIPLimit(); });
  }
  Follow();
}

void LobbyVaultUI::ShowVIPLimit() {
  const VaultInfo* vault = Vault();
  if (!vault) return;
  _vipObj->SetActive(vault->isMax);
  if (_limitText) _limitText->SetNodeActive(vault->isMax);
  if (!vault->isMax) return;

  _vipCard->UpdateIcon(PlayerGrade());
  // Layouts differ: with a _limitText the grade goes there and the lock text is emptied, otherwise
  // the grade takes the place of the level.
  if (_limitText) {
    _limitText->SetText(VIPText());
    if (_lockText) _lockText->SetText("");
  } else if (_levelText) {
    _levelText->SetText(VIPText());
  }
}

void LobbyVaultUI::Show(const VaultInfo& vault) {
  ShowVIPLimit();
  if (_levelText && vault.isLocked) {
    // Runs after ShowVIPLimit and has the last word on the level text of a locked vault.
    _levelText->SetText(vault.isMax ? VIPText() : fmt::format(FORMAT_LEVEL, vault.requiredLevel));
    if (_lockText && !vault.isMax) _lockText->SetText("LOCKED");
  }
  _coinText->SetNumber(vault.coin, true);
  if (_currentType == VaultType::NORMAL) {
    const VaultModel& model = _model->Vault;
    _rollingAnimator->SetBool(BOOL_MAXOUT_FIRST, model.IsMaxOutNow && !model.IsCompleted);
  }
}

// Hands over from the first-time maxout animation to the lasting flag.
void LobbyVaultUI::OnCompleteMaxoutFirst() { _rollingAnimator->SetBool(BOOL_MAXOUT, _isMaxout); }

void LobbyVaultUI::OnTap(const VaultInfo& vault) {
  if (!vault.isLocked) {
    Lumora::Instance().Popup->OpenVault();
  } else if (vault.isMax) {
    // This lock depends on the VIP grade, so the tap leads to the VIP popup and not to the level
    // notice.
    Lumora::Instance().Popup->OpenVIP();
  } else if (_lockNoticeObj && !_lockNoticeObj->GetNode().IsActiveSelf()) {
    FlashLockNotice();
  }
}

void LobbyVaultUI::FlashLockNotice() {
  // Set before the node is activated, or the notice could flash at its old alpha.
  _lockNoticeObj->SetAlpha(0);
  _lockNoticeObj->SetNodeActive(true);
  // Takes 1.8 seconds: 0.5 to fade in, 1 to stay and 0.3 to fade out.
  Sequence(this)
      .Append(FadeTo(_lockNoticeObj, 1, kNoticeFadeIn))
      .AppendWait(kNoticeStay)
      .Append(FadeTo(_lockNoticeObj, 0, kNoticeFadeOut))
      .AppendCall({this, [this] { _lockNoticeObj->SetNodeActive(false); }});
}

}  // namespace lumora
