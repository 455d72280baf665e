/*
 * Runs the puzzle event's popup: it loads the skin and the board, sends the player's picks to the
 * server, and plays out the answers. Ready fetches the config, the skin and the state in that
 * order, and OpenAction then checks for a stage reward still to be claimed. Card clicks enter
 * through OnClickCardItem, and ClaimPuzzle leads to a match, a mismatch or a wait for the second
 * card. Server answers pass through SetData, which refreshes the shared stage, chance and reward
 * state and may close the popup. Routines coordinate with the cards through `_isFlipping`, and
 * with the reward panels through a signal.
 */
#include "features/events/puzzle/puzzle_popup.h"

#include "account/common/countdown_label.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "features/events/puzzle/puzzle_card_item.h"
#include "features/events/puzzle/puzzle_panels.h"
#include "features/events/puzzle/puzzle_tab.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

constexpr float kFadeInSeconds = 0.5f;
constexpr float kChanceCountSeconds = 0.3f;
constexpr float kMatchPauseSeconds = 0.6f;
constexpr float kMismatchPauseSeconds = 0.5f;

PuzzleModel& Model() { return Lumora::Instance().Model->Puzzle; }

void Play(const SFXAudioClipInfo& sound) { SoundManager::Instance().PlayFX(sound); }

// Builds a puzzle request from an action and optional fields, and sends it. Callers await the
// result and pass it to Succeeded before reading its data.
RequestPtr Ask(const char* action, const JsonObject& fields = {}) {
  const RequestPtr request = LMHTTP::Instance().CreateRequest(LMHTTP::PUZZLE);
  request->Add("action", action);
  for (const auto& [key, value] : fields) request->Add(key, value);
  return LMHTTP::Instance().Send(request);
}

}  // namespace

LUMORA_COMPONENT(PuzzlePopup);

void PuzzlePopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_tab", _tab);
  b.Field("_matchupPopup", _matchupPopup);
  b.Field("_clearPopup", _clearPopup);
  b.Field("_itemList", _itemList);
  b.Field("_contentGroup", _contentGroup);
  b.Field("_cardGroup", _cardGroup);
  b.Field("_chanceCountText", _chanceCountText);
  b.Field("_rewardText", _rewardText);
  b.Field("_remainedTimeText", _remainedTimeText);
  b.Field("_webTip", _webTip);
  b.Field("_bg", _bg);
  b.Field("_titleBg", _titleBg);
  b.Field("_dimmed", _dimmed);
  b.Field("_bgm", _bgm);
  b.Field("_sfxMatched", _sfxMatched);
  b.Field("_sfxNotMatched", _sfxNotMatched);
  b.Field("_sfxPopupMatched", _sfxPopupMatched);
  b.Field("_sfxPopupClear", _sfxPopupClear);
  b.Field("_sfxOpenCard", _sfxOpenCard);
  b.Handler("PlayBGM", &PuzzlePopup::PlayBGM);
  b.Handler("StopBGM", &PuzzlePopup::StopBGM);
}

// ---- Opening and closing

void PuzzlePopup::OnCreate() {
  CustomPopup::OnCreate();
  _downloader.SetOnCompleteDownloads({this, &PuzzlePopup::OnCompleteDownloads});
  _anim = nullptr;  // The content fades in during `Ready` instead.
}

Routine PuzzlePopup::Ready() {
  // Closing the popup while a reward panel is open stops ShowReward before it can hide the dimmer,
  // so it is reset here.
  _dimmed->SetActive(false);
  _contentGroup->SetAlpha(0);
  Init();
  Spinner spinner(/*dim=*/0.0f);

  const RequestPtr config = co_await Ask(ACTION_CONFIG);
  if (!Succeeded(config)) co_return;
  if (!GetBoolean(config->Data, "isActive")) {
    Model().isEnable = false;
    co_return;
  }
  // The skin comes before the state, because SetData looks up the card faces in the downloader.
  co_await _downloader.DownloadWebDatum(config->Data);

  const RequestPtr query = co_await LMHTTP::Instance().QueryPuzzle();
  if (!Succeeded(query)) co_return;
  SetData(query->Data);
  // SetData closes the popup when the event is finished, inactive or out of time. Without this
  // check the board would be unlocked on a closed popup.
  if (!IsOpen()) co_return;
  UpdateCardItemsLockState();
  _isReady = true;
  _cardGroup->interactable = true;

  co_await NextFrame();
  FadeTo(_contentGroup, 1, kFadeInSeconds);
  spinner.Close();
  co_await Seconds(kFadeInSeconds);
}

void PuzzlePopup::Init() {
  // A first card left waiting from an earlier opening would otherwise be paired with the first
  // click of this one.
  _pickingPool.reset();
  for (size_t i = 0; i < _itemList.size(); ++i) _itemList[i]->Init(static_cast<int>(i), *this);
  _clearPopup->Init(*this);
  _matchupPopup->Init(*this);
}

