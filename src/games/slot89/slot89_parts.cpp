#include "games/slot89/slot89_parts.h"

#include <cmath>

#include "app/framework/scenes/vesk_scene.h"
#include "games/slot89/slot89.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(Slot89_BrisdelSkin);
LUMORA_COMPONENT(Slot89_CoinTrigger);
LUMORA_COMPONENT(Slot89_CurveMotion);
LUMORA_COMPONENT(Slot89_Jackpotitem);
LUMORA_COMPONENT(Slot89_JackpotHUD);
LUMORA_COMPONENT(Slot89_SpriteNumberCount);
LUMORA_COMPONENT(Slot89_FreespinStartPopup);
LUMORA_COMPONENT(Slot89_RespinStartPopup);
LUMORA_COMPONENT(Slot89_FreespinEndPopup);
LUMORA_COMPONENT(Slot89_JackpotPopup);
LUMORA_COMPONENT(Slot89_SkeletonSMB);
LUMORA_COMPONENT(Slot89_SymbolJackpotTrigger);
LUMORA_COMPONENT(Slot89_SymbolWildTrigger);
LUMORA_COMPONENT(Slot89_WildTrigger);

namespace {

constexpr int kTypes = 4;
constexpr float kStartClose = 1;
constexpr float kEndClose = 2;
constexpr const char* kStartOpenBool = "isOpen";
constexpr const char* kEndOpenBool = "IsOpen";
constexpr const char* kDefaultSkin = "default";

void SetOpen(const Ref<Animator>& animator, const char* name, bool open) {
  if (animator) animator->SetBool(name, open);
}

Slot89* RunningGame() {
  const Ref<VeskScene> scene = VeskScene::runningScene();
  if (!scene) return nullptr;
  const Ref<Slot89> game = scene->GetNode().GetInChildren<Slot89>();
  return game ? game.Get() : nullptr;
}

// The way from `from` to `to` about the origin, turning at an even pace and scaling the length.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength <= 0 || toLength <= 0) return from + (to - from) * t;
  const Vec3 a = from / fromLength;
  const Vec3 b = to / toLength;
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = fromLength + (toLength - fromLength) * t;
  if (angle < 1e-4f) return (a + (b - a) * t) * length;
  const float sine = std::sin(angle);
  const Vec3 direction = (a * std::sin((1 - t) * angle) + b * std::sin(t * angle)) / sine;
  return direction * length;
}

}  // namespace

// ---- Gold on the symbols

void Slot89_BrisdelSkin::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_skel", _skel);
}

void Slot89_BrisdelSkin::OnCreate() {
  m_symbol = GetNode().Get<Symbol>();
  if (!m_symbol) return;
  m_symbol->OnChangeValue.Subscribe(this, &Slot89_BrisdelSkin::OnChangeValue);
  m_symbol->OnChangeReel.Subscribe(this, &Slot89_BrisdelSkin::OnChangeReel);
}

void Slot89_BrisdelSkin::OnDestroy() {
  if (!m_symbol) return;
  m_symbol->OnChangeValue.Unsubscribe(this);
  m_symbol->OnChangeReel.Unsubscribe(this);
}

void Slot89_BrisdelSkin::SetBrisdelSkin(int value) {
  m_skin =
      kSkinNames[value > 0 ? static_cast<int>(SkinType::gold) : static_cast<int>(SkinType::nomal)];
  for (const Ref<Skeleton>& skeleton : _skel) {
    if (skeleton) skeleton->SetSkin(m_skin);
  }
}

void Slot89_BrisdelSkin::UpdateChangeValue() {
  if (m_symbol) SetBrisdelSkin(m_symbol->value());
}

void Slot89_BrisdelSkin::OnChangeReel(int reelIndex) {
  UpdateChangeValue();
  if (Slot89* game = RunningGame(); game && m_symbol)
    game->OnChangeSymbolReel(*m_symbol, reelIndex);
}

// ---- Honey pots

void Slot89_CoinTrigger::UpdateCoin(int64_t value) { SetPrize({.times = value, .per = 1}, 1); }

// ---- The mover

void Slot89_CurveMotion::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("ease", ease);
  b.Field("duration", duration);
  b.Field("curveMin", curveMin);
  b.Field("curveMax", curveMax);
}

void Slot89_CurveMotion::Play(Vec3 target) {
  targetPosition = target;
  StopAllRoutines();
  m_flying = true;
  StartRoutine(Flight());
}

void Slot89_CurveMotion::Stop() {
  StopAllRoutines();
  m_flying = false;
}

float Slot89_CurveMotion::BendOf(float curve) {
  return curve < 0 ? (MIN_CURVE - curve) * 10 : (MAX_CURVE - curve) * 10;
}

Routine Slot89_CurveMotion::Flight() {
  const Vec3 start = GetNode().WorldPosition();
  const Vec3 target = targetPosition;
  curveMin = std::clamp(curveMin, MIN_CURVE, MAX_CURVE);
  curveMax = std::clamp(curveMax, MIN_CURVE, MAX_CURVE);
  const float curve = curveMax >= curveMin ? Random::Range(curveMin, curveMax) : curveMin;
  const float bend = BendOf(curve);
  const Curve easing(ease);
  for (float t = 0;; t += Clock::SmoothDelta()) {
    Vec3 centre = (start + target) * 0.5f;
    centre.y -= bend;
    const float along = duration > 0 ? std::min(t / duration, 1.0f) : 1;
    GetNode().SetWorldPosition(centre +
                               Slerp(start - centre, target - centre, easing.Evaluate(along)));
    if (t > duration) break;
    co_await NextFrame();
  }
  m_flying = false;
}

