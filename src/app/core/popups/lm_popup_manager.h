#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/popups/popup_arguments.h"
#include "app/core/popups/popup_asset.h"
#include "app/framework/popups/custom_popup_manager.h"
#include "app/framework/popups/popup_message.h"

namespace lumora {

class HighlightCountUI;

// Runs when a popup closes. When the popup could not be opened it runs too, with none.
using PopupCallback = Callback<const Ref<CustomPopup>&>;

// Opens every popup of the application, behind a spinner while its template loads, and shows the
// server's popups in turn. A popup appears a frame after its request at the earliest.
//
//   co_await Lumora::Instance().Popup->OpenShop();  // Goes on when the shop has closed.
//
// docs/popups.md tells how to add one.
class LMPopupManager final : public CustomPopupManager {
 public:
  using Opening = std::shared_ptr<WaitForPopup>;
  // A server entry. It becomes the popup's `Info`; one for another scene opens nothing.
  using Entry = std::optional<PopupInfo>;

  static constexpr float kNoDim = 0;
  static constexpr float kUsualDim = 0.8f;

  void Bind(Binder& b) override;

  // The shop and the player's account.
  Opening OpenShop(PopupCallback cb = {});
  Opening OpenFirstPurchase(PopupCallback cb = {});
  Opening OpenPaymentSuccessPopup(ProductInfo productInfo, InboxReward reward,
                                  PopupCallback cb = {});
  // These two show a fixed text, whatever the message and the type of error.
  Opening OpenPaymentFailurePopup(std::string_view message, std::string_view errorType,
                                  PopupCallback cb = {});
  Opening OpenPaymentPendingPopup(std::string_view message, std::string_view errorType,
                                  PopupCallback cb = {});
  Opening OpenVIP();
  Opening OpenVIPCongrat();
  Opening OpenInbox(PopupCallback cb = {});
  Opening OpenFriends(FriendsTab defaultTab = FriendsTab::Myfriends, PopupCallback cb = {});
  Opening OpenProfile(std::string userid = {});
  Opening OpenProfileModify(std::string userName = {},
                            int avatarID = ProfileModifyArguments::kNoAvatar, Vec3 pos = {0, 0, 0},
                            float dimmedAlpha = kUsualDim, PopupCallback cb = {});
  Opening OpenSettingPopup(bool account = false, PopupCallback cb = {});
  Opening OpenNeedHelp(PopupCallback cb = {});
  Opening OpenNeedHelpQuestion(PopupCallback cb = {});
  Opening OpenReserveNewSlotPopup(PopupCallback cb = {});
  Opening OpenRateUs(PopupCallback cb = {});
  Opening OpenFBConnect(Entry info = {}, PopupCallback cb = {});

  // The lobby and the slot screen.
  Opening OpenNotice(Entry info = {}, PopupCallback cb = {});
  Opening OpenHighBet(Ref<SlotInfo> info, PopupCallback cb = {});
  Opening OpenBroadcast(PopupCallback cb = {});
  Opening OpenSlotWin(Coins winCoin, Coins currentLinebet, int lines, WinType winType,
                      CountDurationCallback durationTime, PopupCallback cb = {});
  Opening OpenSlotJackpot(Coins winCoin, Coins currentLinebet, int lines,
                          CountDurationCallback durationTime, PopupCallback cb = {});
  Opening OpenCoinAnimation(Coins winCoin, Coins lineBet, bool useDefaultSound, SoundClip bgmAudio,
                            SoundClip winCountAudio, CountDurationCallback durationTime,
                            PopupCallback cb, float duration);
  Opening OpenSlotFreeGiftPopup(Entry info = {}, PopupCallback cb = {});
  Opening OpenSlotFreeGiftPopup(int inboxID, InboxReward reward, PopupCallback cb = {});
  Opening OpenSlotFreeResultPopup(Entry info = {}, PopupCallback cb = {});
  Opening OpenSlotFreeResultPopup(Coins winCoin, PopupCallback cb = {});

