/*
 * Keeps a vault button in step with the model. Follow subscribes to the spin and vault answers and
 * draws the state at once. After that, each answer runs UpdateState, which lets the subclass draw
 * and then sets the animator. OnDeactivate ends this, so Follow has to be called again afterwards.
 */
#include "features/bonus/vault/vault_view.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr HTTPProtocol kVaultAnswers[] = {LMHTTP::SPIN, LMHTTP::VAULT};

}  // namespace

void VaultView::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_currentType", _currentType);
  b.Field("_rollingAnimator", _rollingAnimator);
  b.Field("_levelText", _levelText);
}

void VaultView::OnCreate() {
  _button = GetNode().Get<Button>();
  _button->onClick.Subscribe(this, [this] {
    if (const VaultInfo* vault = Vault()) OnTap(*vault);
  });
}

void VaultView::Follow() {
  if (!std::exchange(_isAddedListener, true)) {
    for (const HTTPProtocol& kind : kVaultAnswers) {
      LMHTTP::Instance().AddListener(kind, {this, &VaultView::OnAnswer});
    }
  }
  UpdateState(/*playsSpin=*/false);
}

void VaultView::OnDeactivate() {
  const Ref<LMHTTP> http = LMHTTP::TryInstance();
  // The flag is cleared even when LMHTTP is already gone, so a later Follow subscribes anew.
  if (!std::exchange(_isAddedListener, false) || !http) return;
  for (const HTTPProtocol& kind : kVaultAnswers) {
    http->RemoveListener(kind, {this, &VaultView::OnAnswer});
  }
}

const VaultInfo* VaultView::Vault() const {
  return _model && _model->Vault.VaultInfo ? &*_model->Vault.VaultInfo : nullptr;
}

void VaultView::OnAnswer(WaitForHTTPReq& /*answer*/) { UpdateState(/*playsSpin=*/true); }

void VaultView::UpdateState(bool playsSpin) {
  const VaultInfo* vault = Vault();
  if (!vault) return;
  // Runs before _isMaxout changes, so Show can still compare with the previous state.
  Show(*vault);
  // Without the first test, a vault with 0 of 0 coins could count as full.
  _isMaxout = vault->coin > 0 && IsMaxout(*vault);
  _rollingAnimator->SetBool(BOOL_LOCKED, vault->isLocked);
  _rollingAnimator->SetBool(BOOL_MAXOUT, _isMaxout);
  if (playsSpin && !vault->isLocked && !_isMaxout) _rollingAnimator->SetTrigger(TRIGGER_SPIN);
}

}  // namespace lumora
