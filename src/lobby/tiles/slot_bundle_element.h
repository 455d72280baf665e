#pragma once

#include <string>

#include "platform/events/event.h"
#include "platform/routines/routine.h"
#include "platform/scene/node.h"

namespace lumora {

class CanvasGroup;
class Image;
class SlotInfo;
class Text;

enum class DownloadElementState { NoneData, NotLoaded, Progress, Downloaded, Fail, NeedToUpdate };

// Shows whether a game's bundle is there, and downloads it behind a progress bar. The download
// itself belongs to the bundle manager: it goes on when the element lets go, and can be joined.
class SlotBundleElement final : public Component {
 public:
  void Bind(Binder& b) override;

  DownloadElementState State() const { return _state; }
  // None unbinds the element.
  void SetSlotInfo(const Ref<SlotInfo>& slotInfo);
  void SetState(DownloadElementState state);
  void Download();
  void StopDownload();

  // At `Downloaded` and at `Fail`: whether it succeeded, and else why not.
  Event<bool, const std::string&> OnComplete;

 private:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

  void OnClearCache() { SetSlotInfo(_slotInfo); }
  Routine DownloadCoroutine();
  Routine CheckProgressCoroutine();
  void ShowState();
  void ShowProgress(float value);
  bool IsBarFull() const;

  Ref<Image> _progressFillAmountImage;
  // These are optional.
  Ref<Image> _slotIcon;
  Ref<Node> _leadDownload;
  Ref<Node> _newVersionOnly;
  Ref<Node> _progressObject;
  Ref<CanvasGroup> _progrssGroup;
  Ref<Text> _progressText;

  DownloadElementState _state = DownloadElementState::NoneData;
  float _downloadProgress = 0;
  Ref<SlotInfo> _slotInfo;
  std::string _downloadErrorMessage;
  Subscription m_cacheWatch;
  RoutineHandle _downloadCoroutine;
  RoutineHandle _checkProgressCoroutine;
};

}  // namespace lumora