  // Bonuses.
  Opening OpenBonus(bool isBack = false, PopupCallback cb = {});
  Opening OpenDailyBonus(PopupCallback cb = {});
  Opening OpenDailySpin(PopupCallback cb = {});
  Opening OpenDailySpin(InboxReward inboxReward);
  Opening OpenLuckyBonus(PopupCallback cb = {});
  Opening OpenWelcomeGift(Entry info = {});
  Opening OpenWelcomeBackBonus(Entry info = {});
  Opening OpenFreeGift(Entry info = {}, PopupCallback cb = {});
  Opening OpenLuckyYou(Entry info = {});
  Opening OpenVault(PopupCallback cb = {});
  Opening OpenVIPWheel(PopupCallback cb = {});

  // Events and gem games.
  Opening OpenBingo(BingoViewType type = BingoViewType::Stage, PopupCallback cb = {});
  Opening OpenPuzzle(PopupCallback cb = {});
  Opening OpenPuzzleRemind(PopupCallback cb = {});
  Opening OpenChallenge(PopupCallback cb = {});
  Opening OpenStampCollection(Entry info = {}, PopupCallback cb = {});
  Opening OpenStampReceive(Entry info = {}, PopupCallback cb = {});
  Opening OpenGemExchange(bool isBack = false, PopupCallback cb = {});
  Opening OpenLuckyBall(PopupCallback cb = {});
  Opening OpenLuckySpin(PopupCallback cb = {});
  Opening OpenLuckyBox(PopupCallback cb = {});
  Opening OpenLuckyMachine(PopupCallback cb = {});

  // System messages. Here `cb` means yes: it runs only for the submit button, or when a notice has
  // closed itself.
  Opening OpenSystemAlert(std::string message, std::string submit = {}, std::string title = {},
                          PopupCallback cb = {}, float dimmedAlpha = kUsualDim);
  Opening OpenSystemAlert(const PopupMessage& msg, PopupCallback cb = {},
                          float dimmedAlpha = kUsualDim);
  Opening OpenSystemAlert(const PopupInfo& info, PopupCallback cb = {},
                          float dimmedAlpha = kUsualDim);
  Opening OpenSystemConfirm(std::string message, std::string submit = {}, std::string cancel = {},
                            std::string title = {}, PopupCallback cb = {},
                            float dimmedAlpha = kUsualDim, std::string imageURL = {});
  Opening OpenSystemConfirm(const PopupMessage& msg, PopupCallback cb = {},
                            float dimmedAlpha = kUsualDim, std::string imageURL = {});
  Opening OpenSystemNoti(std::string message, float time, std::string title = {},
                         PopupCallback cb = {}, float dimmedAlpha = kUsualDim,
                         std::string imageURL = {});
  Opening OpenSystemNoti(const PopupMessage& msg, float time, PopupCallback cb = {},
                         float dimmedAlpha = kUsualDim, std::string imageURL = {});

  // The spinner, which opens at once. There is one: the first to close it closes it for all.
  Opening OpenLoading(float dimmedAlpha = kUsualDim);
  void CloseLoading();

  // What all openers come to; a feature may call it with a record of its own. `wait` may be none.
  Opening OpenPopupAsync(Opening wait, const PopupAsset& asset, PopupCallback cb = {},
                         float dimmedAlpha = kUsualDim);
  void PreloadAsset(const PopupAsset& asset);

  using CustomPopupManager::GetPopup;
  template <class T = CustomPopup>
  Ref<T> GetPopup(PopupType type) const {
    return GetPopup<T>(static_cast<int>(type));
  }

