/*
 * Reads the server's vault into the model and decides when it counts as newly full. The login
 * brings the first vault; later updates replace it only if they are locked or carry a payment.
 */
#include "app/core/model/vault_model.h"

#include "app/core/model/shop_category.h"
#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

VaultInfo ReadVault(const Json& vault) {
  const Json& payment = vault["payment"];
  return {.isLocked = GetBoolean(vault, "locked"),
          .requiredLevel = GetInt(vault, "level"),
          .coin = GetULong(vault, "coins"),
          .maxCoin = GetULong(vault, "maxCoins"),
          .isMax = GetBoolean(vault, "isMax"),
          .productInfo = {.productid = GetString(payment, "productID"),
                          .category = CategoryText(ShopCategory::Vault),
                          .amount = GetDouble(payment, "amount")}};
}

}  // namespace

void VaultModel::UpdateLoginVault(const Json& vault) {
  if (!vault.IsObject()) return;
  VaultInfo = ReadVault(vault);
  // 500 of 500 coins is full; 0 of 0 is not, thanks to the first test.
  IsMaxOutNow = VaultInfo->coin != 0 && VaultInfo->coin >= VaultInfo->maxCoin;
  if (IsMaxOutNow) IsCompleted = true;
}

void VaultModel::UpdateVault(const Json& vault) {
  if (!vault.IsObject() || !VaultInfo) return;
  // The type needs its namespace here, since the member of the same name hides it.
  lumora::VaultInfo now = ReadVault(vault);
  if (now.isLocked) {
    // A locked vault keeps the product already known, whatever the update says about payment.
    now.productInfo = VaultInfo->productInfo;
  } else if (!vault.Has("payment")) {
    return;
  }
  // A vault that was already full at login is not announced again until PaymentCompleted clears
  // the flag.
  if (!IsCompleted && now.coin != 0 && now.coin == now.maxCoin) IsMaxOutNow = true;
  VaultInfo = std::move(now);
}

}  // namespace lumora
