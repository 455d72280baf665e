#include "slot/engine/machine/machine_popups.h"

#include "framework/popups/popup_manager.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// Sits beside a machine, and drops its popups when it hears that the game is left, or goes.
class CachedPopups final : public Component {
 public:
  void Bind(Binder& b) override { b.Handler("OnSlotMachineExit", &CachedPopups::Drop); }

  void Add(const std::string& id, const PopupOptions& options) {
    PopupManager& popups = PopupManager::Instance();
    popups.AddPopupCache(id, options);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.id == id; });
    m_entries.push_back({id, popups.GetCachedPopup(id)});
  }

 protected:
  void OnDestroy() override { Drop(); }

 private:
  struct Entry {
    std::string id;
    Ref<Popup> popup;  // To tell this game's entry from one that another has put there since.
  };

  void Drop() {
    const Ref<PopupManager> popups = PopupManager::TryInstance();
    for (const Entry& entry : std::exchange(m_entries, {})) {
      if (popups && popups->HasCachedPopup(entry.id) &&
          popups->GetCachedPopup(entry.id) == entry.popup) {
        popups->RemovePopupCache(entry.id);
      }
    }
  }

  std::vector<Entry> m_entries;
};

LUMORA_COMPONENT(CachedPopups);

PopupOptions OptionsFor(const BaseSlotMachine& machine, std::string_view templateName, float dim) {
  return PopupOptions::New(machine.model->assetBundleName, std::string(templateName), /*id=*/"",
                           dim);
}

}  // namespace

void CachePopup(BaseSlotMachine& machine, const PopupEntry& popup) {
  const std::string_view templateName = popup.templateName.empty() ? popup.id : popup.templateName;
  machine.GetNode().GetOrAdd<CachedPopups>().Add(std::string(popup.id),
                                                 OptionsFor(machine, templateName, popup.dim));
}

void CachePopups(BaseSlotMachine& machine, std::span<const PopupEntry> popups) {
  for (const PopupEntry& popup : popups) CachePopup(machine, popup);
}

namespace {

Routine ShowCached(std::string id, std::optional<float> dim, Callback<Popup&> onOpen) {
  PopupManager& popups = PopupManager::Instance();
  if (!popups.HasCachedPopup(id)) {
    ReportFault("The game has not cached the popup \"" + id + "\"");
    co_return;
  }
  // One that could not be made was reported when it was cached, and is closed at once.
  const Signal closed;
  if (dim) {
    popups.OpenCachedPopup<Popup>(id, *dim, onOpen, closed);
  } else {
    popups.OpenCachedPopup<Popup>(id, onOpen, closed);
  }
  co_await closed;
}

}  // namespace

Routine detail::ShowCachedPopup(std::string id, Callback<Popup&> onOpen) {
  return ShowCached(std::move(id), std::nullopt, std::move(onOpen));
}

Routine detail::ShowCachedPopup(std::string id, float dim, Callback<Popup&> onOpen) {
  return ShowCached(std::move(id), dim, std::move(onOpen));
}

Routine detail::ShowNewPopup(Ref<BaseSlotMachine> machine, std::string templateName, float dim,
                             Callback<Popup&> onOpen) {
  const Signal closed;
  PopupManager::Instance().OpenAsync<Popup>(OptionsFor(*machine, templateName, dim), onOpen,
                                            closed);
  co_await closed;
}

void detail::OpenOrClose(Popup& popup, const Callback<Popup&>& open) {
  // A popup that is not set up would never close by itself.
  try {
    open(popup);
  } catch (...) {
    // Past the popup's own refusals: it has not begun a showing.
    popup.Popup::Close();
    throw;
  }
}

}  // namespace lumora
