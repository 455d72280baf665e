/*
 * Puts gold skins on symbols, keeps the jackpot pot rows and drives the popups of the Slot89 game.
 * A symbol's skin follows its value, and a symbol that changes reel is also handed to the running
 * game. The jackpot display passes calls on to one pot row by type, and the position of the next
 * pot has to be read before the count is raised. The start and jackpot popups pick their picture
 * or skin in Init, and each outro sets off the closing and then waits a fixed time for it.
 */
#include "games/slot89/slot89_parts.h"

#include "app/framework/scenes/vesk_scene.h"
#include "games/slot89/slot89.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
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
// The two names differ in the case of their first letter, so a popup must pass the one its own
// animator uses.
constexpr const char* kStartOpenBool = "isOpen";
constexpr const char* kEndOpenBool = "IsOpen";
constexpr const char* kDefaultSkin = "default";

void SetOpen(const Ref<Animator>& animator, const char* name, bool open) {
  if (animator) animator->SetBool(name, open);
}

// Null when no scene runs or the scene holds no Slot89, so callers have to check the result.
Slot89* RunningGame() {
  const Ref<VeskScene> scene = VeskScene::runningScene();
  if (!scene) return nullptr;
  const Ref<Slot89> game = scene->GetNode().GetInChildren<Slot89>();
  return game ? game.Get() : nullptr;
}

}  // namespace

// ---- Gold on the symbols

void Slot89_BrisdelSkin::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_skel", _skel);
}

// Without a Symbol on the same node nothing is subscribed, and only a direct call of
// SetBrisdelSkin changes the skin.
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

// A value above 0 means gold; 0 and negative values give the plain skin. The name is kept in
// m_skin even if the list holds no skeleton.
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
  // The skin is first set from the value the symbol already holds, because the game may be absent
  // or may leave that value alone.
  UpdateChangeValue();
  if (Slot89* game = RunningGame(); game && m_symbol)
    game->OnChangeSymbolReel(*m_symbol, reelIndex);
}

// ---- Honey pots

void Slot89_CoinTrigger::UpdateCoin(int64_t value) { SetPrize({.times = value, .per = 1}, 1); }

// ---- Pot rows

void Slot89_Jackpotitem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_activePots", _activePots);
  b.Field("_potBoard", _potBoard);
}

// The count goes on rising past the last pot. With 3 pots, the third call lights pots 0 to 2, and
// a fourth makes the count 4 and lights nothing more.
void Slot89_Jackpotitem::UpdateCount() {
  ++m_currentCount;
  if (m_currentCount < 1 || m_currentCount > Length()) return;
  for (int pot = 0; pot < m_currentCount; ++pot) {
    if (_activePots[pot]) _activePots[pot]->SetActive(true);
  }
}

// The count is left as it is, so pots filled earlier stay filled; EndBonus is what empties the
// row.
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

// The count doubles as the index of the next empty pot: at 2 it points to the third. After
// UpdateCount the answer is one pot further on. A full row or an unset pot gives the zero vector.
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

// Null for a type outside 0 to 3, such as JackpotType::NONE, which is -1, and for a row the
// template did not fill in. The methods that take a type and use a row rely on this check.
Slot89_Jackpotitem* Slot89_JackpotHUD::Row(int type) const {
  if (type < 0 || type >= kTypes || type >= std::ssize(_items)) return nullptr;
  return _items[type].Get();
}

void Slot89_JackpotHUD::StartJackpotAnimation(int type) {
  if (type < 0 || type >= kTypes) return;
  if (_animator) _animator->SetBool(kHitBools[type], true);
  // Set even without an animator, so that isPlayingAnimation() answers the same either way.
  m_isPlayingAnimation = true;
}

void Slot89_JackpotHUD::StopJackpotAnimation() {
  if (!m_isPlayingAnimation) return;
  if (_animator) {
    // The type that was started is not remembered, so the flags of all four are cleared.
    for (const char* name : kHitBools) _animator->SetBool(name, false);
  }
  m_isPlayingAnimation = false;
}

void Slot89_JackpotHUD::UpdateItemCount(int type) {
  if (Slot89_Jackpotitem* row = Row(type)) row->UpdateCount();
}

// Turning it off also empties the rows, while turning it on keeps their counts.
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

// The result can be greater than the number of pots, and 0 stands for a missing row as well as an
// empty one.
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

// Picture 1 serves 10 and 12 spins, picture 2 serves 20, and any other count, such as 8 or 15,
// falls back to picture 0.
int Slot89_StartPopup::GetIndexByCount(int count) {
  if (count == 10 || count == 12) return 1;
  return count == 20 ? 2 : 0;
}

void Slot89_StartPopup::UpdateCount(int count) {
  const int shown = GetIndexByCount(count);
  // If the list is shorter than the chosen index, all its pictures are hidden: two pictures and a
  // count of 20 leave none on.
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
  // The flag goes up before the base opening is awaited, so the animator does not wait for that to
  // end.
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
    // Type 2 gives the skin "minor"; a type outside 0 to 3 gives the default skin.
    _skel->SetSkin(type >= 0 && type < kTypes ? Slot89::kJackpotNames[type] : kDefaultSkin);
  }
}

// The close plays once the open loop has come round, and the popup goes 2 s after the close.
Routine Slot89_JackpotPopup::Outro() {
  if (_skel) _skel->Queue("Toclose");
  co_await NextFrame();
  co_await Seconds(kEndClose);
}

void Slot89_JackpotPopup::OnDeactivate() {
  JackpotWinPopup::OnDeactivate();
  // The tier's skin is dropped here so that it does not carry over to a later showing of the same
  // popup.
  if (_skel) _skel->SetSkin(kDefaultSkin);
}

}  // namespace lumora
