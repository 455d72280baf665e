/*
 * Shows the lounge's banners as a carousel that advances by timer, swipe or page dot. LoadBanner
 * reads the list, makes the dots and fetches the pictures while reporting progress; Active then
 * shows the current banner and starts the timer. Timer, swipes and dots all go through Move, which
 * slides the container and swaps two images taken from a pool. Deactive stops all this and returns
 * the images to the pool.
 */
#include "lobby/banners/lobby_lounge_banner_item.h"

#include <cmath>

#include "app/framework/extensions/ui_rect_extension.h"
#include "app/framework/images/my_load.h"
#include "app/framework/images/web_image.h"
#include "app/framework/settings/project_info.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "lobby/banners/banner_actions.h"
#include "lobby/banners/lobby_lounge_banner_page.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

constexpr float kSlideSeconds = 0.3f;

// The two parts are joined as they are, with no slash added between them.
std::string OnContentServer(const std::string& path) {
  return ProjectInfo::Instance()->cdnPath + path;
}

}  // namespace

LUMORA_COMPONENT(LobbyLoungeBannerItem);

void LobbyLoungeBannerItem::Bind(Binder& b) {
  LobbyLoungeItem::Bind(b);
  b.Field("_webImageTemplate", _webImageTemplate);
  b.Field("_pageToggleTemplate", _pageToggleTemplate);
  b.Field("_bannerContainer", _bannerContainer);
  b.Field("_rollingInterval", _rollingInterval);
}

// The templates are only copied, so they stay hidden themselves. The width of the image template
// becomes the distance of one slide.
void LobbyLoungeBannerItem::OnCreate() {
  _webImageTemplate->SetNodeActive(false);
  _bannerWidth = _webImageTemplate->GetNode().Size().x;
  _pageToggleTemplate->SetNodeActive(false);
  _pageContainer = _pageToggleTemplate->GetNode().Parent();
  _swipeDetector = GetNode().Get<SwipeDetector>();
  _swipeDetector->OnSwipeListener.Subscribe(this, &LobbyLoungeBannerItem::OnSwipe);
  _anim = GetNode().Get<Animator>();
  _anim->SetEnabled(false);
}

// A new layout during the preparation ends the load's routine. The lounge must not wait for ever.
void LobbyLoungeBannerItem::OnDeactivate() {
  if (m_load && !m_load->IsDone()) m_load->Done();
}

// The routine gets its own pointer to the load, so it goes on reporting to the one it was started
// for even if a later call replaces m_load.
std::shared_ptr<WaitForBanner> LobbyLoungeBannerItem::LoadBanner() {
  m_load = std::make_shared<WaitForBanner>();
  StartRoutine(UpdateItemCoroutine(m_load));
  return m_load;
}

Routine LobbyLoungeBannerItem::UpdateItemCoroutine(std::shared_ptr<WaitForBanner> load) {
  if (_list.IsNull()) co_return load->Fail("banner item is null");
  // The list has to be read first, since the swipe detector and the dots below depend on the
  // number of banners.
  ReadList();
  _currentIndex = 0;
  _imagePool.clear();
  _swipeDetector->Init(1, _bannerWidth, BannerCount());
  CreateBannerPage();

  for (int i = 0; i < BannerCount(); ++i) {
    co_await MyLoad::Get(OnContentServer(_bannerData[i].url));
    // With 4 banners the progress goes 0.25, 0.5, 0.75, 1. An empty list skips the loop, so
    // nothing is divided by zero and the load is simply done.
    load->SetProgress((i + 1.0f) / BannerCount());
  }
  load->Done();
}

// The banner for connecting is kept only for a guest without an SNS login. Indexes count what is
// left: from store, connectfb, vault, other users get store as 0 and vault as 1.
void LobbyLoungeBannerItem::ReadList() {
  const bool canConnect = User::Me().IsGuest() && !User::Me().IsSNSLogin();
  _bannerData.clear();
  for (const Json& entry : _list.Items()) {
    BannerData banner{JsonWrapper::GetString(entry, "url"),
                      JsonWrapper::GetString(entry, "action")};
    if (banner.action != "connectfb" || canConnect) _bannerData.push_back(std::move(banner));
  }
}

void LobbyLoungeBannerItem::CreateBannerPage() {
  _pageButtonList.clear();
  for (int i = 0; i < BannerCount(); ++i) {
    LobbyLoungeBannerPage& dot = Instantiate(*_pageToggleTemplate, _pageContainer);
    dot.SetNodeActive(true);
    dot.Index = i;
    dot.SetOn(false);
    dot.OnSelect.Subscribe(this, &LobbyLoungeBannerItem::OnPageSelect);
    _pageButtonList.push_back(dot);
  }
}

void LobbyLoungeBannerItem::ShowDots() {
  for (const auto& dot : _pageButtonList) dot->SetOn(dot->Index == _currentIndex);
}

