#pragma once

#include <string>
#include <vector>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/http/wait_for_http_req.h"
#include "features/events/challenge/challenge_card.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

class AnimationEventHelper;
class Animator;
class ChallengeSceneUI;
class LMHTTP;
class LMModel;

// The scene "Challenge", where a full card pack is opened: the pack is tapped open, each card is
// tapped over, and the totals are collected before the player goes back.
class ChallengeScene final : public VeskScene {
 public:
  void Bind(Binder& b) override;

  void StartScene() override;
  void LeaveScene() override;
  void ClearScene() override;

  // Back to the game that the player came from, or else to the lobby.
  void OnCongratsComplete();
  // None for a grade without pictures.
  const ChallengeCardSprite* FindSprites(PackType type) const;

 private:
  void OnCreate() override;
  Routine PrepareSceneCoroutine() override;

  Routine StartSounds();
  void OnPackClick();
  Routine PackSoundCoroutine();
  void OnCardPackEvent(const std::string& text);
  void ReadyCard();
  void OnCardSelect(ChallengeCard& card);
  void OnCardFlipped(ChallengeCard& card);
  Routine CardCloseCoroutine();
  void OnCongrats(const std::string& text);
  void OpenCongrat();
  void CollectSound();
  Routine LeaveAfterFailedClaim(RequestPtr claim);

  Ref<ChallengeSceneUI> _ui;
  Ref<Animator> _content;
  Ref<ChallengeCardPack> _cardPack;
  std::vector<ChallengeCardSprite> _sprites;
  SoundClip _bgm;
  SFXAudioClipInfo _sfxBonusTime;
  SFXAudioClipInfo _sfxBonusPack;
  SFXAudioClipInfo _sfxClickOpen;
  SFXAudioClipInfo _sfxOpenPack;
  SFXAudioClipInfo _sfxCardClick;
  SFXAudioClipInfo _sfxOpenCards;
  SFXAudioClipInfo _sfxGetCard;
  SFXAudioClipInfo _sfxGetCardHigh;
  SFXAudioClipInfo _sfxMixCard_1;
  SFXAudioClipInfo _sfxMixCards;
  SFXAudioClipInfo _sfxGetResult;
  SFXAudioClipInfo _sfxCompletePopup;

  Ref<AnimationEventHelper> _contentEvent;
  Ref<LMHTTP> _server;
  LMModel* _model = nullptr;
  ChallengeModel* _chModel = nullptr;
  std::vector<Ref<ChallengeCard>> _cards;
  int _openedCount = 0;
  int m_cardsInPlay = 0;  // The cards for which the pack has a card.
  RequestPtr m_failedClaim;
  Subscription m_packEvents;
  bool m_isLeaving = false;
};

}  // namespace lumora
