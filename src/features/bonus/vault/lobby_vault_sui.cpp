/*
 * Shows the level a vault needs, or that it is unlocked, and opens the vault on a tap.
 */
#include "features/bonus/vault/lobby_vault_sui.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/net/user/user.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LobbyVaultSUI);

void LobbyVaultSUI::Init() {
  VaultView::Init();
  // Following needs both an initialised view and an active one. Init covers the view that is
  // already active, OnActivate the one that is activated later.
  if (IsActiveAndEnabled()) Follow();
}

void LobbyVaultSUI::OnActivate() {
  if (_model) Follow();
}

void LobbyVaultSUI::Show(const VaultInfo& vault) {
  const bool isTooLow = User::Me().LevelInfo.Level < vault.requiredLevel;
  _levelText->SetText(isTooLow ? fmt::format(FORMAT_LEVEL, vault.requiredLevel) : "UNLOCKED");
  _button->SetInteractable(!vault.isLocked);
}

void LobbyVaultSUI::OnTap(const VaultInfo& vault) {
  if (!vault.isLocked) Lumora::Instance().Popup->OpenVault();
}

}  // namespace lumora
