/*
 * Ties a module to the application's shared model from `Init` until `Dispose` lets it go.
 */
#include "slot/app/screen/lobby_ui_module.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"

namespace lumora {

void LobbyUIModule::Init() {
  _model = Lumora::Instance().Model.get();
  Initialized = true;
}

void LobbyUIModule::Dispose() { _model = nullptr; }

}  // namespace lumora
