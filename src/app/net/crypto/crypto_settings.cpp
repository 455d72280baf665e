#include "app/net/crypto/crypto_settings.h"

#include "app/framework/settings/settings_asset.h"
#include "platform/templates/binder.h"

namespace lumora {

Ref<CryptoSettings> CryptoSettings::Instance() { return SettingsAsset<CryptoSettings>(); }

void CryptoSettings::Bind(Binder& b) {
  b.Field("iv", iv);
  b.Field("hmacKey", hmacKey);
}

}  // namespace lumora