void PuzzlePopup::OpenAction() {
  CustomPopup::OpenAction();
  // The state read in Ready may already be claimable, for example if the player left before
  // collecting the stage reward.
  StartRoutine(CheckClear());
}

void PuzzlePopup::CloseAction() {
  // Stops the routines that still wait for a request, a flip or a panel, so that none of them goes
  // on after closing. The countdown is stopped as well, so it does not report the event's end to a
  // closed popup.
  StopAllRoutines();
  KillTweens(_contentGroup);
  _remainedTimeText->Stop();
  CustomPopup::CloseAction();
}

// Shows the alert without waiting for it and marks the popup as not ready. A caller that gets
// false should leave the request's data alone.
bool PuzzlePopup::Succeeded(const RequestPtr& request) {
  if (request->IsSuccess()) return true;
  _isReady = false;
  kWarningAlert.Open(request);
  return false;
}

// ---- The skin

void PuzzlePopup::OnCompleteDownloads() {
  PreUpdateWebImages();
  PreUpdateWebTexts();
}

void PuzzlePopup::PreUpdateWebImages() {
  SetImage(*_bg, _downloader.GetSprite(PuzzleDownloader::STAGE_BG));
  SetImage(*_titleBg, _downloader.GetSprite(PuzzleDownloader::TITLE));
  _clearPopup->PreUpdateBg(_downloader.GetSprite(PuzzleDownloader::RESULT_BG));
  const Picture back = _downloader.GetSprite(PuzzleDownloader::CARD_BACK);
  for (const Ref<PuzzleCardItem>& card : _itemList) card->PreUpdateBackCardImage(back);
}

void PuzzlePopup::PreUpdateWebTexts() {
  _tab->UpdateItemText(_downloader.StageTitle(1), _downloader.StageTitle(2),
                       _downloader.StageTitle(3));
  _webTip->SetText(_downloader.GetText(PuzzleDownloader::TEXT_TIPS));
}

void PuzzlePopup::SetSprite(Image& image, Picture sprite) {
  // An image without a picture is disabled rather than drawn blank. The test has to come before
  // the picture is moved away.
  image.SetEnabled(static_cast<bool>(sprite));
  image.SetPicture(std::move(sprite));
}

void PuzzlePopup::SetImage(Image& image, Picture sprite) {
  SetSprite(image, std::move(sprite));
  image.GetNode().SetLocalScale(1);
  // The native size comes from the picture, so an empty one leaves the size as it was.
  if (image.GetPicture()) image.SetNativeSize();
  image.SetColor(kWhite);
}

// ---- The server's state

void PuzzlePopup::SetData(const Json& answer) {
  if (GetBoolean(answer, "finish")) {
    Model().SetQueryData(answer);
    return Close();
  }
  // A missing "isActive" counts as active, so only an explicit false closes the popup.
  if (!GetBoolean(answer, "isActive", true)) return Close();

  _isClaimable = GetBoolean(answer, "claimable");
  _stage = GetInt(answer, "stageNo");
  _rewardText->SetNumber(GetULong(answer, "reward"), false);
  // An answer without an inbox entry keeps the reward read earlier.
  if (answer.Has("inbox")) ReadReward(answer["inbox"]);
  if (answer.Has("remainSeconds")) {
    _remainedTimeText->Start(RemainTimeType::Event, GetInt(answer, "remainSeconds"),
                             {this, &PuzzlePopup::OnEventEnded});
    // Starting the countdown can end the event at once when no time remains, and OnEventEnded then
    // closes the popup.
    if (!IsOpen()) return;
  }
  UpdateChance(GetInt(answer, "chance"));
  Model().SetQueryData(answer);
  // Needs the new `_stage` from above, because the face pictures are looked up by stage and
  // symbol.
  UpdateFrontCardItems(answer["stage"]);
  _tab->UpdateState(_stage);
}

void PuzzlePopup::ReadReward(const Json& inbox) {
  _rewardInfo = {.id = GetInt(inbox, "inboxID"), .reward = GetULong(inbox, "coins")};
}

void PuzzlePopup::OnEventEnded() {
  Model().isEnable = false;
  Close();
}

void PuzzlePopup::UpdateChance(int count) {
  // A negative count leaves the shown and stored chances untouched.
  if (count < 0) return;
  _chance = count;
  Model().UpdateChance(count);
  _chanceCountText->SetNumber(count, kChanceCountSeconds);
}

// A card that the list lacks is out of play.
void PuzzlePopup::UpdateFrontCardItems(const Json& stageList) {
  for (size_t i = 0; i < _itemList.size(); ++i) {
    const Json& entry = stageList[i];
    const int symbol = GetInt(entry, "no");
    // The "pick" flag marks a card as completed, which UpdateLockState later turns into a locked
    // card lying face up.
    _itemList[i]->PostUpdateFrontCardInfos(symbol, !entry.IsObject() || GetBoolean(entry, "pick"),
                                           _downloader.CardFace(_stage, symbol));
  }
}

void PuzzlePopup::UpdateCardItemsLockState() {
  for (const Ref<PuzzleCardItem>& card : _itemList) card->UpdateLockState();
}

