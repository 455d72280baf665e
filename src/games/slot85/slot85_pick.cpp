/*
 * Deals a hidden order of kinds, turns over one coin a pick and ends the board when three coins
 * show the outcome's kind. OpenPick stores the outcome and starts MiniGameCoroutine, which deals,
 * plays the opening sounds and then lets picks through. Clicks and PickItem both end in
 * OnClickItem, which takes the next kind from the queue and, on the third hit, starts
 * ChoiceCompleteCoroutine to show the result, clear the board and close. Buttons, skeletons and
 * prize texts are matched by their position in parallel lists.
 */
#include "games/slot85/slot85_pick.h"

#include <algorithm>

#include "framework/extensions/list_extensions.h"
#include "framework/sound/sound_manager.h"
#include "games/slot85/slot85_displays.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/kit/picks/jackpot_pick_board.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kBeforeDeal = 1;
constexpr float kAppearAfter = 0.9f;
constexpr float kRotateAfter = 1.1f;
constexpr float kMatchUpAfter = 1.6f;
constexpr float kReadyAfter = 1;
constexpr float kShineStep = 0.2f;
constexpr float kShineRest = 4;
constexpr float kBeforeReveal = 1;
constexpr float kRevealSeconds = 2;
constexpr float kRevealSettle = 1;
constexpr float kTextShowsAfter = 0.3333f;
constexpr float kTextFade = 0.16667f;
constexpr float kMusicFadeIn = 0.5f;
constexpr Coins kSmallPrize = 5;
constexpr Coins kBigPrize = 20;
constexpr char kDefaultSkin[] = "default";
constexpr const char* kCoinAnimations[] = {"Default", "Open",    "Win",
                                           "Appear1", "Appear2", "Appear3"};

// The diagonals from the top left of three rows of four.
const std::vector<std::vector<int>> kShineGroups = {{0},       {1, 4},  {2, 5, 8},
                                                    {3, 6, 9}, {7, 10}, {11}};

const char* NameOf(Slot85_PickPopup::SkelCoinType type) {
  return kCoinAnimations[static_cast<int>(type)];
}

}  // namespace

LUMORA_COMPONENT(Slot85_PickPopup);

// MakeFullBoardQueue works with kinds from 0, the board with kinds from 1: an outcome of 4 goes in
// as 3, and each kind that comes back is raised by one.
std::vector<int> Slot85_PickPopup::DealKinds(int pickIndex) {
  std::vector<int> kinds = MakeFullBoardQueue(pickIndex - 1, kKinds);
  for (int& kind : kinds) ++kind;
  return kinds;
}

// With a total bet of 100, kind 2 gives 500 and kind 3 gives 2,000. Kinds 1 and 4 give 0, which
// OnClickItem takes as no text to show.
Coins Slot85_PickPopup::PrizeOf(int kind, Coins totalBet) {
  if (kind == 2) return totalBet * kSmallPrize;
  if (kind == 3) return totalBet * kBigPrize;
  return 0;
}

void Slot85_PickPopup::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_buttonList", _buttonList);
  b.Field("_textList", _textList);
  b.Field("_bgmPick", _bgmPick);
  b.Field("_sfxMatchUp", _sfxMatchUp);
  b.Field("_sfxPreMatchUpAppearCoin", _sfxPreMatchUpAppearCoin);
  b.Field("_sfxPreMatchUpRotateCoin", _sfxPreMatchUpRotateCoin);
  b.Field("_sfxCoinClick", _sfxCoinClick);
  b.Field("_sfxPickComplete", _sfxPickComplete);
}

// A click counts only while the board is ready, still has kinds to show and is not complete.
void Slot85_PickPopup::OnCreate() {
  AutoClosePopup::OnCreate();
  _buttonSkelList.clear();
  for (int i = 0; i < std::ssize(_buttonList); ++i) {
    // A button without a skeleton still adds its null, so that position i means the same coin in
    // both lists; later steps test for the null.
    _buttonSkelList.push_back(_buttonList[i]->GetNode().Get<Skeleton>());
    _buttonList[i]->onClick.Subscribe(this, [this, i] {
      if (_isReady && !_resultQueue.empty() && hits() < MAX_CHOICE) OnClickItem(i);
    });
  }
  Reset();
}

