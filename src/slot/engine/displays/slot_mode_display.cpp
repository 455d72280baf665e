/*
 * Makes nodes, images, skeleton skins or sprites match the mode of the machine's model. The base
 * class looks for the model in `UpdateMode`, stores the mode and calls `ApplyMode`, which each
 * display overrides. Later changes of the model come in through `OnModelMode` and are applied only
 * under `ALWAYS`. The displays look the mode up in their own lists.
 */
#include "slot/engine/displays/slot_mode_display.h"

#include <algorithm>

#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "slot/engine/machine/base_slot_machine.h"

namespace lumora {
namespace {

// The first entry wins when a mode is listed twice. The pointer leads into the list itself, so the
// list must not change while one is kept, as `SlotModeImageDisplay` does between calls.
template <class Info>
const Info* FindMode(const std::vector<Info>& list, const std::string& mode) {
  const auto found = std::ranges::find(list, mode, &Info::mode);
  return found == list.end() ? nullptr : &*found;
}

template <class T>
void FadeOutAndHide(T& target, float seconds) {
  // The node stays active until the fade ends, so an active node may be on its way out. Completing
  // the tween early runs this callback as well.
  FadeTo(target, 0, seconds).OnComplete({&target, [&target] { target.SetNodeActive(false); }});
}

}  // namespace

void BaseSlotModeDisplay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_DefaultMode", m_DefaultMode);
  b.Field("actionType", actionType);
  // Activation can come before the machine has its model; this gives the display another chance to
  // find it.
  b.Handler("OnSlotMachineInit", &BaseSlotModeDisplay::TakeModeOfModel);
}

// What is passed without a model does not matter, since `UpdateMode` then replaces it.
void BaseSlotModeDisplay::TakeModeOfModel() { UpdateMode(m_Model ? m_Model->mode.Get() : ""); }

void BaseSlotModeDisplay::UpdateMode(std::string mode) {
  // Until a model is found, each call searches again and shows `m_DefaultMode`, whatever mode it
  // was given. Once found, this branch is never entered again, which keeps the subscription to
  // one.
  if (!m_Model) {
    const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
    m_Model = machine ? machine->model : nullptr;
    mode = m_lastModelMode = m_Model ? m_Model->mode.Get() : m_DefaultMode;
    if (m_Model) m_Model->mode.SubscribeToChanges(this, &BaseSlotModeDisplay::OnModelMode);
  }
  m_CurrentMode = std::move(mode);
  ApplyMode();
}

void BaseSlotModeDisplay::OnModelMode(const std::string& mode) {
  // Compares with the model's last mode, not with `m_CurrentMode`, which a direct `UpdateMode` may
  // have changed. If the model stays at "free" and a caller has set "bonus", a repeated "free"
  // does not undo it.
  if (std::exchange(m_lastModelMode, mode) == mode) return;
  if (actionType == SloModeSkinType::ALWAYS) UpdateMode(mode);
}

LUMORA_COMPONENT(SlotModeDisplay);

void SlotModeDisplay::SlotModeSceneObjectInfo::Bind(Binder& b) {
  b.Field("mode", mode);
  b.Field("sceneObject", sceneObject);
}

void SlotModeDisplay::Bind(Binder& b) {
  BaseSlotModeDisplay::Bind(b);
  b.Field("m_InfoList", m_InfoList);
}

void SlotModeDisplay::ApplyMode() {
  if (!FindMode(m_InfoList, m_CurrentMode)) return;
  // A node may be listed under several modes.
  for (const auto& info : m_InfoList) {
    // Asks all entries about the node, not just this one. For a node under "base" and "free", the
    // "free" entry would otherwise switch it off again in mode "base".
    info.sceneObject->SetActive(std::ranges::any_of(m_InfoList, [&](const auto& each) {
      return each.sceneObject == info.sceneObject && each.mode == m_CurrentMode;
    }));
  }
}

LUMORA_COMPONENT(SlotModeImageDisplay);

void SlotModeImageDisplay::SlotModeImageInfo::Bind(Binder& b) {
  b.Field("mode", mode);
  b.Field("imageList", imageList);
}

