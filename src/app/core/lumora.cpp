/*
 * Creates the one root object of the app and builds in a fixed order what hangs on it. OnCreate
 * claims the instance slot, or destroys the newcomer when the slot is taken. Init then sets up the
 * framework, the user, the model, the scene loader and the services, and OnStart adds the loading
 * screen and the popups. CreateLumora does nothing while a root exists, and Unload empties the
 * slot so that a new one can be made.
 */
#include "app/core/lumora.h"

#include "app/core/constants.h"
#include "app/core/countdown/remain_time_checker.h"
#include "app/core/effects/collect_effector.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/purchases/iap_payment_check.h"
#include "app/core/requests/lm_http.h"
#include "app/core/scenes/loading_screen.h"
#include "app/core/user/lm2_user.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/extensions/scene_object_extension.h"
#include "app/framework/images/my_load.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/framework/settings/project_info.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/mobile/apps_flyer_manager.h"
#include "app/net/social/my_sns.h"
#include "app/net/utilities/landing_url_parser.h"
#include "framework/koa_main.h"
#include "framework/screen/resolution_detecter.h"
#include "framework/sound/sound_manager.h"
#include "platform/assets/bundle_cache.h"
#include "platform/device/host.h"
#include "platform/scene/screen.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"
#include "slot/engine/model/slot_data_list.h"

namespace lumora {
namespace {

// 128 days, or 11,059,200 seconds.
constexpr int64_t kCacheExpirySeconds = 128 * 24 * 60 * 60;
constexpr uint64_t kCacheMaxBytes = uint64_t{1} << 30;
constexpr float kResolutionCheckSeconds = 0.3f;

void InitFramework() {
  using namespace Constants::App;
  Resolution::Init(SCREEN_RESOLUTION_MODE, static_cast<int>(SCREEN_RESOLUTION_SIZE.x),
                   static_cast<int>(SCREEN_RESOLUTION_SIZE.y));
  KoaMain::Init(SCREEN_RESOLUTION_MODE, SCREEN_RESOLUTION_SIZE, POPUP_LAYER_NAME,
                ABManager::UseSimulateInEditor);
  SoundManager::Instance().SetBgmVolume(1);
  SoundManager::Instance().SetFxVolume(1);
}

}  // namespace

LUMORA_COMPONENT(Lumora);

Lumora::Lumora() = default;
Lumora::~Lumora() = default;

Ref<Lumora> Lumora::TryInstance() { return InstanceSlot<Lumora>(); }

void Lumora::CreateLumora() {
  if (!TryInstance()) Node::Create("Lumora").Add<Lumora>();
}

void Lumora::Unload() {
  // The slot is emptied before the node is destroyed, so TryInstance stops returning the old root
  // at once. Without a root nothing happens.
  if (const Ref<Lumora> root = std::exchange(InstanceSlot<Lumora>(), nullptr)) {
    root->SetNodeActive(false);
    root->GetNode().Destroy();
  }
}

void Lumora::OnCreate() {
  if (TryInstance()) {
    // A second root returns before Init, so it creates no services and subscribes to no events.
    SetEnabled(false);
    GetNode().Destroy();
    return;
  }
  // Set before Init, so that whatever Init creates can already find the root.
  InstanceSlot<Lumora>() = this;
  GetNode().KeepAcrossScenes();
  Init();
}

void Lumora::Init() {
  InitFramework();
  LandingURl = std::make_unique<LandingURLParser>();
  Service<BundleCache>().SetExpirySeconds(kCacheExpirySeconds);
  Service<BundleCache>().SetMaxBytes(kCacheMaxBytes);
  User::SetMe(std::make_unique<LM2User>());

  Model = std::make_unique<LMModel>();
  Model->TimeChecker = GetNode().Add<RemainTimeChecker>();
  // The type needs its namespace here, because the member of the same name hides it.
  SceneLoader = GetNode().Add<lumora::SceneLoader>();
  SceneLoader->Initialize({Constants::Scene::LOGIN, Constants::Scene::LOBBY, Constants::Scene::SLOT,
                           Constants::Scene::CHALLENGE});
  Effector = GetNode().Add<CollectEffector>();
  // Has to follow the creation of Model, which is registered there as a listener.
  CreateServices();

  Resolution = ResolutionDetecter::Instance();
  Resolution->StartDetect(kResolutionCheckSeconds);
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  // Links are listened to last, when the model and the services that a handler may need exist.
  AppsFlyerManager::Instance().OnAppLinkEvent.Subscribe(this, &Lumora::AppsFlyerAppLinkCallback);
  MyFB::OnAppLinkEvent().Subscribe(this, &Lumora::OnFBAppLinkEvent);
}

void Lumora::CreateServices() {
  using SceneObjectExtension::Create;
  Create<MyLoad>(GetNode());
  Create<MyFB>(GetNode());
  // The listener added next holds a bare pointer to the model, so Model has to live for as long as
  // the server can call it.
  LMHTTP& server = Create<LMHTTP>(GetNode());
  // Being the first listener, the model is up to date for all others.
  server.AddListener({Model.get(), &LMModel::OnResponse});
  Create<MySNS>(GetNode());
  Create<IAPPaymentCheck>(GetNode());

  const ProjectInfo& project = *ProjectInfo::Instance();
  server.Init(project.webPath(), project.appVersion, ProjectInfo::StoreID);
}

void Lumora::OnStart() {
  LoadingScreen = LoadSceneObject<lumora::LoadingScreen>(Constants::ResourcesPath::LOADING);
  Popup = LoadSceneObject<LMPopupManager>(Constants::ResourcesPath::LMPOPUPMANAGER);
  if (SceneLoader::CurrentSceneName() == Constants::Scene::LOGIN) StartRoutine(RunFirstScene());
}

// The copy hangs below the root's node, which is kept across scenes, so the loading screen and the
// popups need loading only once.
Node& Lumora::LoadSceneObject(const std::string& path) {
  return Instantiate(*Library::BuiltIn().Template(path), GetNode());
}

void Lumora::OnAppQuit() { ProjectInfo::Instance()->ResetBundleVersion(); }

// 0 stands for being in no slot.
int Lumora::CurrentSlotID() const { return CurrentSlotInfo ? CurrentSlotInfo->ID : 0; }

void Lumora::ValidateSlot(SlotInfo& slotInfo) {
  const SlotDataListItem* game = SlotDataList::Current().GetItem(slotInfo.ID);
  // A slot is usable when its game is in the list, is deployed, and needs no newer app than this
  // one. The versions are compared as numbers, since as text "1.10" would come before "1.9".
  slotInfo.CanUse = game && game->deploy &&
                    ProjectInfo::GetVersionInt(ProjectInfo::Instance()->appVersion) >=
                        ProjectInfo::GetVersionInt(slotInfo.AvaiableAppVersion);
}

void Lumora::GotoStore() {
  // The market scheme opens the page in Android's store app.
  Service<Host>().OpenUrl(std::string("market://details?id=") + Constants::App::PACKAGENAME);
}

}  // namespace lumora
