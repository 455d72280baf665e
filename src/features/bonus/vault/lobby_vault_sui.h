#pragma once

#include "features/bonus/vault/vault_view.h"

namespace lumora {

// The small vault button of a game's top bar.
class LobbyVaultSUI final : public VaultView {
 public:
  void Init() override;

 protected:
  void OnActivate() override;

 private:
  void Show(const VaultInfo& vault) override;
  bool IsMaxout(const VaultInfo& vault) const override { return vault.coin == vault.maxCoin; }
  void OnTap(const VaultInfo& vault) override;
};

}  // namespace lumora