void SlotModeImageDisplay::Bind(Binder& b) {
  BaseSlotModeDisplay::Bind(b);
  b.Field("m_TweenDuration", m_TweenDuration);
  b.Field("m_InfoList", m_InfoList);
}

void SlotModeImageDisplay::ApplyMode() {
  const SlotModeImageInfo* current = FindMode(m_InfoList, m_CurrentMode);
  // The same entry again starts no new fade. An unlisted mode clears `m_CurrentInfo` but leaves
  // the images; on return the lists are walked again, and `Show` leaves alone what is still
  // visible.
  if (std::exchange(m_CurrentInfo, current) == current || !current) return;
  for (const SlotModeImageInfo& info : m_InfoList) {
    for (const Ref<Image>& image : info.imageList) {
      if (&info == current) {
        Show(*image);
      } else if (std::ranges::count(current->imageList, image) == 0) {
        Hide(*image);
      }
    }
  }
}

void SlotModeImageDisplay::Show(Image& image) const {
  // First, because an image that is fading out only seems to be visible.
  CompleteTweens(image);
  // An image shared by the old and the new mode stays as it is instead of blinking.
  if (image.GetNode().IsActiveSelf()) return;
  image.SetNodeActive(true);
  if (m_TweenDuration <= 0) return;
  image.SetColor(kWhite.WithAlpha(0));
  FadeTo(image, 1, m_TweenDuration);
}

void SlotModeImageDisplay::Hide(Image& image) const {
  if (!image.GetNode().IsActiveSelf()) return;
  // Brings a running fade-in to its end, so that it does not work against the fade-out.
  CompleteTweens(image);
  if (m_TweenDuration > 0) {
    FadeOutAndHide(image, m_TweenDuration);
  } else {
    image.SetNodeActive(false);
  }
}

LUMORA_COMPONENT(SlotModeSkeletonSkinDisplay);

void SlotModeSkeletonSkinDisplay::SlotModeSkinInfo::Bind(Binder& b) {
  b.Field("mode", mode);
  b.Field("skinName", skinName);
}

void SlotModeSkeletonSkinDisplay::Bind(Binder& b) {
  BaseSlotModeDisplay::Bind(b);
  b.Field("m_SkinInfoList", m_SkinInfoList);
}

void SlotModeSkeletonSkinDisplay::OnCreate() { m_Skel = GetNode().Get<Skeleton>(); }

void SlotModeSkeletonSkinDisplay::ApplyMode() {
  const SlotModeSkinInfo* info = FindMode(m_SkinInfoList, m_CurrentMode);
  if (!info) return;
  // Runs even if the skin is already worn, so each activation restarts the skeleton.
  m_Skel->Reset();
  m_Skel->SetSkin(info->skinName);
}

LUMORA_COMPONENT(SlotModeSpriteDisplay);

void SlotModeSpriteDisplay::SlotModeSpriteInfo::Bind(Binder& b) {
  b.Field("mode", mode);
  b.Field("spriteRenderer", spriteRenderer);
}

void SlotModeSpriteDisplay::Bind(Binder& b) {
  BaseSlotModeDisplay::Bind(b);
  b.Field("duration", duration);
  b.Field("m_InfoList", m_InfoList);
}

void SlotModeSpriteDisplay::ApplyMode() {
  if (!FindMode(m_InfoList, m_CurrentMode)) return;
  for (const SlotModeSpriteInfo& info : m_InfoList) {
    Sprite& sprite = *info.spriteRenderer;
    // Settles earlier fades first: a sprite that was fading out becomes inactive, and the test
    // below sees its real state.
    CompleteTweens(sprite);
    if (info.mode != m_CurrentMode) {
      if (sprite.GetNode().IsActiveSelf()) FadeOutAndHide(sprite, duration);
    } else if (m_CurrentSprite != &sprite) {
      m_CurrentSprite = sprite;
      sprite.SetNodeActive(true);
      // The first sprite keeps its own colour and skips the fade. The loop goes on, because later
      // entries may still have to be hidden.
      if (std::exchange(m_FirstStart, false)) continue;
      sprite.color = kWhite.WithAlpha(0);
      FadeTo(sprite, 1, duration);
    }
  }
}

}  // namespace lumora
