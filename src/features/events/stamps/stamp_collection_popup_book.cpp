// The open book: a stage's sets, a set's stamps, and one stamp.

#include <fmt/format.h>

#include "app/core/constants.h"
#include "app/framework/popups/popup_animator.h"
#include "features/events/stamps/color_modifier.h"
#include "features/events/stamps/stamp_collection_popup.h"
#include "features/events/stamps/stamp_nodes.h"
#include "framework/text/string_util.h"
#include "lobby/icons/icon_item.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

using namespace StampNodes;
using StringUtil::ToComma;

constexpr const char* kIcon = "loadedImage";
// Shown as the total where the album has no set for a button, which then reads 0 / 10.
constexpr size_t kUsualSetSize = 10;

std::string CompletedText(const SCSet& set) {
  return fmt::format("<size=40><u>{}</u></size>\n<size=30>Completed</size>", set.title);
}

Picture LoadedPicture(const Button& button) {
  return button.GetNode().Find(kIcon)->Get<IconItem>()->GetSprite();
}

void ShowPicture(Image& image, Picture picture) {
  // The test has to come before the picture is moved away in the next line.
  image.SetEnabled(static_cast<bool>(picture));
  image.SetPicture(std::move(picture));
}

}  // namespace

void StampCollectionPopup::ShowSetList(bool shown) {
  // One list is shown at a time; `GoBack` tells the level by which list is active.
  _inStageSetList->SetNodeActive(shown);
  _inStageStampList->SetNodeActive(!shown);
}

void StampCollectionPopup::ShowIcon(const Node& icon, int set, int stamp,
                                    const Ref<Button>& loadedOn) {
  IconItem& item = *icon.Get<IconItem>();
  // The button's picture is reused if it has one already; otherwise, or with no button given, the
  // icon is requested by season, stage, set and stamp. A stamp of `kNone` stands for the set
  // itself.
  if (const Picture loaded = loadedOn ? LoadedPicture(*loadedOn) : Picture()) {
    item.Clear();
    item.SetSprite(loaded);
  } else {
    item.UpdateIcon(m_album.m_season, m_SelectedStage, set, stamp);
  }
}

void StampCollectionPopup::ShowRarity(const Node& rarity, const SCItem* item) {
  Image& image = *rarity.Get<Image>();
  // Rarity 1 uses the first picture, so with five pictures the range is 1 to 5, and 0 or 6 shows
  // none.
  const bool hasGrade = item && item->rarity >= 1 && item->rarity <= std::ssize(_stampRarity);
  ShowPicture(image, hasGrade ? _stampRarity[item->rarity - 1] : Picture());
  if (hasGrade) image.SetNativeSize();
  // The recolouring stays on for a stamp that is missing or not yet found.
  rarity.Get<ColorModifier>()->SetEnabled(!item || !item->IsFound());
}

// ---- The sets of a stage

void StampCollectionPopup::UpdateSetList(bool updateAll) {
  // Without `updateAll` just the badges and the stage's offer are refreshed, which is enough after
  // a claim or a look at new stamps.
  const SCStage* const stage = m_album.Stage(m_SelectedStage);
  if (!stage) return;
  if (updateAll) ShowStageInfo(*stage);

  for (int index = 0; index < std::ssize(_setButtons); ++index) {
    const Node& button = _setButtons[index]->GetNode();
    const SCSet* const set = m_album.Set(m_SelectedStage, index);
    if (updateAll) {
      ShowIcon(*button.Find(kIcon), index, kNone);
      Write(button, "countbg",
            fmt::format("<color=#FFCC00>{} </color>/ {}", set ? set->GetCompletedCount() : 0,
                        set ? set->items.size() : kUsualSetSize));
    }
    // A completed set shows no new mark: before the claim the reward badge takes its place,
    // afterwards neither is shown.
    button.Find("new")->SetActive(set && set->GetNewCount() > 0 && !set->completedSet);
    button.Find("HasReward")->SetActive(set && set->HasReward());
  }
  // Comes last, so that the list beneath is up to date when the reward panel opens.
  if (stage->HasReward()) OfferStageReward(*stage);
}

void StampCollectionPopup::ShowStageInfo(const SCStage& stage) {
  const Node& book = *_inStage->GetNode().Find("ResolutionLocalScale/book");
  Write(book, "left/StageInfo/num", fmt::format("stage {}", stage.number));
  Write(book, "left/Reward/texts/text (2)", ToComma(stage.rewardCoins) + " COINS");
  const int stageCount = static_cast<int>(m_album.m_stageList.size());
  // Stages count from 1 and children from 0: stage 3 passes 2.
  ShowOnlyChild(*book.Find("left/StageInfo/title"), stage.number - 1, stageCount);
  ShowOnlyChild(*book.Find("BG"), stage.number - 1, stageCount);
}

