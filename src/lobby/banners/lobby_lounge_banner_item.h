/*
 * Declares the banner carousel, which turns a JSON list from its owner into records and pictures
 * and shows them one at a time. SetList does no more than store the list, so it has to come before
 * LoadBanner, which reads it.
 */
#pragma once

#include <string>
#include <vector>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "app/framework/widgets/swipe_detector.h"
#include "lobby/lounge/lobby_lounge_item.h"
#include "platform/base/json.h"
#include "platform/tweens/tween.h"

namespace lumora {

class Animator;
class LobbyLoungeBannerPage;
class WebImage;

class WaitForBanner final : public GenericYieldInstruction<WaitForBanner> {};

// The carousel of the server's banners, in the first column of the normal lounge.
class LobbyLoungeBannerItem final : public LobbyLoungeItem {
 public:
  struct BannerData {
    std::string url;  // On the content server.
    std::string action;
  };

  void Bind(Binder& b) override;

  void SetList(Json list) { _list = std::move(list); }
  // Reads the list and fetches its pictures. The node must be active.
  std::shared_ptr<WaitForBanner> LoadBanner();
  // Resets the index alone: the stored list, the banner records and the images stay as they are.
  void Clear() { _currentIndex = 0; }

  void Active() override;
  void Deactive() override;
  bool IsSmall() const override { return false; }

  void OnSwipe(SwipeType type);
  void OnPageSelect(LobbyLoungeBannerPage& dot);
  void OnClick();

 private:
  void OnCreate() override;
  void OnDeactivate() override;

  // Signed, so that index arithmetic that dips below zero, such as 0 - 1, stays negative instead
  // of wrapping round to a huge unsigned number.
  int BannerCount() const { return static_cast<int>(_bannerData.size()); }
  int Wrap(int index) const;
  // Takes `load` by value: the coroutine's frame then owns a share of it, which holds across
  // suspensions even if the caller lets go of its own.
  Routine UpdateItemCoroutine(std::shared_ptr<WaitForBanner> load);
  void ReadList();
  void CreateBannerPage();
  void ShowDots();
  Ref<WebImage> TakeImage(int index, float x);
  void ReleaseImage(Ref<WebImage>& image);
  void StartRolling();
  Routine Roll();
  void Move(int index, bool toRight);

  Ref<WebImage> _webImageTemplate;
  Ref<LobbyLoungeBannerPage> _pageToggleTemplate;
  Ref<Node> _bannerContainer;
  float _rollingInterval = 5;

  Ref<Node> _pageContainer;
  Ref<SwipeDetector> _swipeDetector;
  Ref<Animator> _anim;
  float _bannerWidth = 0;
  Json _list;
  std::vector<BannerData> _bannerData;
  std::vector<Ref<WebImage>> _imagePool;
  std::vector<Ref<LobbyLoungeBannerPage>> _pageButtonList;
  int _currentIndex = 0;
  Ref<WebImage> _currentImage;
  Ref<WebImage> _nextImage;
  Tween _bannerTween;
  RoutineHandle _rollingCoroutine;
  std::shared_ptr<WaitForBanner> m_load;
};

}  // namespace lumora
