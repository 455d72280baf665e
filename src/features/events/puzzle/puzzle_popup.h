#pragma once

#include <optional>
#include <vector>

#include "app/framework/popups/custom_popup.h"
#include "app/net/http/wait_for_http_req.h"
#include "features/events/puzzle/puzzle_downloader.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"

namespace lumora {

class CountdownLabel;
class Image;
class NumberCount;
class PuzzleCardItem;
class PuzzleClear;
class PuzzleMatchup;
class PuzzleRewardPanel;
class PuzzleTab;
class Text;

// The card-matching event. Two cards are turned for a chance; pairs and finished stages pay coins.
class PuzzlePopup final : public CustomPopup {
 public:
  static constexpr const char* ACTION_CONFIG = "config";
  static constexpr const char* ACTION_CLEAR = "clear";
  static constexpr const char* FIRST_CARD = "card1";
  static constexpr const char* SECOND_CARD = "card2";

  void Bind(Binder& b) override;

  // For the cards and the reward panels.
  int Chance() const { return _chance; }
  int InboxID() const { return _rewardInfo.id; }
  void SetIsFlipping(bool isFlipping) { _isFlipping = isFlipping; }
  void OnClickCardItem(int index, int cardNumber);
  void PlayCommonCollect();

  // Without a sprite the image shows nothing. `SetImage` also resets its size and colour.
  static void SetSprite(Image& image, Picture sprite);
  static void SetImage(Image& image, Picture sprite);

 private:
  struct RewardInfo {
    int id = 0;  // Of its inbox entry.
    Coins reward = 0;
  };
  struct PickInfo {
    int index = 0;
    int cardNumber = 0;
  };

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void Init();
  // Reports a failed request, after which the popup is no longer ready.
  bool Succeeded(const RequestPtr& request);

  void OnCompleteDownloads();
  void PreUpdateWebImages();
  void PreUpdateWebTexts();

  void SetData(const Json& answer);
  void ReadReward(const Json& inbox);
  void OnEventEnded();
  void UpdateChance(int count);
  void UpdateFrontCardItems(const Json& stageList);
  void UpdateCardItemsLockState();

  Routine ClaimPuzzle(PickInfo first, std::optional<PickInfo> second);
  Routine ShowMatch(int symbol, Json answer);
  Routine ShowMismatch(PickInfo first, PickInfo second, Json answer);
  Routine ShowReward(Ref<PuzzleRewardPanel> panel);
  Wait FlipsEnded();

  Routine CheckClear();
  Routine RequestClearCoroutine();
  Routine QueryPuzzleCoroutine();

  void PlayBGM();
  void StopBGM();

  Ref<PuzzleTab> _tab;
  Ref<PuzzleMatchup> _matchupPopup;
  Ref<PuzzleClear> _clearPopup;
  std::vector<Ref<PuzzleCardItem>> _itemList;
  Ref<CanvasGroup> _contentGroup;
  Ref<CanvasGroup> _cardGroup;
  Ref<NumberCount> _chanceCountText;
  Ref<NumberCount> _rewardText;
  Ref<CountdownLabel> _remainedTimeText;
  Ref<Text> _webTip;
  Ref<Image> _bg;
  Ref<Image> _titleBg;
  Ref<Node> _dimmed;
  SFXAudioClipInfo _bgm;
  SFXAudioClipInfo _sfxMatched;
  SFXAudioClipInfo _sfxNotMatched;
  SFXAudioClipInfo _sfxPopupMatched;
  SFXAudioClipInfo _sfxPopupClear;
  SFXAudioClipInfo _sfxOpenCard;

  PuzzleDownloader _downloader;
  RewardInfo _rewardInfo;
  std::optional<PickInfo> _pickingPool;  // The first card of a pair, until the second is turned.
  int _chance = 0;
  int _stage = 0;
  bool _isClaimable = false;  // The stage is done, and its "clear" is due.
  bool _isFlipping = false;
};

}  // namespace lumora