void StampCollectionPopup::OfferStageReward(const SCStage& stage) {
  for (int i = 0; i < std::ssize(_stageCompleteDecoList); ++i) {
    _stageCompleteDecoList[i]->SetActive(i + 1 == stage.number);
  }
  Write(m_stageComplete.panel->GetNode(), "Content/Deco/Coin/CoinText", ToComma(stage.rewardCoins));
  m_stageComplete.Open();
}

// ---- The stamps of a set

void StampCollectionPopup::SelectSet(int set) {
  // Refused before anything changes, so a button without a set leaves the selection as it was.
  if (!m_album.Set(m_SelectedStage, set)) return;
  m_SelectedSet = set;
  Play(Constants::Sound::COMMON_TAB);
  ShowSetList(false);
  UpdateItemList();
}

void StampCollectionPopup::UpdateItemList() {
  SCSet* const set = m_album.Set(m_SelectedStage, m_SelectedSet);
  if (!set) return;

  const Node& list = _inStageStampList->GetNode();
  // `SelectSet` got this index from a place among `_setButtons`, so it finds the button whose
  // picture can be reused.
  ShowIcon(*list.Find("SetImage"), m_SelectedSet, kNone, _setButtons[m_SelectedSet]);
  _setCompleteRewardAnim->SetNodeActive(set->IsClaimed());
  Write(_setCompleteRewardAnim->GetNode(), "Label", CompletedText(*set));
  Write(list, "reward/txt (1)", fmt::format("complete {} to win", set->title));
  Write(list, "reward/txt (2)", ToComma(set->rewardCoins) + " coins");

  for (int index = 0; index < std::ssize(_stampButtons); ++index) {
    const Node& button = _stampButtons[index]->GetNode();
    const SCItem* const item = m_album.Item(m_SelectedStage, m_SelectedSet, index);
    const Node& icon = *button.Find(kIcon);
    ShowIcon(icon, m_SelectedSet, index);
    // Unlike the rarity, the icon of a missing stamp is not recoloured.
    icon.Get<ColorModifier>()->SetEnabled(item && !item->IsFound());
    ShowRarity(*button.Find("rarity"), item);
    button.Find("New")->SetActive(item && item->status == ItemStatus::New);
  }

  // Returns before the stamps lose their `New` status, so their marks come up again if the set is
  // redrawn.
  if (set->HasReward()) return OfferSetReward(*set);
  if (set->GetNewCount() == 0) return;
  for (SCItem& item : set->items) {
    // The marks drawn above stay for this visit; from the next drawing on, the stamp counts as
    // seen.
    if (item.status == ItemStatus::New) item.status = ItemStatus::Found;
  }
  // Takes the new mark off the set's button, now that its count is 0.
  UpdateSetList(false);
}

void StampCollectionPopup::OfferSetReward(const SCSet& set) {
  const Node& content = *m_setComplete.panel->GetNode().Find("Content");
  ShowPicture(*content.Find("SetImage")->Get<Image>(), LoadedPicture(*_setButtons[m_SelectedSet]));
  Write(content, "CompleteMark", CompletedText(set));
  Write(content, "CoinText", ToComma(set.rewardCoins));
  m_setComplete.Open();
}

// ---- One stamp

void StampCollectionPopup::SelectItem(int stamp) {
  if (!m_album.Item(m_SelectedStage, m_SelectedSet, stamp)) return;
  // Has to precede `PlayOpen`, whose start runs `UpdateItemInfo` on the selected stamp.
  m_SelectedItem = stamp;
  Play(Constants::Sound::COMMON_TAB);
  _stampInfo->PlayOpen();
}

void StampCollectionPopup::UpdateItemInfo() {
  const SCItem* const item = m_album.Item(m_SelectedStage, m_SelectedSet, m_SelectedItem);
  if (!item) return;

  const Node& content = *_stampInfo->GetNode().Find("Content");
  const Node& paper = *content.Find("stampPaper");
  paper.Get<Animator>()->SetBool("active", item->IsFound());
  paper.Find("CompleteMark")->SetActive(item->IsFound());
  // The set exists here, because `Item` found the stamp through it.
  Write(paper, "CompleteMark", CompletedText(*m_album.Set(m_SelectedStage, m_SelectedSet)));
  ShowIcon(*paper.Find(kIcon), m_SelectedSet, m_SelectedItem, _stampButtons[m_SelectedItem]);
  ShowRarity(*paper.Find("rarity"), item);
  Write(content, "txt_head", item->title);
  Write(content, "txt_body", item->IsFound() ? item->script : _keepSpiningMessage);
}

}  // namespace lumora