// Does nothing if the item is already active, which keeps a second call from taking another image.
void LobbyLoungeBannerItem::Active() {
  if (GetNode().IsActiveSelf()) return;
  SetNodeActive(true);
  _anim->SetEnabled(true);
  _currentImage = TakeImage(_currentIndex, 0);
  ShowDots();
  StartRolling();
}

// The current index is kept, so the next Active resumes at the same banner.
void LobbyLoungeBannerItem::Deactive() {
  if (!GetNode().IsActiveSelf()) return;
  _rollingCoroutine.Stop();
  _anim->SetEnabled(false);
  SetNodeActive(false);
  ReleaseImage(_currentImage);
  // Set only while a slide is under way; otherwise this does nothing.
  ReleaseImage(_nextImage);
  _bannerTween.Kill();
  // The slides leave the container displaced, and Active places its image at 0, so the container
  // must return there too.
  UIRectExtension::SetX(*_bannerContainer, 0);
}

// Goes round by the ends and not by remainder: with 3 banners, -1 gives 2, and 3 or anything
// higher gives 0.
int LobbyLoungeBannerItem::Wrap(int index) const {
  if (index < 0) return BannerCount() - 1;
  return index < BannerCount() ? index : 0;
}

Ref<WebImage> LobbyLoungeBannerItem::TakeImage(int index, float x) {
  Ref<WebImage> image;
  if (_imagePool.empty()) {
    image = Instantiate(*_webImageTemplate, _bannerContainer);
    if (const auto button = image->GetNode().Get<Button>()) {
      // Subscribed only when the image is made; doing it for a pooled one as well would add the
      // handler again at each reuse.
      button->onClick.Subscribe(this, &LobbyLoungeBannerItem::OnClick);
    }
  } else {
    image = _imagePool.back();
    _imagePool.pop_back();
  }
  image->SetNodeActive(true);
  UIRectExtension::SetX(image->GetNode(), x);
  image->GetNode().SetName("banner " + std::to_string(index));
  // An index beyond the list, as when the list is empty, or a banner without a url leaves the
  // image blank.
  if (index < BannerCount() && !_bannerData[index].url.empty()) {
    image->Load(OnContentServer(_bannerData[index].url));
  }
  return image;
}

void LobbyLoungeBannerItem::ReleaseImage(Ref<WebImage>& image) {
  if (!image) return;
  // A load still running is cancelled before the sprite is cleared, so that it does not fill an
  // image already in the pool.
  image->Cancel();
  image->SetSprite({});
  image->SetNodeActive(false);
  _imagePool.push_back(std::exchange(image, nullptr));
}

void LobbyLoungeBannerItem::StartRolling() {
  // Stopping the old timer first gives a banner its full interval after a swipe or a dot. With
  // fewer than two banners no timer runs.
  _rollingCoroutine.Stop();
  if (BannerCount() > 1) _rollingCoroutine = StartRoutine(Roll());
}

Routine LobbyLoungeBannerItem::Roll() {
  while (true) {
    co_await Seconds(_rollingInterval);
    Move(_currentIndex + 1, true);
  }
}

void LobbyLoungeBannerItem::Move(int index, bool toRight) {
  index = Wrap(index);
  if (index == _currentIndex || !_currentImage) return;
  // Finishes a slide still under way, so that its arrival makes the incoming image the current one
  // before the position is read below.
  _bannerTween.Complete();

  // Positions add up inside the container. With a width of 600, the first step right puts the new
  // image at 600 and slides the container from 0 to -600; the next uses 1200 and -1200.
  const float x =
      UIRectExtension::GetX(_currentImage->GetNode()) + (toRight ? _bannerWidth : -_bannerWidth);
  _nextImage = TakeImage(index, x);
  const auto slide = [this](float to) { UIRectExtension::SetX(*_bannerContainer, std::round(to)); };
  const auto arrive = [this] {
    ReleaseImage(_currentImage);
    _currentImage = std::exchange(_nextImage, nullptr);
  };
  _bannerTween =
      TweenBetween<float>(this, UIRectExtension::GetX(*_bannerContainer), -x, kSlideSeconds, slide)
          .Ease(Ease::OutCubic)
          .OnComplete({this, arrive});
  // Changed at the start of the slide, so dots and taps already refer to the incoming banner.
  _currentIndex = index;
  ShowDots();
}

void LobbyLoungeBannerItem::OnSwipe(SwipeType type) {
  if (BannerCount() < 2) return;
  const bool toRight = type == SwipeType::Next;
  Move(_currentIndex + (toRight ? 1 : -1), toRight);
  StartRolling();
}

// Slides towards the side where the dot lies, without going round the ends. The current dot moves
// nothing but still restarts the timer.
void LobbyLoungeBannerItem::OnPageSelect(LobbyLoungeBannerPage& dot) {
  Move(dot.Index, dot.Index > _currentIndex);
  StartRolling();
}

// The tap counts for the current index, whichever image was hit. The check covers an empty list,
// where a blank image can still be tapped.
void LobbyLoungeBannerItem::OnClick() {
  if (_currentIndex < BannerCount()) RunBannerAction(_bannerData[_currentIndex].action, GetNode());
}

}  // namespace lumora
