/*
 * Keeps a machine's popups in the popup manager's cache while its game is open, and shows cached
 * or newly made ones as routines that end on a `closed` signal. Caching also notes the id in a
 * component on the machine's node, which takes the popups out of the cache again when the machine
 * exits. A cached popup must therefore be registered before it is shown.
 */
#include "slot/kit/popups/show_popup.h"

#include "framework/popups/popup_manager.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Sits beside a machine, and drops its popups when it hears that the game is left.
class CachedPopups final : public Component {
 public:
  void Bind(Binder& b) override { b.Handler("OnSlotMachineExit", &CachedPopups::Drop); }

  std::vector<std::string> ids;

 private:
  // The ids are moved out before the loop, so a second exit message finds an empty list and
  // removes nothing twice.
  void Drop() {
    for (const std::string& id : std::exchange(ids, {}))
      PopupManager::Instance().RemovePopupCache(id);
  }
};

PopupOptions OptionsFor(const BaseSlotMachine& machine, const std::string& templateName,
                        float dim) {
  return PopupOptions::New(machine.model->assetBundleName, templateName, /*id=*/"", dim);
}

}  // namespace

void CachePopup(BaseSlotMachine& machine, const std::string& id, const std::string& templateName,
                float dim) {
  PopupManager::Instance().AddPopupCache(id, OptionsFor(machine, templateName, dim));
  machine.GetNode().GetOrAdd<CachedPopups>().ids.push_back(id);
}

void CachePopup(BaseSlotMachine& machine, const std::string& id, float dim) {
  CachePopup(machine, id, id, dim);
}

Routine detail::ShowCachedPopup(std::string id, Callback<Popup&> onOpen) {
  PopupManager& popups = PopupManager::Instance();
  // Leaves before the wait below, since without an opened popup there would be nothing to close.
  if (!popups.HasCachedPopup(id)) {
    ReportFault("The game has not cached the popup \"" + id + "\"");
    co_return;
  }
  const Signal closed;
  popups.OpenCachedPopup<Popup>(id, onOpen, closed);
  co_await closed;
}

Routine detail::ShowNewPopup(Ref<BaseSlotMachine> machine, std::string templateName,
                             Callback<Popup&> onOpen) {
  const Signal closed;
  PopupManager::Instance().OpenAsync<Popup>(OptionsFor(*machine, templateName, kPopupDim), onOpen,
                                            closed);
  co_await closed;
}

}  // namespace lumora
