/*
 * Prepares a slot scene that can start without the lobby. OnCreate picks up a machine from the
 * scene's own layout, and InitSlotInfo fills in the current game from the settings if none is
 * chosen. Each override does its part first and then continues with SlotScene.
 */
#include "slot/app/developer/dev_slot_scene.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "framework/screen/resolution_detecter.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_data_list.h"
#include "slot/engine/model/slot_util.h"

namespace lumora {

LUMORA_COMPONENT(DevSlotScene);

void DevSlotScene::Bind(Binder& b) {
  SlotScene::Bind(b);
  b.Field("m_SlotKind", m_SlotKind);
  b.Field("m_AssetBundleKind", m_AssetBundleKind);
  b.Field("m_Version", m_Version);
}

void DevSlotScene::OnCreate() {
  m_machine = GetNode().GetInChildren<SlotMachine>();
  // Found and switched off before SlotScene::OnCreate runs, so the base set-up begins with the
  // machine inactive.
  if (m_machine) m_machine->SetNodeActive(false);
  ResolutionDetecter::Instance();  // Makes one, where there is none yet.
  SlotScene::OnCreate();
}

Routine DevSlotScene::PrepareSceneCoroutine() {
  Lumora::Instance().Model->PopupList.clear();
  return SlotScene::PrepareSceneCoroutine();
}

void DevSlotScene::InitSlotInfo() {
  // A reference, so the assignments below change the current game for the whole application.
  Ref<SlotInfo>& current = Lumora::Instance().CurrentSlotInfo;
  if (!current) {
    const SlotDataListItem* item = SlotDataList::Current().GetItem(m_SlotKind);
    if (!item) throw Fault(fmt::format("the catalogue has no game of kind {}", m_SlotKind));

    current = SlotInfo::GetSlotInfo(item->kind);
    if (!current) {
      // This scene owns the entry and the application only refers to it, so it has to stay in the
      // member.
      m_unlistedGame = std::make_unique<SlotInfo>(item->kind);
      m_unlistedGame->Name = item->name;
      current = m_unlistedGame.get();
    }
    // Applies only to a game picked here; one chosen earlier keeps its bundle.
    current->SetBundleName(SlotUtil::GetAssetBundleName(m_AssetBundleKind));
  }
  SlotScene::InitSlotInfo();
}

}  // namespace lumora
