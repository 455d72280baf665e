#include "games/slot52/slot52_bonus_game.h"

#include <algorithm>
#include <limits>

#include "account/broadcast/broadcast_ui_congrat.h"
#include "app/net/user/user.h"
#include "framework/extensions/list_extensions.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Where a name of the template stands for the kind's name.
constexpr std::string_view kKindMark = "*";
// The positions that lose their entry unless it is the jackpot's kind.
constexpr int kExamined = 2;
// Neither the board nor its popup has a timer.
constexpr float kWaitsForThePlayer = std::numeric_limits<float>::infinity();

}  // namespace

LUMORA_COMPONENT(Slot52_BonusGame);
LUMORA_COMPONENT(Slot52_FreeSpinPopup);
LUMORA_COMPONENT(Slot52_ExtraPopup);
LUMORA_COMPONENT(Slot52_FreeSpinResult);
LUMORA_COMPONENT(Slot52_JackpotHUD);
LUMORA_COMPONENT(Slot52_JackpotPopup);

void Slot52_BonusGame::Bind(Binder& b) {
  JackpotPickBoard::Bind(b);
  b.Field("PickOutroSFX", PickOutroSFX);
}

std::string Slot52_BonusGame::getAniTypeName(int type) {
  switch (type) {
    case 0: return "minor";
    case 1: return "major";
    case 2: return "mega";
    default: return "grand";
  }
}

std::vector<int> Slot52_BonusGame::QueueFromShuffle(std::vector<int> shuffled, int jackpotType) {
  for (int position = 0; position < kExamined; ++position) {
    if (position < std::ssize(shuffled) && shuffled[position] != jackpotType) {
      shuffled.erase(shuffled.begin() + position);
    }
  }
  shuffled.push_back(jackpotType);
  return shuffled;
}

std::vector<int> Slot52_BonusGame::MakeResultQueue(int jackpotType) {
  std::vector<int> kinds;
  for (int kind = 0; kind < kKinds; ++kind) kinds.insert(kinds.end(), 2, kind);
  IListExtensions::Shuffle(kinds);
  return QueueFromShuffle(std::move(kinds), jackpotType);
}

std::string Slot52_BonusGame::AnimationFor(const std::string& name, int tier) const {
  std::string named = name;
  if (const size_t at = named.find(kKindMark); at != std::string::npos) {
    named.replace(at, kKindMark.size(), getAniTypeName(tier));
  }
  return named;
}

// The board is hidden in its template until the first game shows it.
void Slot52_BonusGame::OnCreate() {
  JackpotPickBoard::OnCreate();
  m_EnableSpaceKey = false;
}

void Slot52_BonusGame::OnFrame() {
  if (m_EnableSpaceKey && Input::KeyWentDown(Key::Space)) onClick(getSpaceIndex());
}

void Slot52_BonusGame::playBounsIntroSfx() { PlaySFX(PickIntro); }

void Slot52_BonusGame::Show(Coins totalBet) {
  m_EnableSpaceKey = false;
  m_closing = false;
  _totalBet = totalBet;
  if (!m_broadcastCongrat) {
    m_broadcastCongrat = GetNode().Root().GetInChildren<BroadCastUICongrat>(Inactive::Include);
  }
  StopSFX(PickIntro);
  JackpotPickBoard::Show();
  StartRoutine(enableSpaceKey());
}

void Slot52_BonusGame::Play(int jackpotType, Coins coin, std::function<void()> onJackpotPopup,
                            std::function<void()> onComplete) {
  m_type = jackpotType;
  m_winCoin = coin;
  m_OnJackpotPopupCallback = std::move(onJackpotPopup);
  m_OnCompleteCallback = std::move(onComplete);
  JackpotPickBoard::Play(jackpotType, [this] {
    m_EnableSpaceKey = false;
    StartRoutine(play3WinAni());
  });
}

Routine Slot52_BonusGame::enableSpaceKey() {
  co_await Seconds(kSpaceAfter);
  co_await Until([this] { return IsMinigameReady() || IsComplete(); });
  if (!IsComplete()) m_EnableSpaceKey = true;
}

int Slot52_BonusGame::getSpaceIndex() const {
  std::vector<int> unpicked;
  for (int i = 0; i < std::ssize(m_Buttons); ++i) {
    if (m_Buttons[i]->GetNode().IsActiveSelf()) unpicked.push_back(i);
  }
  if (unpicked.empty()) return -1;
  return unpicked[Random::Range(0, static_cast<int>(unpicked.size()))];
}

bool Slot52_BonusGame::onClick(int index) {
  if (index < 0 || index >= std::ssize(m_Buttons) || !IsMinigameReady() || resultQueue().empty() ||
      !m_Buttons[index]->GetNode().IsActiveSelf()) {
    return false;
  }
  OnButtonClick(m_Buttons[index], /*bPlaySFX=*/true);
  return true;
}

