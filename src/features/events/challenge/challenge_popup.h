#pragma once

#include <string>
#include <vector>

#include "account/common/feature_popup.h"
#include "platform/render/picture.h"

namespace lumora {

class Animator;
class Button;
class ChallengeItem;
class ChallengeModel;
class ChallengeSlider;
class Image;
class Text;
class VeskScene;
struct Remaintime;

// Three missions at a time, and the card pack that their points fill. A full pack is opened in the
// scene "Challenge".
class ChallengePopup final : public FeaturePopup {
 public:
  static constexpr int kRowCount = 3;

  void Bind(Binder& b) override;

  // The rows start these on the popup.
  Routine ItemRefreshCoroutine(Ref<ChallengeItem> item);
  Routine ItemCollectCoroutine(Ref<ChallengeItem> item);
  void ItemRefresh(ChallengeItem& item);
  void ItemCollect(ChallengeItem& item);
  void Gonow(ChallengeItem& item);
  void GotoLobby();

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void NoteSceneChange();
  void CreateItems();
  void UpdateTop();
  void UpdateProgress();
  void UpdateChallenges();
  void CheckRemainTime();
  void UpdateRemainTime(const Remaintime& countdown);
  void UpdateAll();
  Routine Reload();
  void OnCollect();
  void GonowSocial(ChallengeItem& item);
  void GonowSlot(ChallengeItem& item);
  bool CheckCondition(const ChallengeItem& item) const;

  Ref<Text> _packType;
  Ref<Animator> _top;
  std::vector<Picture> _packSprites;
  std::vector<Ref<Image>> _packImages;
  Ref<ChallengeSlider> _packPointSlider;
  Ref<Text> _txtProgress;
  Ref<Button> _btnClaim;
  Ref<ChallengeItem> _itemTemplate;
  Ref<Node> _alertClear;
  Ref<Text> _alertClearMessage;
  Ref<Node> _alertNewChallenge;

  std::vector<Ref<ChallengeItem>> _items;
  std::string _packName;
  ChallengeModel* _chModel = nullptr;
  bool _backFromChallengeScene = false;
  bool _isFirst = true;
  Ref<VeskScene> m_sceneSeen;  // The scene in which `_backFromChallengeScene` was last set.
  RoutineHandle m_reload;
};

}  // namespace lumora
