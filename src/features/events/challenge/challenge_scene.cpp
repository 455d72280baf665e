/*
 * Runs the opening of a full card pack from claim to departure. `PrepareSceneCoroutine` claims the
 * pack and `StartScene` deals the cards from the model; a tap on the pack then starts the opening
 * animation. Animation events lead onwards: the end of the opening makes the cards tappable, and a
 * later event opens the congratulations. In between, the flips are counted, and the last one
 * starts the closing. A failed claim skips all this and leaves after an alert.
 */
#include "features/events/challenge/challenge_scene.h"

#include <algorithm>
#include <cctype>

#include "account/common/failure_alert.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/animation/animation_event_helper.h"
#include "app/framework/scenes/scene_loader.h"
#include "features/events/challenge/challenge_scene_ui.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr const char* kOpen = "Open";
constexpr const char* kClose = "Close";
// Text of an animation event, compared exactly; the trigger `kOpen` differs from it by its capital
// letter.
constexpr const char* kOpenEnded = "open";
constexpr const char* kCongrats = "Congrats";
constexpr const char* kDeveloperScenePrefix = "dev_";

void Play(const SFXAudioClipInfo& sound, float delay = 0) {
  SoundManager::Instance().PlayFX(sound, delay);
}

std::string LowerCase(std::string text) {
  // The parameter is an unsigned char because `std::tolower` is undefined for negative values
  // other than EOF, which a plain char may hold.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

LUMORA_COMPONENT(ChallengeScene);

void ChallengeScene::Bind(Binder& b) {
  VeskScene::Bind(b);
  b.Field("_ui", _ui);
  b.Field("_content", _content);
  b.Field("_cardPack", _cardPack);
  b.Field("_sprites", _sprites);
  b.Field("_bgm", _bgm);
  b.Field("_sfxBonusTime", _sfxBonusTime);
  b.Field("_sfxBonusPack", _sfxBonusPack);
  b.Field("_sfxClickOpen", _sfxClickOpen);
  b.Field("_sfxOpenPack", _sfxOpenPack);
  b.Field("_sfxCardClick", _sfxCardClick);
  b.Field("_sfxOpenCards", _sfxOpenCards);
  b.Field("_sfxGetCard", _sfxGetCard);
  b.Field("_sfxGetCardHigh", _sfxGetCardHigh);
  b.Field("_sfxMixCard_1", _sfxMixCard_1);
  b.Field("_sfxMixCards", _sfxMixCards);
  b.Field("_sfxGetResult", _sfxGetResult);
  b.Field("_sfxCompletePopup", _sfxCompletePopup);
}

// ---- Preparation

void ChallengeScene::OnCreate() {
  VeskScene::OnCreate();
  _content->SetNodeActive(false);
}

// The claim's answer reaches the model on its way: it holds the cards and the pack's inbox entry.
Routine ChallengeScene::PrepareSceneCoroutine() {
  // Held in a local, so the same object is released at the end even if the member changes during
  // the claim.
  const auto preparation = _sceneYield;
  _server = LMHTTP::Instance();
  _model = Lumora::Instance().Model.get();
  _chModel = &_model->Challenge;
  _contentEvent = _content->GetNode().Get<AnimationEventHelper>();
  _content->ResetTrigger(kOpen);
  _content->ResetTrigger(kClose);
  m_failedClaim = nullptr;
  m_isLeaving = false;
  if (_chModel->IsComplted()) {
    const RequestPtr claim = co_await _server->CollectPack();
    // Only kept here; `StartScene` shows the alert, since the preparation has to finish first,
    // failure or not.
    if (!claim->IsSuccess()) m_failedClaim = claim;
  } else {
    // Only a developer comes here without a full pack.
    _chModel->TestComplete();
  }
  // Inactive cards are included because `OnCreate` has hidden the content. The order of this list
  // decides which card of the model goes to which place.
  _cards = GetNode().GetAllInChildren<ChallengeCard>(Inactive::Include);
  if (preparation) preparation->Done();
}

// ---- The show

void ChallengeScene::StartScene() {
  VeskScene::StartScene();
  _ui->Init(*this, {this, &ChallengeScene::OnCongratsComplete});
  // A pack that could not be opened has no cards to show.
  if (m_failedClaim) {
    StartRoutine(LeaveAfterFailedClaim(std::exchange(m_failedClaim, nullptr)));
    return;
  }
  _openedCount = 0;
  _content->SetNodeActive(true);
  m_packEvents = _contentEvent->OnAnimationEnd.Subscribe(this, &ChallengeScene::OnCardPackEvent);
  _contentEvent->OnCustomString.Subscribe(this, &ChallengeScene::OnCongrats);
  _cardPack->Init(*this, {this, &ChallengeScene::OnPackClick});
  // Counted before the first tap is possible, since `OnCardFlipped` compares against it. Places
  // without a card add nothing.
  m_cardsInPlay = 0;
  for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
    const auto card = _chModel->GetCardData(i);
    m_cardsInPlay += card.has_value();
    _cards[i]->Init(card, {this, &ChallengeScene::OnCardSelect},
                    {this, &ChallengeScene::OnCardFlipped});
  }
  SoundManager::Instance().PlayBGM(_bgm, {.volume = 1, .fadeIn = false});
  StartRoutine(StartSounds());
}