void Slot85_PickPopup::OpenPick(int pickIndex, Coins winCoin, Coins totalBet, float autoCloseDelay,
                                Callback<bool> jackpotCallback, CloseCallback onCloseCallback) {
  Init(autoCloseDelay, std::move(onCloseCallback));
  GetNode().SetActive(true);
  SoundManager::Instance().ChangeBGM(_bgmPick, {.fadeIn = true, .fadeInTime = kMusicFadeIn});
  _pickIndex = pickIndex;
  _jackpotCoin = winCoin;
  _jackpotCallback = std::move(jackpotCallback);
  _totalBet = totalBet;
  StartRoutine(MiniGameCoroutine());
}

// The waits add up to 5.6 s from the opening to the first pick that counts: 1 + 0.9 + 1.1 + 1.6 +
// 1.
Routine Slot85_PickPopup::MiniGameCoroutine() {
  co_await Seconds(kBeforeDeal);
  _resultIndexList = DealKinds(_pickIndex);
  _randomPickList.clear();
  for (int i = 0; i < std::ssize(_buttonList); ++i) _randomPickList.push_back(i);
  IListExtensions::Shuffle(_randomPickList);
  // picks() subtracts the coins left from twelve. Before the deal the list is empty and would read
  // as twelve picks, so the flag goes up only once the list is filled.
  _isDealt = true;
  _resultQueue.assign(_resultIndexList.begin(), _resultIndexList.end());
  _nohitSkelList = _buttonSkelList;
  // The buttons are switched on here, but the test on _isReady in OnCreate drops their clicks for
  // another 4.6 s.
  for (const Ref<Button>& button : _buttonList) {
    button->SetInteractable(true);
    button->SetEnabled(true);
  }
  co_await Seconds(kAppearAfter);
  PlaySFX(_sfxPreMatchUpAppearCoin);
  co_await Seconds(kRotateAfter);
  PlaySFX(_sfxPreMatchUpRotateCoin);
  co_await Seconds(kMatchUpAfter);
  PlaySFX(_sfxMatchUp);
  co_await Seconds(kReadyAfter);
  _shiniyCoroutine = StartRoutine(StartCoinAnimCoroutine());
  _isReady = true;
}

void Slot85_PickPopup::PickItem() {
  // This path goes around the click handler, so it repeats the handler's tests; front() also needs
  // a coin left in the list.
  if (!_isReady || _resultQueue.empty() || hits() >= MAX_CHOICE || _randomPickList.empty()) return;
  OnClickItem(_randomPickList.front());
}

void Slot85_PickPopup::OnClickItem(int index) {
  PlaySFX(_sfxCoinClick);
  // Also taken out after a player's tap, or a later automatic pick could choose a coin that is
  // already open.
  std::erase(_randomPickList, index);
  const int kind = _resultQueue.front();
  _resultQueue.pop_front();
  const Ref<Skeleton> coin = index < std::ssize(_buttonSkelList) ? _buttonSkelList[index] : nullptr;
  // Only a hit leaves _nohitSkelList; a coin that shows another kind stays in it, and its prize is
  // greyed at the end.
  if (kind == _pickIndex) {
    std::erase(_nohitSkelList, coin);
    _hitSkelList.push_back(coin);
    if (hits() >= MAX_CHOICE) _isReady = false;
  }
  _buttonList[index]->SetEnabled(false);
  if (coin) {
    coin->Play(NameOf(SkelCoinType::Open));
    SetPickSkin(*coin, kind);
  }
  if (const Coins prize = PrizeOf(kind, _totalBet); prize != 0) {
    StartRoutine(TextTweenCoroutine(index, prize));
  }
  if (hits() >= MAX_CHOICE) {
    _isReady = false;
    StartRoutine(ChoiceCompleteCoroutine());
  }
}