// The three of the awarded kind cheer, the others settle, and the popup follows their cheer.
Routine Slot52_BonusGame::play3WinAni() {
  co_await PlayWinAni();
  float cheer = 0;
  if (m_type >= 0 && m_type < std::ssize(m_JackpotItemObjects)) {
    cheer = m_JackpotItemObjects[m_type]->LengthOf(AnimationFor(wonName, m_type));
  }
  co_await Seconds(cheer);
  StopSFX(PickWin);
  PlaySFX(PickOutroSFX);
  showJackpotPopup();
}

void Slot52_BonusGame::showJackpotPopup() {
  if (m_broadcastCongrat) m_broadcastCongrat->QueryBroadcast();
  StartRoutine(OpenJackpotPopup());
  if (m_OnJackpotPopupCallback) m_OnJackpotPopupCallback();
}

// The game closes with the popup, also with one that could not be made.
Routine Slot52_BonusGame::OpenJackpotPopup() {
  co_await ShowPopupWith<Slot52_JackpotPopup>(std::string(kJackpotPopup),
                                              [this](Slot52_JackpotPopup& popup) {
                                                m_popup = &popup;
                                                popup.onClosing = [this] { BeginReset(); };
                                                popup.Init(m_type, m_winCoin, _totalBet);
                                              });
  if (m_popup) m_popup->onClosing = nullptr;
  m_popup = nullptr;
  if (m_closing) {
    EndReset();
  } else {
    onClose();
  }
}

// The popup shares where it offers it, and otherwise closes.
void Slot52_BonusGame::Share() {
  if (m_popup) m_popup->Share();
}

// Closes once, however many buttons or answers ask. The popup's close resets the board under
// it, and the board goes with the popup.
void Slot52_BonusGame::onClose() {
  if (m_popup) {
    m_popup->Close();
    return;
  }
  if (m_closing || !IsComplete()) return;
  BeginReset();
  StartRoutine(reSet());
}

Routine Slot52_BonusGame::reSet() {
  co_await Seconds(kResetSeconds);
  EndReset();
}

// Every item is covered again at once; the board goes a moment later.
void Slot52_BonusGame::BeginReset() {
  if (m_closing) return;
  m_closing = true;
  if (m_broadcastCongrat) m_broadcastCongrat->PlayCong();
  SoundManager::Instance().StopBGM();
  ResetGame();
  for (const Ref<Button>& button : m_Buttons) button->GetNode().SetActive(true);
  if (m_ItemRoot) m_ItemRoot->SetAlpha(1);
}

void Slot52_BonusGame::EndReset() {
  ResetGame();
  Hide();
  m_closing = false;
  if (const std::function<void()> done = std::exchange(m_OnCompleteCallback, nullptr)) done();
}

// ---- Popups

void Slot52_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("m_PopupTitle", m_PopupTitle);
}

void Slot52_JackpotPopup::Init(int jackpotType, Coins coin, Coins totalBet,
                               CloseCallback onCloseCallback) {
  for (const Ref<Skeleton>& title : m_PopupTitle) title->GetNode().SetActive(false);
  if (jackpotType >= 0 && jackpotType < std::ssize(m_PopupTitle)) {
    const Ref<Skeleton>& title = m_PopupTitle[jackpotType];
    const std::string name = Slot52_BonusGame::getAniTypeName(jackpotType);
    title->GetNode().SetActive(true);
    title->Play("jp_" + name + "Txt_start");
    title->QueueLoop("jp_" + name + "Txt_loop");
  }
  ResultPopup::Init(coin, totalBet, kWaitsForThePlayer, std::move(onCloseCallback));
}

// The board's reset hides the titles at once; the popup stays a moment over the covered board.
void Slot52_JackpotPopup::OnClosing() {
  for (const Ref<Skeleton>& title : m_PopupTitle) title->GetNode().SetActive(false);
  if (onClosing) onClosing();
}

// It goes with the board, once the board has stood covered for its moment.
Routine Slot52_JackpotPopup::Outro() { co_await Seconds(Slot52_BonusGame::kResetSeconds); }

// Only the title of the jackpot's kind plays; the frame stands still.
GamePopup::Style Slot52_JackpotPopup::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .amount = Amount::Written,
          .onSpace = SpaceAction::None,
          .amountFormat = {.digits = AmountFormat::Digits::GroupedOrBlank}};
}

GamePopup::Style Slot52_FreeSpinPopup::GetStyle() const {
  return {.intro = "freespin_start", .loop = "freespin_loop", .spaceAfter = 1};
}

GamePopup::Style Slot52_ExtraPopup::GetStyle() const {
  return {.intro = "freespin_start",
          .loop = "freespin_loop",
          .onSpace = SpaceAction::None,
          .closesAfter = kClosesAfter};
}

void Slot52_FreeSpinResult::onSpaceInput() {
  if (IsLocked()) return;
  if (User::Me().IsGuest()) {
    Share();
  } else {
    PlayButtonSound();
    ShareWin();
  }
}

// It plays no animation.
GamePopup::Style Slot52_FreeSpinResult::GetStyle() const {
  return {.intro = "",
          .loop = "",
          .spaceAfter = 1,
          .amount = Amount::Written,
          .onSpace = SpaceAction::Share};
}

}  // namespace lumora
