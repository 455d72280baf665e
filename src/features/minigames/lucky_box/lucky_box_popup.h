#pragma once

#include <vector>

#include "account/common/feature_popup.h"
#include "features/minigames/lucky_box/lucky_box_model.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/render/picture.h"

namespace lumora {

class Animator;
class Image;
class LuckyBoxMain;
class NumberCount;
class Text;

// Opens one box of coins or five, for gems or else for money.
class LuckyBoxPopup final : public FeaturePopup {
 public:
  using LuckyBoxModel = lumora::LuckyBoxModel;
  static constexpr const auto& VALUE_LIST = LuckyBoxModel::VALUE_LIST;

  // Also the claim's "spinType", and the place of the product.
  enum class OpenType { None = -1, Once = 0, Many = 1 };

  struct InboxInfo {
    int inboxID = 0;
    int coins = 0;
    int gems = 0;
  };

  void Bind(Binder& b) override;

  void OnClickOnce() { Choose(OpenType::Once); }
  void OnClickMany() { Choose(OpenType::Many); }
  void OnCompleteOnceOpen();
  void Collect();
  void ResetForOpen() { _currentType = OpenType::None; }
  void PlayBackButtonSound();

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;

 private:
  const ProductInfo& ProductOf(OpenType type) const;
  void Choose(OpenType type);
  Routine BuyProduct(ProductInfo product);

  Routine StartOpenCoroutine();
  // False, and reported, when there is nothing to show.
  Task<bool> RequestClaimCoroutine();
  void UpdateClaimData(const Json& answer);
  bool HasItemForEachBox() const;
  Routine PlayOnceAnimCoroutine();
  Routine PlayManyAnimCoroutine();
  void OpenCollect();
  Routine CollectCoroutine();
  void CloseCollect();
  void OfferBoxes();
  void ResetData();

  void UpdateGem(int gems);
  void UpdateButtonTexts();
  void UpdateDisplayCoins();
  void UpdateImages();
  void UpdateImage(int index);
  void ShowPrize(const Node& prize, int item) const;
  void UpdateOpenedDisplay();
  void CloseOpendList();
  void SetOpenButtonsInteractable(bool interactable);

  Ref<LuckyBoxMain> _sub;
  Ref<Animator> _opendListAnim;
  Ref<Button> _collectButton;
  Ref<Button> _onceButton;
  Ref<Button> _manyButton;
  Ref<Node> _onceGemImageObj;
  Ref<Node> _manyGemImageObj;
  Ref<Text> _onceGemText;
  Ref<Text> _manyGemText;
  // Each of these three kinds of prize has an image and a text below it.
  std::vector<Ref<Node>> _coinsList;
  Ref<Node> _itemOnceResultObject;
  std::vector<Ref<Node>> _itemManyResultObject;
  std::vector<Picture> _itemMiniImageList;
  std::vector<Ref<Image>> _itemOpendImageList;
  std::vector<Ref<Text>> _manyTextList;
  Ref<NumberCount> _gemText;  // May be none.
  SFXAudioClipInfo _sfxOpenPopup;
  SFXAudioClipInfo _sfxClick;
  SFXAudioClipInfo _sfxResultList;
  SFXAudioClipInfo _sfxOpenBox;
  SFXAudioClipInfo _sfxClickBackButton;

  int _count = 0;  // Boxes opened so far.
  InboxInfo _inboxInfo;
  std::vector<int> _itemList;
  OpenType _currentType = OpenType::None;
  LuckyBoxModel _model;
};

}  // namespace lumora
