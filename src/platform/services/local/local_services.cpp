#include "platform/services/local/local_services.h"

#include "platform/services/local/local_advertising.h"
#include "platform/services/local/local_amazon.h"
#include "platform/services/local/local_attribution.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_native_bridge.h"
#include "platform/services/local/local_play_games.h"
#include "platform/services/local/local_push.h"
#include "platform/services/local/local_store.h"

namespace lumora {
namespace {

template <class... T>
void ProvideEach() {
  (Provide<typename T::Interface>(std::make_unique<T>()), ...);
}

}  // namespace

void ProvideLocalServices() {
  ProvideEach<LocalAdvertising, LocalAmazon, LocalAttribution, LocalFacebook, LocalNativeBridge,
              LocalPlayGames, LocalPush, LocalStore>();
}

}  // namespace lumora