  // The coin and gem counters above the popups. They are raised only while a popup is open.
  void HighlightCoin();
  void HighlightGem();
  // The top bar's counter `originUI` calls these whenever its amount changes.
  void HighlightAndHideCoin(const Ref<Node>& originUI, Coins coin, float animDuration);
  void HighlightAndHideGem(const Ref<Node>& originUI, int gem, float animDuration);
  void HideHighlightUI();

  // Takes the entries out of `list` and shows them one at a time, those added meanwhile included,
  // and then calls `callback`. Ignored while a queue is running. `list` is the model's, and must
  // outlast the queue.
  void StartQueue(std::vector<PopupInfo>& list, Callback<> callback = {});
  // Leaves the open popup open, and the other entries in their list.
  void StopQueue();
  void ClearQueue();
  // Removes the first such entry from the list of a queue that has not finished.
  void RemovePopupInQueue(std::string_view type);
  // Whether the entry may be shown in the current scene.
  static bool CheckPopupInfoScene(const Entry& info);
  // None for a type that this client does not know.
  Opening OpenPopupFromServer(const PopupInfo& info);

  bool IsQueueRunning = false;

  PopupAsset loading;
  PopupAsset alert;
  PopupAsset rateUs;
  PopupAsset fbConnect;
  PopupAsset notice;
  PopupAsset highBet;
  PopupAsset shop;
  PopupAsset firstPurchase;
  PopupAsset purchaseAlert;
  PopupAsset vip;
  PopupAsset vipCongrat;
  PopupAsset inbox;
  PopupAsset friends;
  PopupAsset profile;
  PopupAsset profileModify;
  PopupAsset setting;
  PopupAsset needHelp;
  PopupAsset needHelpQ;
  PopupAsset reserveNewSlot;
  PopupAsset broadcast;
  PopupAsset slotWinDefault;
  PopupAsset slotJackpotDefault;
  PopupAsset slotCoinDefault;
  PopupAsset slotFreespinGift;
  PopupAsset slotFreespinPopup;
  PopupAsset bonus;
  PopupAsset dailyBonus;
  PopupAsset dailySpin;
  PopupAsset lukcyBonus;
  PopupAsset welcomeGift;
  PopupAsset welcomeBackBonus;
  PopupAsset freeGift;
  PopupAsset luckyYou;
  PopupAsset vault;
  PopupAsset megaWheel;
  PopupAsset bingo;
  PopupAsset puzzle;
  PopupAsset puzzleRemind;
  PopupAsset challenge;
  PopupAsset stampCollection;
  PopupAsset stampReceived;
  PopupAsset gemExchange;
  PopupAsset luckyball;
  PopupAsset luckyspin;
  PopupAsset luckybox;
  PopupAsset luckymachine;

 private:
  void OnCreate() override;
  bool CanCloseWhenDimmedClicked(int popupType) const override;

  Opening Open(const PopupAsset& asset, PopupCallback cb, float dimmedAlpha = kUsualDim);
  Opening OpenFor(Entry info, const PopupAsset& asset, PopupCallback cb = {});
  template <class Arguments>
  Opening OpenWith(Arguments arguments, const PopupAsset& asset, PopupCallback cb = {},
                   float dimmedAlpha = kUsualDim);

  Routine LoadAndOpen(Opening wait, PopupAsset asset, PopupCallback cb, float dimmedAlpha);
  Ref<CustomPopup> MakePopup(const PopupAsset& asset, WaitForPopup& wait);
  Ref<Node> CopyTemplate(const PopupAsset& asset);

  void Highlight(const Ref<HighlightCountUI>& counter) const;
  void HighlightAndHide(const Ref<HighlightCountUI>& counter, const Ref<Node>& originUI,
                        uint64_t value, float animDuration) const;

  Routine RunQueue(Callback<> callback);

  Ref<HighlightCountUI> _highlgihtCoin;
  Ref<HighlightCountUI> _highlgihtGem;
  std::vector<PopupInfo>* _popupList = nullptr;
  RoutineHandle _queueCoroutine;
};

}  // namespace lumora