Routine ChallengeScene::LeaveAfterFailedClaim(RequestPtr claim) {
  co_await kWarningAlert.Open(claim);
  OnCongratsComplete();
}

// The waits add up: the sounds play about 0.2, 1.0 and 1.8 seconds after the start.
Routine ChallengeScene::StartSounds() {
  co_await Seconds(0.2f);
  Play(_sfxBonusTime);
  co_await Seconds(0.8f);
  Play(_sfxBonusPack);
  co_await Seconds(0.8f);
  Play(_sfxClickOpen);
}

void ChallengeScene::OnPackClick() {
  _content->SetTrigger(kOpen);
  StartRoutine(PackSoundCoroutine());
}

Routine ChallengeScene::PackSoundCoroutine() {
  co_await Seconds(0.2f);
  Play(_sfxOpenPack);
  co_await Seconds(0.5f);
  Play(_sfxOpenCards);
}

void ChallengeScene::OnCardPackEvent(const std::string& text) {
  if (text == kOpenEnded) ReadyCard();
}

void ChallengeScene::ReadyCard() {
  for (const Ref<ChallengeCard>& card : _cards) {
    // Places without a card were switched off by their `Init` and are passed over.
    if (card->GetNode().IsActiveInScene()) card->EnableCollider();
  }
}

void ChallengeScene::OnCardSelect(ChallengeCard& card) {
  Play(_sfxCardClick);
  // The second sound is delayed by 0.7 seconds so that it follows the click sound, and it already
  // depends on whether the card is a high one.
  Play(card.IsHigh ? _sfxGetCardHigh : _sfxGetCard, 0.7f);
}

void ChallengeScene::OnCardFlipped(ChallengeCard& /*card*/) {
  // With five cards in play, the fifth flip starts the closing, and the equality lets this happen
  // once. The count relies on each card reporting its flip once.
  if (++_openedCount == m_cardsInPlay) StartRoutine(CardCloseCoroutine());
}

Routine ChallengeScene::CardCloseCoroutine() {
  // Leaves the last card in view for 1.5 seconds before the content closes; the music stops half a
  // second later, with the second mixing sound.
  co_await Seconds(1.5f);
  _content->SetTrigger(kClose);
  Play(_sfxMixCard_1);
  co_await Seconds(0.5f);
  Play(_sfxMixCards);
  SoundManager::Instance().StopBGM();
}

void ChallengeScene::OnCongrats(const std::string& text) {
  // The content's animation decides when the result appears; other event texts are ignored.
  if (text == kCongrats) OpenCongrat();
}

void ChallengeScene::OpenCongrat() {
  Play(_sfxGetResult, 1);
  _ui->OpenCongrat({this, &ChallengeScene::CollectSound});
}

void ChallengeScene::CollectSound() { Play(_sfxCompletePopup, 1); }

// ---- Leaving

void ChallengeScene::OnCongratsComplete() {
  // The exchange returns the old value, so the first call leaves and repeated calls do nothing
  // until the next preparation resets the flag.
  if (std::exchange(m_isLeaving, true)) return;
  Lumora& root = Lumora::Instance();
  const std::string& lastScene = SceneLoader::LastSceneName();
  // The prefix is compared in lower case, so a last scene called "Dev_Test" leads back to the slot
  // just as the slot scene does.
  if (lastScene == Constants::Scene::SLOT ||
      LowerCase(lastScene).starts_with(kDeveloperScenePrefix)) {
    root.LoadSlot(root.CurrentSlotID());
  } else {
    root.LoadLobby();
  }
}

void ChallengeScene::LeaveScene() {
  m_packEvents.Cancel();
  // Needed here too, because the scene can be left before `CardCloseCoroutine` has stopped the
  // music.
  SoundManager::Instance().StopBGM();
  VeskScene::LeaveScene();
}

void ChallengeScene::ClearScene() { VeskScene::ClearScene(); }

// The pointer leads into `_sprites`, so it holds only as long as that list is not changed. If a
// grade is listed twice, the first entry wins.
const ChallengeCardSprite* ChallengeScene::FindSprites(PackType type) const {
  const auto found = std::ranges::find(_sprites, type, &ChallengeCardSprite::type);
  return found == _sprites.end() ? nullptr : &*found;
}

}  // namespace lumora
