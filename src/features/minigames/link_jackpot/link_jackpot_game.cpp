/*
 * Plays the link jackpot over the slot machine after a winning spin. ResultState starts
 * ShowMiniGameCoroutine, which locks the player's controls, closes the curtain, creates the mini
 * game from its bundle, waits for it to finish and then puts everything back. The swaps are made
 * behind the closed curtain. The Open functions show the popups of the game from the same bundle,
 * and their result can be awaited.
 */
#include "features/minigames/link_jackpot/link_jackpot_game.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/extensions/scene_object_extension.h"
#include "features/minigames/link_jackpot/link_jackpot_curtain.h"
#include "features/minigames/link_jackpot/link_jackpot_slot.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/app/scene/slot_keyboard_control.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kPopupDim = 0.2f;
// The machine steps back while the link jackpot slot is in front of it.
constexpr Vec3 kMachineAside{0, 0, -10};

}  // namespace

LUMORA_COMPONENT(LinkJackpotGame);

void LinkJackpotGame::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_top", _top);
  b.Field("_curtain", _curtain);
}

void LinkJackpotGame::SetSlotBottomUI(SlotBottomUI& bottomUI) {
  _slotBottomUI = bottomUI;
  // Finds the spin button in two steps, inactive nodes included. If either is missing,
  // _slotSpinButton stays as it was, and SetSlotLocked passes over an empty reference.
  const Ref<Node> buttons =
      SceneObjectExtension::Find(bottomUI.GetNode(), "SpinButtons", /*includeInactive=*/true);
  if (!buttons) return;
  if (const Ref<Node> spin =
          SceneObjectExtension::Find(buttons, "Spin", /*includeInactive=*/true)) {
    _slotSpinButton = spin->Get<Button>();
  }
}

void LinkJackpotGame::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  model = &Lumora::Instance().Model->LinkJackpot;
}

void LinkJackpotGame::SpinStateFromIdle() {
  SlotUIModule::SpinStateFromIdle();
  // Looked up on leaving idle, when a slot is present, and then kept for the later spins.
  if (!_keyboard && slot) _keyboard = slot->GetNode().Get<SlotKeyboardControl>();
}

void LinkJackpotGame::ResultState() {
  // An ordinary spin ends here; only a result that the model marks as a link jackpot win starts
  // the game.
  if (!model || !model->HasLinkJackpotWin) return;
  StartRoutine(ShowMiniGameCoroutine());
}

LMPopupManager::Opening LinkJackpotGame::OpenPopup(PopupType type, const char* assetName,
                                                   PopupCallback closeCallback) {
  _assetPopup = {.assetType = PopupAsset::AssetType::Bundle,
                 .popupType = type,
                 .assetBundleName = Constants::AssetBundle::LINK_JACKPOT_GAME,
                 .assetName = assetName};
  // Every popup opens through here, with the same bundle and dimming; callers differ only in type,
  // asset and callback.
  return Lumora::Instance().Popup->OpenPopupAsync(std::make_shared<WaitForPopup>(), _assetPopup,
                                                  std::move(closeCallback), kPopupDim);
}

LMPopupManager::Opening LinkJackpotGame::OpenLinkGameStart(PopupCallback closeCallback) {
  return OpenPopup(PopupType::LinkGameStart, "LinkGame_intro", std::move(closeCallback));
}

LMPopupManager::Opening LinkJackpotGame::OpenJackpotGameStart(PopupCallback closeCallback) {
  return OpenPopup(PopupType::LinkJackpotStart, "JackpotLinkGame_intro", std::move(closeCallback));
}

LMPopupManager::Opening LinkJackpotGame::OpenTotalWin(PopupCallback closeCallback) {
  return OpenPopup(PopupType::LinkJackpotCong, "LinkJackpot_totalWin", std::move(closeCallback));
}

LMPopupManager::Opening LinkJackpotGame::OpenJackpotPopup(PopupCallback closeCallback) {
  return OpenPopup(PopupType::LinkJackpotResult, "jackpot_popup", std::move(closeCallback));
}

// Leaves _slotMachine empty if the bundle gives no node or the node has no LinkJackpotSlot. The
// caller must check it before playing.
void LinkJackpotGame::CreateSlotMachine() {
  _miniGame =
      ABManager::Instance().GetSceneObject(Constants::AssetBundle::LINK_JACKPOT_GAME, "MiniGame");
  _slotMachine = _miniGame ? _miniGame->Get<LinkJackpotSlot>() : nullptr;
  if (!_slotMachine) return;
  _miniGame->SetActive(true);
  _slotMachine->Init(*this);
}

// Also handles a game that was only partly created: a node without its slot is still removed. Both
// references are cleared, so a second call does nothing.
void LinkJackpotGame::DestroySlotMachine() {
  if (_slotMachine) _slotMachine->Close();
  if (_miniGame) {
    _miniGame->SetActive(false);
    _miniGame->Destroy();
  }
  _miniGame = nullptr;
  _slotMachine = nullptr;
}

// The game goes on to rest while the link jackpot is played; only the player's spin button and
// keys are locked, and the spins that the game would start by itself wait at its rest.
void LinkJackpotGame::SetSlotLocked(bool locked) {
  if (_slotSpinButton) _slotSpinButton->SetInteractable(!locked);
  if (_keyboard) _keyboard->SetInteractable(!locked);
  if (slot) slot->holdAutomaticSpins = locked;
}

Routine LinkJackpotGame::ShowMiniGameCoroutine() {
  // Locked before the first wait, so that the player cannot start a spin while the curtain closes.
  SetSlotLocked(true);
  co_await _curtain->Close();
  co_await OpenLinkGameStart();

  CreateSlotMachine();
  // Without its slot the prize stays in the inbox.
  if (_slotMachine) {
    // The curtain is still closed here, so the player does not see the machine jump back.
    if (slot) slot->GetNode().SetLocalPosition(kMachineAside);
    co_await _curtain->Open();
    // Waits for the whole link jackpot game; the curtain closes again only after it.
    co_await _slotMachine->OnGameStatus();
    co_await _curtain->Close();
  }
  // The curtain is closed on both paths: by the branch above, or still from the start if no slot
  // was created. So the last Open is right for either.
  DestroySlotMachine();
  if (slot) slot->GetNode().SetLocalPosition({0, 0, 0});
  co_await _curtain->Open();
  // Unlocked last, when the machine is back in place and in view.
  SetSlotLocked(false);
}

}  // namespace lumora