// ---- Turning cards

void PuzzlePopup::OnClickCardItem(int index, int cardNumber) {
  Play(_sfxOpenCard);
  const PickInfo pick{index, cardNumber};
  // The exchange empties the pool in the same step that reads it, so a third click starts a new
  // pair. Clicking card 4 and then card 7 sends a claim for 4 alone, then one for 4 and 7
  // together.
  if (const std::optional<PickInfo> waiting = std::exchange(_pickingPool, std::nullopt)) {
    StartRoutine(ClaimPuzzle(*waiting, pick));
  } else {
    _pickingPool = pick;
    StartRoutine(ClaimPuzzle(pick, std::nullopt));
  }
}

// After a failure the board stays locked, because the server's may differ from it.
Routine PuzzlePopup::ClaimPuzzle(PickInfo first, std::optional<PickInfo> second) {
  // Blocks further clicks until the answer has been played out, so claims do not overlap. The
  // group is released only at the end of the routine.
  _cardGroup->interactable = false;
  _isFlipping = true;
  const RequestPtr claim =
      co_await Ask("claim", {{FIRST_CARD, std::to_string(first.index)},
                             {SECOND_CARD, second ? std::to_string(second->index) : ""}});
  if (!Succeeded(claim)) co_return;

  if (!second) {
    co_await FlipsEnded();
  } else if (first.cardNumber == second->cardNumber) {
    co_await ShowMatch(first.cardNumber, claim->Data);
  } else {
    co_await ShowMismatch(first, *second, claim->Data);
  }
  _isFlipping = false;
  _cardGroup->interactable = true;
}

// The picture and texts are looked up before SetData, which may replace `_stage` with the next
// one. SetData then reads the inbox entry that ShowReward displays, so it must run before the
// panel opens.
Routine PuzzlePopup::ShowMatch(int symbol, Json answer) {
  co_await FlipsEnded();
  _matchupPopup->PostUpdateCardImage(_downloader.CardFace(_stage, symbol));
  _matchupPopup->PostUpdateBodyText(_downloader.MatchupBody(_stage, symbol));
  _matchupPopup->PostUpdateTitleText(_downloader.MatchupTitle(_stage, symbol));
  SetData(answer);
  Play(_sfxMatched);
  co_await Seconds(kMatchPauseSeconds);

  Play(_sfxPopupMatched);
  co_await ShowReward(_matchupPopup);
  co_await CheckClear();
  UpdateCardItemsLockState();
}

Routine PuzzlePopup::ShowMismatch(PickInfo first, PickInfo second, Json answer) {
  // Raised again for the shake and the turn back, so that FlipsEnded below waits for this motion.
  // A card lowers the flag in ComeToRest, and both cards run for the same time.
  _isFlipping = true;
  co_await Seconds(kMismatchPauseSeconds);
  Play(_sfxNotMatched);
  _itemList[first.index]->OnShakingBack();
  _itemList[second.index]->OnShakingBack();
  co_await FlipsEnded();
  // Applied only after the cards have turned back, so that an answer that closes the popup does
  // not cut the motion short.
  SetData(answer);
}

Wait PuzzlePopup::FlipsEnded() {
  return While([this] { return _isFlipping; });
}

Routine PuzzlePopup::ShowReward(Ref<PuzzleRewardPanel> panel) {
  _dimmed->SetActive(true);
  const Signal closed;
  // The signal serves as the panel's close callback, so this routine resumes when the panel
  // closes. It is a local of the routine and lives across the wait.
  panel->Open(_rewardInfo.reward, closed);
  co_await closed;
  _dimmed->SetActive(false);
}

// ---- The end of a stage

Routine PuzzlePopup::CheckClear() {
  if (!_isClaimable) co_return;
  co_await RequestClearCoroutine();
  co_await QueryPuzzleCoroutine();
}

Routine PuzzlePopup::RequestClearCoroutine() {
  const RequestPtr clear = co_await Ask(ACTION_CLEAR);
  if (!Succeeded(clear) || !clear->Data.Has("inbox")) co_return;
  ReadReward(clear->Data["inbox"]);
  Play(_sfxPopupClear);
  // `_stage` still names the cleared stage here, because the next one arrives only with the query
  // that follows.
  _clearPopup->UpdateTexts(_downloader.StageTitle(_stage));
  co_await ShowReward(_clearPopup);
}

Routine PuzzlePopup::QueryPuzzleCoroutine() {
  const RequestPtr query = co_await LMHTTP::Instance().QueryPuzzle();
  if (!Succeeded(query)) co_return;
  SetData(query->Data);
  UpdateCardItemsLockState();
}

// ---- Sound

void PuzzlePopup::PlayCommonCollect() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
}

void PuzzlePopup::PlayBGM() { SoundManager::Instance().PlayBGM(_bgm.audioClip); }

void PuzzlePopup::StopBGM() { SoundManager::Instance().StopBGM(); }

}  // namespace lumora