// Kinds 2 and 3 share a skin and are told apart by the prize text. Leaving the default skin also
// marks the coin as turned, which the shine and the reveal both check.
void Slot85_PickPopup::SetPickSkin(Skeleton& coin, int kind) {
  if (kind == 1) coin.SetSkin("Symbol2");
  if (kind == 4) coin.SetSkin("Symbol1");
  if (kind == 2 || kind == 3) coin.SetSkin("Symbol3");
  coin.SetToSetupPose();
}

Routine Slot85_PickPopup::TextTweenCoroutine(int index, Coins coin) {
  if (index >= std::ssize(_textList) || !_textList[index]) co_return;
  const Ref<Slot85_SpriteNumberCount> text = _textList[index];
  Node& node = text->GetNode();
  Tint& tint = node.GetOrAdd<Tint>();
  // Made transparent before the node is shown, so that the number does not flash up ahead of its
  // fade, which starts after 0.3333 s and is over at about 0.5 s.
  tint.color.a = 0;
  node.SetActive(true);
  text->SetNumber(coin, 0);
  co_await Seconds(kTextShowsAfter);
  FadeTo(tint, 1, kTextFade);
}

void Slot85_PickPopup::TextSetGray(int index) {
  if (index < std::ssize(_textList) && _textList[index] &&
      _textList[index]->GetNode().IsActiveSelf()) {
    _textList[index]->SetNumberGray();
  }
}

// The diagonals shine in turn on the coins that are still face down.
Routine Slot85_PickPopup::StartCoinAnimCoroutine() {
  while (true) {
    for (int g = 0; g < std::ssize(kShineGroups); ++g) {
      // The groups are 0.2 s apart; the rest follows the last at once, for a wave of 5 s.
      if (g > 0) co_await Seconds(kShineStep);
      for (const int i : kShineGroups[g]) {
        if (i < std::ssize(_buttonSkelList) && _buttonSkelList[i] &&
            _buttonSkelList[i]->Skin() == kDefaultSkin) {
          _buttonSkelList[i]->Play(NameOf(SkelCoinType::Default));
        }
      }
    }
    co_await Seconds(kShineRest);
  }
}

Routine Slot85_PickPopup::ChoiceCompleteCoroutine() {
  // Stopped first, or the next wave would restart coins in the middle of the reveal.
  _shiniyCoroutine.Stop();
  co_await Seconds(kBeforeReveal);
  PlaySFX(_sfxPickComplete);
  for (const Ref<Skeleton>& coin : _hitSkelList) {
    if (coin) coin->Loop(NameOf(SkelCoinType::Win));
  }
  for (int i = 0; i < std::ssize(_buttonSkelList); ++i) {
    const Ref<Skeleton>& coin = _buttonSkelList[i];
    if (std::ranges::find(_nohitSkelList, coin) == _nohitSkelList.end()) continue;
    TextSetGray(i);
    _buttonList[i]->SetEnabled(true);
    _buttonList[i]->SetInteractable(false);
    // A coin still face down is set at once to where its shine ends.
    if (coin && coin->Skin() == kDefaultSkin) {
      coin->Play(NameOf(SkelCoinType::Default));
      coin->AdvanceBy(kRevealSettle);
    }
  }
  if (_jackpotCallback) _jackpotCallback(true);
  co_await Seconds(kRevealSeconds);
  for (const Ref<Skeleton>& coin : _buttonSkelList) {
    if (!coin) continue;
    coin->Play(NameOf(SkelCoinType::Default));
    coin->SetSkin(kDefaultSkin);
    coin->SetToSetupPose();
  }
  // Has to come before Close: Reset passes over texts that are not active in the scene, so a prize
  // would stay on its text once the popup is hidden.
  Reset();
  SoundManager::Instance().StopBGM();
  Close();
}

void Slot85_PickPopup::Reset() {
  _resultQueue.clear();
  _resultIndexList.clear();
  _randomPickList.clear();
  _hitSkelList.clear();
  _nohitSkelList.clear();
  for (const Ref<Slot85_SpriteNumberCount>& text : _textList) {
    if (!text || !text->GetNode().IsActiveInScene()) continue;
    text->SetText("");
    text->GetNode().SetActive(false);
  }
  _isReady = false;
  _isDealt = false;
}

}  // namespace lumora
