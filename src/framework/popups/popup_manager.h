#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/popups/popup.h"
#include "framework/popups/popup_block_list.h"
#include "framework/popups/popup_options.h"
#include "framework/screen/resolution.h"
#include "framework/singletons/scene_object_singleton.h"
#include "platform/events/event.h"

namespace lumora {

class DimPanel;

// Shows the popups of slot games above every scene, on a camera and canvas of its own, ordered by
// layer and with a dim panel beneath the top one. Requests are served one at a time. A cached popup
// is shown within the call; one that must be made, a frame later at the earliest.
//
//   PopupManager::Instance().OpenCachedPopup<ResultPopup>(
//       "Result", {this, [this](ResultPopup& popup) { popup.Init(5); }}, closed);
//
// A popup that cannot be made is reported as a fault and dropped, and only its `onClose` runs. One
// that is blocked for today is dropped without any callback.
class PopupManager final : public SceneObjectSingleton<PopupManager> {
 public:
  template <class T>
  using OnOpen = Callback<T&>;
  using EventPopupDelegate = Callback<Popup&>;

  Event<Popup&> EventOpenPopup;
  Event<Popup&> EventClosePopup;

  bool forceSequenceAll = false;
  float backgroundShowDuration = 0.3f;
  float backgroundHideDuration = 0;
  float deffX = 0;  // The x position that every popup is shown at.

  // `popupLayer` names both a layer and a sorting layer.
  void Init(const std::string& popupLayer = "Popup");
  void Init(const std::string& popupLayer, ResolutionMode mode, Vec2 size);
  void Init(const std::string& popupLayer, bool useGlobalResolution, ResolutionMode mode,
            Vec2 size);

  template <class T = Popup>
  void Open(const PopupOptions& options, OnOpen<T> onOpen = {}, Callback<> onClose = {}) {
    Request(options, {}, {Widen(onOpen), onClose});
  }
  template <class T = Popup>
  void OpenAsync(const PopupOptions& options, OnOpen<T> onOpen = {}, Callback<> onClose = {}) {
    Request(options, {.async = true}, {Widen(onOpen), onClose});
  }

  // Sequence popups open one at a time, each when the one before it closes.
  template <class T = Popup>
  void SequenceOpen(const PopupOptions& options, OnOpen<T> onOpen = {}, Callback<> onClose = {}) {
    Request(options, {.sequence = true}, {Widen(onOpen), onClose});
  }
  template <class T = Popup>
  void SequenceOpenAsync(const PopupOptions& options, OnOpen<T> onOpen = {},
                         Callback<> onClose = {}) {
    Request(options, {.sequence = true, .async = true}, {Widen(onOpen), onClose});
  }
  void ClearSequence();

  // These do nothing for an id that is not cached. An alpha that is given is kept for next time.
  template <class T = Popup>
  void OpenCachedPopup(const std::string& id, OnOpen<T> onOpen = {}, Callback<> onClose = {}) {
    RequestCached(id, std::nullopt, {}, {Widen(onOpen), onClose});
  }
  template <class T = Popup>
  void OpenCachedPopup(const std::string& id, float bgAlpha, OnOpen<T> onOpen = {},
                       Callback<> onClose = {}) {
    RequestCached(id, bgAlpha, {}, {Widen(onOpen), onClose});
  }
  template <class T = Popup>
  void SequenceOpenCachedPopup(const std::string& id, OnOpen<T> onOpen = {},
                               Callback<> onClose = {}) {
    RequestCached(id, std::nullopt, {.sequence = true}, {Widen(onOpen), onClose});
  }

  // Makes the popup now and keeps it, inactive and with its state, between showings.
  void AddPopupCache(const std::string& id, const PopupOptions& options, bool overwrite = true);
  bool HasCachedPopup(const std::string& id) const { return m_cachedPopupDic.contains(id); }
  // None also for an entry whose popup could not be made.
  Ref<Popup> GetCachedPopup(const std::string& id) const;
  // These destroy the popup. One that is open is closed first, through its manager's close
  // callback only, so that whoever waits for it goes on.
  void RemovePopupCache(const std::string& id);
  void RemoveAllPopupCaches();

  void Close(Popup& popup);
  // Also drops the requests that are waiting.
  void CloseAll(bool clearSequence = true, bool ignoreCloseAction = true);
  void CloseGroup(const std::string& group);

  // The open popups, lowest first. The one being loaded counts, and may not exist yet.
  int Count() const { return static_cast<int>(m_popupList.size()); }
  Ref<Popup> GetPopup(const std::string& id) const;
  Ref<Popup> GetPopup(int index) const;  // Throws `std::out_of_range`.
  template <class T>
  Ref<T> GetPopup() const {
    for (int i = 0; i < Count(); ++i) {
      if (const Ref<T> popup = GetPopup(i).As<T>()) return popup;
    }
    return nullptr;
  }

  void SetBlockToday(const std::string& id, bool value) { m_blockList.Set(id, value); }
  bool GetBlockToday(const std::string& id) const { return m_blockList.IsBlocked(id); }

  Vec2 GetResolutionSize() const { return m_Resolution->GetSize(); }
  void SetResolution(Vec2 size) { m_Resolution->SetSizeFullScreen(size); }
  // Moves the open popups aside, or back, at once.
  void TourneyToggle(bool toggle, float duration);

 private:
  friend SceneObjectSingleton;

  struct Callbacks {
    OnOpen<Popup> open;
    Callback<> close;
  };
  struct Manner {
    bool sequence = false;
    bool async = false;
  };
  // One request, or one popup of the cache.
  struct PopupInfo {
    PopupOptions options;
    Ref<Popup> popup;
    Callbacks callbacks;
    bool useAsync = false;
    bool isCached = false;
    bool isClosing = false;
  };
  using Entry = std::shared_ptr<PopupInfo>;

  PopupManager() = default;

  template <class T>
  static OnOpen<Popup> Widen(OnOpen<T> onOpen) {
    return OnOpen<Popup>::Unowned([onOpen](Popup& popup) {
      if (onOpen) onOpen(*Ref<Popup>(popup).As<T>());
    });
  }

  void CreateRoot(const std::string& popupLayer);
  Entry MakeEntry(const PopupOptions& options);
  void Request(const PopupOptions& options, Manner manner, Callbacks callbacks);
  void RequestCached(const std::string& id, std::optional<float> bgAlpha, Manner manner,
                     Callbacks callbacks);
  void Enqueue(const Entry& entry, bool sequence);
  void NextSequencePopup();

  void Load();
  Routine LoadStep(Entry entry);
  bool IsOpen(const Entry& entry) const;
  void Close(Entry entry);
  void PutAway(const PopupInfo& entry);
  void UpdatePanels();

  Ref<Node> m_root;
  Ref<Node> m_cachedRoot;
  Ref<DimPanel> m_bgPanel;
  Ref<Resolution> m_Resolution;

  std::vector<Entry> m_popupList;
  std::map<std::string, Entry> m_cachedPopupDic;
  std::deque<Entry> m_popupQueue;
  std::deque<Entry> m_sequencePopupQueue;
  Entry m_currentSequencePopupInfo;
  Entry m_loading;
  PopupBlockList m_blockList;
  int64_t m_idCount = 0;
};

}  // namespace lumora