// ---- Pot rows

void Slot89_Jackpotitem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_activePots", _activePots);
  b.Field("_potBoard", _potBoard);
}

void Slot89_Jackpotitem::UpdateCount() {
  ++m_currentCount;
  if (m_currentCount < 1 || m_currentCount > Length()) return;
  for (int pot = 0; pot < m_currentCount; ++pot) {
    if (_activePots[pot]) _activePots[pot]->SetActive(true);
  }
}

void Slot89_Jackpotitem::StartBonus() {
  if (_potBoard) _potBoard->SetActive(true);
}

void Slot89_Jackpotitem::EndBonus() {
  if (_potBoard) _potBoard->SetActive(false);
  ResetCount();
}

void Slot89_Jackpotitem::ResetCount() {
  for (const Ref<Node>& pot : _activePots) {
    if (pot) pot->SetActive(false);
  }
  m_currentCount = 0;
}

Vec3 Slot89_Jackpotitem::GetNextPotPosition() const {
  if (m_currentCount < 0 || m_currentCount >= Length() || !_activePots[m_currentCount]) return {};
  return _activePots[m_currentCount]->WorldPosition();
}

// ---- The jackpot display

void Slot89_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_items", _items);
  b.Field("_animator", _animator);
}

Slot89_Jackpotitem* Slot89_JackpotHUD::Row(int type) const {
  if (type < 0 || type >= kTypes || type >= std::ssize(_items)) return nullptr;
  return _items[type].Get();
}

void Slot89_JackpotHUD::StartJackpotAnimation(int type) {
  if (type < 0 || type >= kTypes) return;
  if (_animator) _animator->SetBool(kHitBools[type], true);
  m_isPlayingAnimation = true;
}

void Slot89_JackpotHUD::StopJackpotAnimation() {
  if (!m_isPlayingAnimation) return;
  if (_animator) {
    for (const char* name : kHitBools) _animator->SetBool(name, false);
  }
  m_isPlayingAnimation = false;
}

void Slot89_JackpotHUD::UpdateItemCount(int type) {
  if (Slot89_Jackpotitem* row = Row(type)) row->UpdateCount();
}

void Slot89_JackpotHUD::SetBonusTrigger(bool on) {
  for (const Ref<Slot89_Jackpotitem>& row : _items) {
    if (!row) continue;
    if (on) {
      row->StartBonus();
    } else {
      row->EndBonus();
    }
  }
}

Vec3 Slot89_JackpotHUD::GetNextPotPosition(int type) const {
  const Slot89_Jackpotitem* row = Row(type);
  return row ? row->GetNextPotPosition() : Vec3{};
}

int Slot89_JackpotHUD::GetCurrentCountInPot(int type) const {
  const Slot89_Jackpotitem* row = Row(type);
  return row ? row->GetCount() : 0;
}

// A row that more jars reached than it has pots empties too, so that it never stays full.
void Slot89_JackpotHUD::CheckFullCount() {
  for (const Ref<Slot89_Jackpotitem>& row : _items) {
    if (row && row->Length() > 0 && row->GetCount() >= row->Length()) row->ResetCount();
  }
}

// ---- The popups

void Slot89_StartPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("_countImgArr", _countImgArr);
  b.Field("_animator", _animator);
}

int Slot89_StartPopup::GetIndexByCount(int count) {
  if (count == 10 || count == 12) return 1;
  return count == 20 ? 2 : 0;
}

void Slot89_StartPopup::UpdateCount(int count) {
  const int shown = GetIndexByCount(count);
  for (int i = 0; i < std::ssize(_countImgArr); ++i) {
    if (_countImgArr[i]) _countImgArr[i]->SetActive(i == shown);
  }
}

void Slot89_StartPopup::Init(int count, float autoCloseDelay, CloseCallback onCloseCallback) {
  UpdateCount(count);
  // The count itself is not written: its picture tells it.
  AnnouncementPopup::Init(/*isExtra=*/false, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot89_StartPopup::Opening() {
  SetOpen(_animator, kStartOpenBool, true);
  co_await AnnouncementPopup::Opening();
}

// The animator closes the popup, and the popup goes when its closing has had time to play.
Routine Slot89_StartPopup::Outro() {
  SetOpen(_animator, kStartOpenBool, false);
  co_await NextFrame();
  co_await Seconds(kStartClose);
}

void Slot89_FreespinEndPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("_animator", _animator);
}

Routine Slot89_FreespinEndPopup::Opening() {
  SetOpen(_animator, kEndOpenBool, true);
  co_await ResultPopup::Opening();
}

Routine Slot89_FreespinEndPopup::Outro() {
  SetOpen(_animator, kEndOpenBool, false);
  co_await NextFrame();
  co_await Seconds(kEndClose);
}

void Slot89_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_skel", _skel);
}

void Slot89_JackpotPopup::Init(int type, Coins winCoin, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  JackpotWinPopup::Init(winCoin, autoCloseDelay, std::move(onCloseCallback));
  // After the opening has put the art back as new, which takes its skin back too.
  if (_skel) {
    _skel->SetSkin(type >= 0 && type < kTypes ? Slot89::kJackpotNames[type] : kDefaultSkin);
  }
}

Routine Slot89_JackpotPopup::Outro() {
  if (_skel) _skel->Play("Toclose");
  co_await NextFrame();
  co_await Seconds(kEndClose);
}

void Slot89_JackpotPopup::OnDeactivate() {
  JackpotWinPopup::OnDeactivate();
  if (_skel) _skel->SetSkin(kDefaultSkin);
}

}  // namespace lumora
