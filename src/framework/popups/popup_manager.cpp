/*
 * Queues requests for popups, loads them one at a time and keeps the open ones in a list sorted by
 * layer, which decides the drawing order and the dim panel. Enqueue puts an entry into the popup
 * queue, directly or by way of the sequence queue. Load moves it to the open list and starts
 * LoadStep, which makes the popup if need be, attaches it and runs the open callback. Close takes
 * it off the list again. Both LoadStep and Close end in Load, which keeps the queue moving. Init
 * must come first, as it makes the nodes used throughout.
 */
#include "framework/popups/popup_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/popups/dim_panel.h"
#include "framework/screen/resolution_local_scale.h"
#include "platform/render/camera.h"
#include "platform/scene/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"

namespace lumora {
namespace {

constexpr char kLoadRoutine[] = "LoadStep";
constexpr float kCameraDepth = 50;
constexpr int kIdRange = 9999999;
constexpr float kTourneyX = 80;
constexpr ScaleCondition kSmallerOnSquareScreens{
    ScreenResolution::RESOLUTION_4_3, ResolutionDetecter::Comparison::EqualOrLess, Vec3(0.85f)};

Popup& MakePopup(const PopupOptions& options) {
  const bool isBundled = options.pathType == PopupPathType::ASSETS_BUNDLE;
  const Ref<Node> original = isBundled ? AssetBundleManager::Instance().GetSceneObject(
                                             options.assetBundleName, options.path, false)
                                       : Library::BuiltIn().Template(options.path);
  // Checked on the template before it is copied, so that a failure leaves no stray node in the
  // scene.
  if (!original || !original->Get<Popup>()) {
    throw Fault(fmt::format("There is no popup \"{}\" in {}", options.path,
                            isBundled ? options.assetBundleName : "the built-in resources"));
  }

  Node& node = Instantiate(*original);
  node.SetName(original->Name());
  // A bundled template that brings its own scale component keeps it unchanged.
  if (isBundled && !node.Get<ResolutionLocalScale>()) {
    auto& scale = node.Add<ResolutionLocalScale>();
    scale.SetResolution(kSmallerOnSquareScreens);
    scale.UseAnim(true);
  }
  Popup& popup = *node.Get<Popup>();
  popup.SetID(options.id);
  return popup;
}

// None when that fails, which is reported.
Ref<Popup> TryMakePopup(const PopupOptions& options) {
  Ref<Popup> popup;
  ContainFaults([&] { popup = MakePopup(options); });
  return popup;
}

}  // namespace

void PopupManager::Init(const std::string& popupLayer) {
  Init(popupLayer, true, ResolutionMode::FIX_HEIGHT, {1, 1});
}

void PopupManager::Init(const std::string& popupLayer, ResolutionMode mode, Vec2 size) {
  Init(popupLayer, false, mode, size);
}

void PopupManager::Init(const std::string& popupLayer, bool useGlobalResolution,
                        ResolutionMode mode, Vec2 size) {
  m_blockList.Load();
  CreateRoot(popupLayer);
  m_Resolution = GetNode().Add<Resolution>();
  m_Resolution->useGlobalResolution = useGlobalResolution;
  if (!useGlobalResolution) {
    m_Resolution->resolutionMode = mode;
    m_Resolution->size = size;
  }
  m_Resolution->ForceUpdate();
}

void PopupManager::CreateRoot(const std::string& popupLayer) {
  const auto layer = ParseEnum<Layer>(popupLayer);
  const auto sortingLayer = ParseEnum<SortingLayer>(popupLayer);
  // Both names are resolved before the first node is made, so an unknown one leaves no camera or
  // canvas behind.
  if (!layer || !sortingLayer) throw Fault("There is no layer \"" + popupLayer + "\"");

  Camera& camera = Node::Create("Camera", GetNode()).Add<Camera>();
  camera.layerMask = MaskOf(*layer);
  camera.depth = kCameraDepth;

  m_root = Node::Create("Canvas", GetNode());
  m_root->SetLayer(*layer);
  Canvas& canvas = m_root->Add<Canvas>();
  canvas.SetCamera(camera);
  canvas.sortingLayer = *sortingLayer;
  m_root->Add<CanvasScaler>();

  m_cachedRoot = Node::Create("Cached Root", m_root);
  // Whatever is parented here becomes inactive in the scene, which hides cached popups without
  // changing their own active state.
  m_cachedRoot->SetActive(false);
  m_bgPanel = DimPanel::Create(*m_root);
}

PopupManager::Entry PopupManager::MakeEntry(const PopupOptions& options) {
  const Entry entry = std::make_shared<PopupInfo>(PopupInfo{options});
  // A request without an id gets one such as "r_0_512", where the counter keeps it apart from
  // other generated ids. GetPopup and the day block look entries up by this id.
  if (options.id.empty()) {
    entry->options.id = fmt::format("r_{}_{}", m_idCount++, Random::Range(0, kIdRange));
  }
  return entry;
}

void PopupManager::Request(const PopupOptions& options, Manner manner, Callbacks callbacks) {
  const Entry entry = MakeEntry(options);
  entry->callbacks = std::move(callbacks);
  entry->useAsync = manner.async;
  Enqueue(entry, manner.sequence);
}

void PopupManager::RequestCached(const std::string& id, std::optional<float> bgAlpha, Manner manner,
                                 Callbacks callbacks) {
  if (!HasCachedPopup(id)) return;
  // The cache's own entry is queued, not a copy, so the callbacks set here replace those of its
  // previous request.
  const Entry entry = m_cachedPopupDic.at(id);
  entry->callbacks = std::move(callbacks);
  if (bgAlpha) entry->options.backgroundAlpha = *bgAlpha;
  Enqueue(entry, manner.sequence);
}

void PopupManager::Enqueue(const Entry& entry, bool sequence) {
  if (sequence || forceSequenceAll) {
    m_sequencePopupQueue.push_back(entry);
    // With no current sequence popup, nothing would close later to start this one, so it is
    // started here.
    if (!m_currentSequencePopupInfo) NextSequencePopup();
  } else {
    m_popupQueue.push_back(entry);
    Load();
  }
}

void PopupManager::NextSequencePopup() {
  // Cleared first, so that an empty queue leaves no current popup and the next sequence request
  // can start at once.
  m_currentSequencePopupInfo = nullptr;
  if (m_sequencePopupQueue.empty()) return;
  m_currentSequencePopupInfo = m_sequencePopupQueue.front();
  m_sequencePopupQueue.pop_front();
  m_popupQueue.push_back(m_currentSequencePopupInfo);
  Load();
}

void PopupManager::ClearSequence() {
  m_currentSequencePopupInfo = nullptr;
  m_sequencePopupQueue.clear();
}

void PopupManager::AddPopupCache(const std::string& id, const PopupOptions& options,
                                 bool overwrite) {
  if (HasCachedPopup(id) && !overwrite) return;
  RemovePopupCache(id);

  // It is entered even without its popup, so that whoever opens it hears of the failure.
  const Entry entry = MakeEntry(options);
  entry->isCached = true;
  // The entry's options are used, not the argument, because MakeEntry may have filled in an id
  // that the popup then keeps.
  entry->popup = TryMakePopup(entry->options);
  if (entry->popup) entry->popup->GetNode().SetParent(m_cachedRoot);
  m_cachedPopupDic[id] = entry;
}

Ref<Popup> PopupManager::GetCachedPopup(const std::string& id) const {
  const auto found = m_cachedPopupDic.find(id);
  return found == m_cachedPopupDic.end() ? nullptr : found->second->popup;
}

void PopupManager::RemovePopupCache(const std::string& id) {
  // Taken out of the map before it is closed, so a close callback that asks for this id finds it
  // no longer cached. The extracted node keeps the entry alive until the end.
  const auto removed = m_cachedPopupDic.extract(id);
  if (!removed) return;
  const Entry& entry = removed.mapped();
  // Nobody may wait for ever for a popup that is gone, nor sit behind its dim panel.
  std::erase(m_popupQueue, entry);
  if (IsOpen(entry)) Close(entry);
  // Closing only moves a cached popup back beneath the cached root, so it still has to be
  // destroyed.
  if (entry->popup) entry->popup->GetNode().Destroy();
}

void PopupManager::RemoveAllPopupCaches() {
  while (!m_cachedPopupDic.empty()) RemovePopupCache(m_cachedPopupDic.begin()->first);
}

void PopupManager::Load() {
  // A cached popup that is asked for again while it closes waits until it has been put away.
  while (!m_loading && !m_popupQueue.empty() && !m_popupQueue.front()->isClosing) {
    const Entry entry = m_popupQueue.front();
    m_popupQueue.pop_front();
    if (!entry->options.ignoreBlock && GetBlockToday(entry->options.id)) {
      // A dropped popup will not be closed, so the sequence is moved on here. That calls Load from
      // within Load, and the loop tests its conditions afresh afterwards.
      if (entry == m_currentSequencePopupInfo) NextSequencePopup();
      continue;
    }

    // A cached popup may be open already when it is asked for again. Removing it first keeps it
    // listed once and lets it rise to the top of its layer.
    std::erase(m_popupList, entry);
    // A new entry goes above those of its own layer: with layers 0, 1, 1, 2 in the list, another 1
    // is inserted at index 3, just before the 2.
    const auto firstHigher = std::ranges::find_if(m_popupList, [&](const Entry& other) {
      return other->options.popupLayer > entry->options.popupLayer;
    });
    m_popupList.insert(firstHigher, entry);
    UpdatePanels();
    // Set before the routine starts, because a cached popup can run through LoadStep, which clears
    // this again, before StartRoutine returns.
    m_loading = entry;
    StartRoutine(LoadStep(entry), kLoadRoutine);
  }
}

// The entry is passed by value, so the coroutine keeps it alive across its waits even if it leaves
// the lists meanwhile.
Routine PopupManager::LoadStep(Entry entry) {
  const Ref<Popup>& popup = entry->popup;
  if (!entry->isCached) {
    if (entry->useAsync) co_await NextFrame();
    // The request may have been closed during the wait, and then no popup is made for it.
    if (IsOpen(entry)) entry->popup = TryMakePopup(entry->options);
    co_await NextFrame();
  }

  // Asked again after each wait, since the popup may have been closed in the meantime.
  const auto isWanted = [this, entry] { return entry->popup && IsOpen(entry); };
  if (isWanted()) {
    Node& node = popup->GetNode();
    node.SetParent(m_root);
    node.SetAnchoredPosition({deffX, node.AnchoredPosition().y});
    UpdatePanels();
    // The open callback is held back while the node or a parent is inactive. Closing the popup
    // ends this wait too.
    co_await While([&] { return isWanted() && !popup->GetNode().IsActiveInScene(); });
  }

  if (isWanted()) {
    EventOpenPopup.Raise(*popup);
    ContainFaults([&] { entry->callbacks.open(*popup); });
  } else {
    // Reached when the popup could not be made or was closed during the load. The close callback
    // runs only if the entry is still listed, so one that was closed already does not hear of it
    // twice.
    Close(entry);
  }
  // A callback may have closed everything, and begun another load.
  if (m_loading == entry) m_loading = nullptr;
  Load();
}

bool PopupManager::IsOpen(const Entry& entry) const {
  return std::ranges::find(m_popupList, entry) != m_popupList.end();
}

void PopupManager::Close(Popup& popup) {
  const auto open = std::ranges::find_if(
      m_popupList, [&](const Entry& entry) { return entry->popup.Get() == &popup; });
  // A popup that is not open yields a null entry, for which the other Close only refreshes the
  // panels and the queue.
  Close(open == m_popupList.end() ? nullptr : *open);
}

void PopupManager::Close(Entry entry) {
  if (IsOpen(entry) && !entry->isClosing) {
    // While this is set, a further Close from the callback does nothing, and Load does not show a
    // cached entry again before it has been put away.
    entry->isClosing = true;
    // The sequence moves on before the callback runs, so its next popup is queued ahead of what
    // the callback opens directly.
    if (entry == m_currentSequencePopupInfo) NextSequencePopup();
    ContainFaults(entry->callbacks.close);
    // The callback may have called CloseAll, which has then put the popup away already.
    if (std::erase(m_popupList, entry) > 0) PutAway(*entry);
    entry->isClosing = false;
  }
  UpdatePanels();
  Load();
}

void PopupManager::CloseAll(bool clearSequence, bool ignoreCloseAction) {
  StopRoutine(kLoadRoutine);
  // The stopped routine can no longer clear this itself, and Load starts nothing while it is set.
  m_loading = nullptr;
  if (clearSequence) ClearSequence();
  m_popupQueue.clear();

  // Callbacks may change the list, so a copy is walked. Entries that have gone meanwhile are
  // skipped, and popups newly opened by a callback stay.
  for (const Entry& entry : std::vector(m_popupList)) {
    if (!IsOpen(entry)) continue;
    // An entry that is closing further up the call stack has had its callback started, so it is
    // not run again. Its flag stays set for that outer Close to clear.
    const bool wasClosing = std::exchange(entry->isClosing, true);
    if (!ignoreCloseAction && !wasClosing) ContainFaults(entry->callbacks.close);
    if (std::erase(m_popupList, entry) > 0) PutAway(*entry);
    entry->isClosing = wasClosing;
  }
  UpdatePanels();
  Load();
}

void PopupManager::CloseGroup(const std::string& group) {
  std::vector<Entry> members = m_popupList;
  std::erase_if(members, [&](const Entry& entry) { return entry->options.groupName != group; });
  // `members` is a snapshot, so a fresh request that the sequence starts here stays open even if
  // it belongs to the same group.
  if (std::ranges::count(members, m_currentSequencePopupInfo) > 0) NextSequencePopup();
  for (const Entry& entry : members) Close(entry);
}

void PopupManager::PutAway(const PopupInfo& entry) {
  // An entry closed before its popup was made has nothing to announce or destroy.
  if (!entry.popup) return;
  // Raised before the popup is moved or destroyed, so that listeners still find it in place.
  EventClosePopup.Raise(*entry.popup);
  if (entry.isCached) {
    entry.popup->GetNode().SetParent(m_cachedRoot);
  } else {
    entry.popup->GetNode().Destroy();
  }
}

void PopupManager::UpdatePanels() {
  if (m_popupList.empty()) return m_bgPanel->Hide(backgroundHideDuration);

  m_bgPanel->Show(m_popupList.back()->options.backgroundAlpha, backgroundShowDuration);
  // Moving each node to the front in list order rebuilds the drawing order. For popups A, B and C
  // the result is A, B, panel, C. While the top popup is still being made, the panel already
  // covers the others.
  for (const Entry& entry : m_popupList) {
    if (entry == m_popupList.back()) m_bgPanel->GetNode().MoveToFront();
    if (entry->popup) entry->popup->GetNode().MoveToFront();
  }
}

Ref<Popup> PopupManager::GetPopup(const std::string& id) const {
  for (const Entry& entry : m_popupList) {
    // The entry being loaded can match as well, and then gives null until its popup is made.
    if (entry->options.id == id) return entry->popup;
  }
  return nullptr;
}

Ref<Popup> PopupManager::GetPopup(int index) const { return m_popupList.at(index)->popup; }

void PopupManager::TourneyToggle(bool toggle, float /*duration*/) {
  for (const Entry& entry : m_popupList) {
    // The entry being loaded may have no popup to move yet.
    if (!entry->popup) continue;
    Node& node = entry->popup->GetNode();
    const Vec3 position = node.WorldPosition();
    node.SetWorldPosition({toggle ? kTourneyX : 0, position.y, position.z});
  }
}

}  // namespace lumora
