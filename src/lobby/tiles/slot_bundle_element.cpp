/*
 * Turns the state of a game's bundle into what a tile shows, and follows a download to its end.
 * SetSlotInfo picks the state, SetState draws it and reports an ending, and Download runs two
 * routines side by side: one polls the load and writes _downloadProgress, the other moves the
 * visible bar towards that value. The first waits for the bar to fill before it reports success,
 * so it depends on the second.
 */
#include "lobby/tiles/slot_bundle_element.h"

#include <fmt/format.h>

#include <cmath>

#include "app/core/model/slot_info.h"
#include "app/core/scenes/progress.h"
#include "app/framework/bundles/ab_manager.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

using enum DownloadElementState;

constexpr float kFirstProgress = 0.01f;
constexpr float kBarsPerSecond = 2;
constexpr float kFadeSeconds = 0.2f;
constexpr Color kDimmed{0.2f, 0.2f, 0.2f, 1};
constexpr Color kUndimmed{1, 1, 1, 1};

}  // namespace

LUMORA_COMPONENT(SlotBundleElement);

void SlotBundleElement::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_slotIcon", _slotIcon);
  b.Field("_leadDownload", _leadDownload);
  b.Field("_newVersionOnly", _newVersionOnly);
  b.Field("_progressObject", _progressObject);
  b.Field("_progressFillAmountImage", _progressFillAmountImage);
  b.Field("_progressText", _progressText);
}

void SlotBundleElement::OnCreate() {
  if (_progressObject) _progrssGroup = _progressObject->Get<CanvasGroup>();
}

void SlotBundleElement::OnActivate() {
  m_cacheWatch =
      ABManager::Instance().OnClearCache.Subscribe(this, &SlotBundleElement::OnClearCache);
}

void SlotBundleElement::OnDeactivate() { m_cacheWatch.Cancel(); }

// The old routines stop first, or they could still set a state for the game bound before. CanUse
// is tested ahead of the bundle, so a downloaded game that can't be used still ends at
// NeedToUpdate.
void SlotBundleElement::SetSlotInfo(const Ref<SlotInfo>& slotInfo) {
  _slotInfo = slotInfo;
  StopDownload();
  if (!_slotInfo) return SetState(NoneData);
  if (!_slotInfo->CanUse) return SetState(NeedToUpdate);
  if (_slotInfo->IsDownloaded()) return SetState(Downloaded);
  if (ABManager::Instance().HasOperation(_slotInfo->BundleNameWithVariant())) return Download();
  SetState(NotLoaded);
}

void SlotBundleElement::SetState(DownloadElementState state) {
  _state = state;
  ShowState();
  if (state == Downloaded || state == Fail) {
    StopDownload();
    // Listeners get a copy of the message, because one that binds another game re-enters SetState,
    // which clears the member.
    OnComplete.Raise(state == Downloaded, std::string(_downloadErrorMessage));
  }
  _downloadErrorMessage.clear();
  // Fail lasts just until the listeners have run; the element then rests at NotLoaded, from where
  // a tap can try again.
  if (state == Fail) SetState(NotLoaded);
}

void SlotBundleElement::ShowState() {
  const bool downloading = _state == Progress;
  if (_progressObject) _progressObject->SetActive(downloading);
  if (_progressText) _progressText->SetNodeActive(downloading);
  if (_leadDownload) _leadDownload->SetActive(_state == NotLoaded);
  if (_newVersionOnly) _newVersionOnly->SetActive(_state == NeedToUpdate);
  if (_slotIcon) _slotIcon->SetColor(downloading || _state == NeedToUpdate ? kDimmed : kUndimmed);

  _downloadProgress = _state == Downloaded ? 1 : downloading ? kFirstProgress : 0;
  ShowProgress(_downloadProgress);
}

void SlotBundleElement::ShowProgress(float value) {
  if (_progressFillAmountImage) _progressFillAmountImage->SetFillAmount(value);
  // Rounds up, so 0.123 reads as 13%.
  if (_progressText) _progressText->SetText(fmt::format("{}%", std::ceil(value * 100)));
}

// Without a bar image this is true at once, so success isn't held up and CheckProgressCoroutine
// ends before it touches the image.
bool SlotBundleElement::IsBarFull() const {
  return !_progressFillAmountImage || IsFull(_progressFillAmountImage->FillAmount());
}

void SlotBundleElement::Download() {
  _downloadCoroutine = StartRoutine(DownloadCoroutine());
  // Relies on StartRoutine running the download up to its first wait. A load that failed at once
  // has already left Progress and needs no bar.
  if (_state == Progress) _checkProgressCoroutine = StartRoutine(CheckProgressCoroutine());
}

void SlotBundleElement::StopDownload() {
  _downloadCoroutine.Stop();
  _checkProgressCoroutine.Stop();
}

Routine SlotBundleElement::DownloadCoroutine() {
  SetState(Progress);
  if (_progrssGroup) {
    // A fade still running from a stopped download would pull the alpha against the new one.
    KillTweens(_progrssGroup);
    _progrssGroup->SetAlpha(0);
    FadeTo(_progrssGroup, 1, kFadeSeconds);
  }

  const auto load =
      ABManager::Instance().LoadAssetBundle(_slotInfo->BundleNameWithVariant(), false);
  while (!load->IsDone()) {
    _downloadProgress = load->Progress();
    co_await NextFrame();
  }
  _downloadProgress = 1;
  if (load->IsError()) {
    _downloadErrorMessage = load->ErrorMessage();
    co_return SetState(Fail);
  }

  co_await Until([this] { return IsBarFull(); });
  if (_progrssGroup) co_await FadeTo(_progrssGroup, 0, kFadeSeconds);
  SetState(Downloaded);
}

Routine SlotBundleElement::CheckProgressCoroutine() {
  while (!IsBarFull()) {
    ShowProgress(
        Approach(_progressFillAmountImage->FillAmount(), _downloadProgress, kBarsPerSecond));
    co_await NextFrame();
  }
}

}  // namespace lumora
