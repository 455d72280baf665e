/*
 * Draws what surrounds the reels: the respin's coin meter with its jackpot panels, the progressive
 * amounts, the reel frame, the instant win and some parts that follow the screen's shape. A flying
 * coin passes through the meter in two steps: GetInfo reserves its slot and raises the count, then
 * UpdateCoinCount lights that slot. After either a landing or a re-entry the count goes through
 * PanelOf to pick a panel, which Slot83_SwitchController lights while it turns the others off. The
 * meter and the reel frame each follow the machine's mode by its name.
 */
#include "games/slot83/slot83_displays.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The coins that light each panel, from the grand down.
constexpr int kGrandCoins = 18;
// Each value is the lowest count of its panel: 5 to 8 coins give Minor, 9 to 13 Major, 14 to 17
// Mega.
constexpr int kMegaCoins = 14;
constexpr int kMajorCoins = 9;
constexpr int kMinorCoins = 5;

// The tracks go first, since one still running could pose the skeleton again over the setup pose.
void Reinitialise(Skeleton& skeleton) {
  skeleton.ClearTracks();
  skeleton.SetToSetupPose();
}

}  // namespace

LUMORA_COMPONENT(Slot83_SwitchSkelItem);
LUMORA_COMPONENT(Slot83_SwitchController);
LUMORA_COMPONENT(Slot83_BonusHUD);
LUMORA_COMPONENT(Slot83_JackpotHUD);
LUMORA_COMPONENT(Slot83_ReelHUD);
LUMORA_COMPONENT(Slot83_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot83_ReelAccelerate);
LUMORA_COMPONENT(Slot83_CoinIndicator);
LUMORA_COMPONENT(Slot83_CoinTrigger);
LUMORA_COMPONENT(Slot83_ResolutionAnimator);
LUMORA_COMPONENT(Slot83_TransformChanger);

// ---- The jackpot panels of the meter

void Slot83_SwitchSkelItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_index", _index);
  b.Field("_onObj", _onObj);
  b.Field("_offObj", _offObj);
  b.Field("_skel", _skel);
}

void Slot83_SwitchSkelItem::OnCreate() {
  if (_skel) _skel->GetNode().SetActive(false);
  _currentType = SkelJackpotWinType::off;
}

void Slot83_SwitchSkelItem::On() {
  // A repeated call leaves the running loop alone instead of starting the "on" clip over.
  if (_currentType == SkelJackpotWinType::on) return;
  _currentType = SkelJackpotWinType::on;
  if (_skel) {
    _skel->GetNode().SetActive(true);
    _skel->Play("on");
    _skel->QueueLoop("loop");
  }
  ShowEither(true, _onObj, _offObj);
}

void Slot83_SwitchSkelItem::Off() {
  // An item that is inactive in the scene keeps its type as well as its look, because the return
  // comes before both are changed.
  if (!GetNode().IsActiveInScene() || _currentType == SkelJackpotWinType::off) return;
  _currentType = SkelJackpotWinType::off;
  // The skeleton's node stays active here so that the "off" clip can be seen; ResetItem is what
  // hides it.
  if (_skel) _skel->Play("off");
  ShowEither(false, _onObj, _offObj);
}

void Slot83_SwitchSkelItem::ResetItem() {
  if (_skel) {
    Reinitialise(*_skel);
    _skel->GetNode().SetActive(false);
  }
  ShowEither(false, _onObj, _offObj);
  // This type matches neither guard, so the next On, or the next Off while the item is active,
  // runs in full.
  _currentType = SkelJackpotWinType::none;
}

void Slot83_SwitchController::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_items", _items);
}

// Lights the item whose own Index() matches, whatever its place in the list. Going from 8 coins to
// 9 moves from Minor to Major: the Minor item gets Off and the Major item On in the same pass. An
// index that no item carries turns them all off.
void Slot83_SwitchController::On(int index) {
  if (index == m_CurrentIndex) return;
  for (const Ref<Slot83_SwitchSkelItem>& item : _items) {
    if (item->Index() == index) {
      item->On();
    } else {
      item->Off();
    }
  }
  m_CurrentIndex = index;
}

void Slot83_SwitchController::ResetSkel() {
  for (const Ref<Slot83_SwitchSkelItem>& item : _items) item->ResetItem();
}

// ---- The coin respin's display

std::optional<int> Slot83_BonusHUD::PanelOf(int coins) {
  // A meter past its last slot still names the grand.
  if (coins >= kGrandCoins) return static_cast<int>(JackpotType::Grand);
  // The tests run from the highest threshold down, so the first that passes is the best panel
  // reached: 13 coins fail 14 and pass 9, which gives Major. Turned round, 13 would stop at Minor.
  if (coins >= kMegaCoins) return static_cast<int>(JackpotType::Mega);
  if (coins >= kMajorCoins) return static_cast<int>(JackpotType::Major);
  if (coins >= kMinorCoins) return static_cast<int>(JackpotType::Minor);
  // Below 5 coins there is no panel, and UpdateJackpotBoard then leaves the board as it is.
  return std::nullopt;
}

void Slot83_BonusHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_skelCoinList", _skelCoinList);
  b.Field("_jackpotCoinList", _jackpotCoinList);
  b.Field("_jackpotInactiveCoinList", _jackpotInactiveCoinList);
  b.Field("_totalCount", _totalCount);
  b.Field("_currentCount", _currentCount);
  b.Field("_sfxActivateJacpot", _sfxActivateJacpot);
}

void Slot83_BonusHUD::OnCreate() {
  // Hidden directly, because SetMode returns early if _mode already holds the name it is given.
  GetNode().SetActive(false);
  _jackpotController = GetNode().Get<Slot83_SwitchController>();
  SetMode("normal");
}

void Slot83_BonusHUD::SetMode(const std::string& mode) {
  // Repeating "respin" during a respin must not reach ResetBonusHUD, which would empty the meter
  // of the coins collected so far.
  if (mode == _mode) return;
  _mode = mode;
  if (mode == "normal" || mode == "freespin") {
    GetNode().SetActive(false);
  } else if (mode == "respin") {
    GetNode().SetActive(true);
    ResetBonusHUD();
  }
}

void Slot83_BonusHUD::ResetBonusHUD() {
  _currentType = JackpotType::None;
  if (_jackpotController) _jackpotController->ResetSkel();
  _currentCoinCount = 0;
  for (const Ref<Skeleton>& slot : _skelCoinList) slot->Play("coin_s");
}

// Both labels start at the total; from then on UpdateCount changes the current one alone.
void Slot83_BonusHUD::OnRespinActive(const std::string& /*mode*/, int total) {
  if (_totalCount) _totalCount->SetText(std::to_string(total));
  if (_currentCount) _currentCount->SetText(std::to_string(total));
}

void Slot83_BonusHUD::UpdateCount(int count) {
  if (_currentCount) _currentCount->SetText(std::to_string(count));
}

// The position in `progs` is also the position in both label lists, so the lists must keep the
// order of the jackpot indices, with the grand at 0. The inactive list may be shorter than the
// other.
void Slot83_BonusHUD::UpdateJackpotCoins(const Progs& progs) {
  for (int i = 0; i < std::ssize(_jackpotCoinList); ++i) {
    // An entry that the answer leaves out is left as it was.
    if (!progs.Has(i)) continue;
    const auto amount = static_cast<int64_t>(progs[i]);
    _jackpotCoinList[i]->SetNumber(amount, false);
    if (i < std::ssize(_jackpotInactiveCoinList)) {
      _jackpotInactiveCoinList[i]->SetNumber(amount, false);
    }
  }
}

// Rebuilds the meter in one go, without flights, when a respin is re-entered. A negative count is
// taken as 0. A count above the number of slots fills every slot but is stored whole, so 20 coins
// still name the grand.
void Slot83_BonusHUD::UpdateReentryCoinCount(int count) {
  count = std::max(count, 0);
  const int filled = std::min(count, static_cast<int>(_skelCoinList.size()));
  for (int i = 0; i < filled; ++i) _skelCoinList[i]->Play("trans");
  _currentCoinCount = count;
  UpdateJackpotBoard();
}

std::optional<Slot83_BonusHUD::MoveCoinInfo> Slot83_BonusHUD::GetInfo() {
  // The slot is taken as the coin sets off, not as it lands, so coins in the air together get
  // different slots. The count rises even when no slot is left; the caller then gets nothing to
  // fly to, but the coin still counts towards the panel.
  const int index = _currentCoinCount++;
  if (index >= std::ssize(_skelCoinList)) return std::nullopt;
  return MoveCoinInfo{.Index = index, .Pos = _skelCoinList[index]->GetNode().WorldPosition()};
}

void Slot83_BonusHUD::UpdateCoinCount(const MoveCoinInfo& info) {
  if (info.Index >= 0 && info.Index < std::ssize(_skelCoinList)) {
    _skelCoinList[info.Index]->Play("trans");
  }
  // The panel follows the coins reserved so far, not the slots lit: with 3 in the meter and 2 more
  // under way the count is 5, and the first of them to land already lights Minor.
  UpdateJackpotBoard();
}

void Slot83_BonusHUD::UpdateJackpotBoard() {
  const std::optional<int> panel = PanelOf(_currentCoinCount);
  if (!panel || !_jackpotController) return;
  // Compared before On, which overwrites the index. Coins that stay within one panel's range
  // therefore make no sound.
  const bool changes = _jackpotController->CurrentIndex() != *panel;
  _jackpotController->On(*panel);
  if (changes) {
    _currentType = static_cast<JackpotType>(*panel);
    PlaySFX(_sfxActivateJacpot);
  }
}

// ---- The progressive jackpots

void Slot83_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_anim", _anim);
}

void Slot83_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  _slot83 = slot.As<Slot83>();
}

void Slot83_JackpotHUD::StartJackpotAnimatin(Slot83::JackpotType type) {
  // Without a jackpot the flag stays down too, so a later StopJackpotAnimation has nothing to
  // undo.
  if (type == Slot83::JackpotType::NONE) return;
  // The enum's value doubles as the tier number, Grand being 0 and Minor 3.
  SetJackpotState(static_cast<int>(type));
  _isPlayingAnimation = true;
}

void Slot83_JackpotHUD::StopJackpotAnimation() {
  // A stop without a start leaves the skeletons as they are, so it can be called at any time.
  if (!_isPlayingAnimation) return;
  SetJackpotState(kNoTier);
  for (const Ref<Skeleton>& skeleton : m_JackpotSkelArray) Reinitialise(*skeleton);
  _isPlayingAnimation = false;
}

// ---- The reel frame

void Slot83_ReelHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_normal", _normal);
  b.Field("_free", _free);
  b.Field("_respin", _respin);
  b.Field("_skelWheel", _skelWheel);
}

void Slot83_ReelHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  StopWheel();
}

void Slot83_ReelHUD::OnFreespinActive(bool value) {
  ShowEither(value, _free, _normal);
  // The respin frame goes for either value, so a change of free spins also ends its showing.
  HideNodes({_respin});
}

void Slot83_ReelHUD::SetMode(const std::string& mode) {
  // The order must match the nodes handed to ShowOnly: "freespin" is found at 1, and so _free is
  // shown. A name that is not listed leaves the frame unchanged.
  static const std::vector<std::string> kModes = {"normal", "freespin", "respin"};
  const auto found = std::ranges::find(kModes, mode);
  if (found == kModes.end()) return;
  ShowOnly({_normal, _free, _respin}, static_cast<int>(found - kModes.begin()));
}

void Slot83_ReelHUD::StartWheel() { SetWheelSpeed(1); }

void Slot83_ReelHUD::StopWheel() { SetWheelSpeed(0); }

// Scales the time of the track now playing instead of stopping it: 0 freezes the wheel where it
// is, and 1 lets it go on from there at normal speed. With no track playing the call does nothing.
void Slot83_ReelHUD::SetWheelSpeed(float timeScale) {
  if (!_skelWheel) return;
  if (const auto turning = _skelWheel->Current()) turning->timeScale = timeScale;
}

// ---- The instant win

void Slot83_InstantWinCoinHUD::OnCreate() {
  InstantWinCoinHUD::OnCreate();
  _animator = GetNode().Get<Animator>();
}

void Slot83_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  if (!_animator) {
    InstantWinCoinHUD::ShowInstantWinCoins(coins, durationTime);
    return;
  }
  // The duration has to be in place before the counter starts. The hiding is timed from the same
  // moment, so 2 seconds of counting and a delayTime of 0.5 keep the text up for 2.5 seconds.
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  _animator->SetTrigger("close");
  StartRoutine(HideAfter(durationTime + delayTime));
}

Routine Slot83_InstantWinCoinHUD::HideAfter(float seconds) {
  co_await Seconds(seconds);
  HideInstantWinCoinsText();
}

// ---- The anticipation

void Slot83_ReelAccelerate::OnCreate() {
  // Inactive children are searched too, as the skeleton may sit on a node that is hidden at
  // creation.
  _skel = GetNode().GetInChildren<Skeleton>(Inactive::Include);
}

void Slot83_ReelAccelerate::OnActivate() {
  if (!_skel) return;
  _skel->Play("intro_5");
  _skel->QueueLoop("loop_5", kLoopDelay);
}

void Slot83_ReelAccelerate::OnDeactivate() {
  // Drops the loop and its last pose, so the next activation plays its intro from the setup pose.
  if (_skel) Reinitialise(*_skel);
}

// ---- The coin lamp

void Slot83_CoinIndicator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_onImage", _onImage);
  b.Field("_offImage", _offImage);
  b.Handler("Show", &Slot83_CoinIndicator::Show);
  b.Handler("Hide", &Slot83_CoinIndicator::Hide);
}

// The lamp starts unlit, whichever image the template left showing.
void Slot83_CoinIndicator::OnCreate() { Hide(); }

void Slot83_CoinIndicator::Show() { ShowEither(true, _onImage, _offImage); }

void Slot83_CoinIndicator::Hide() { ShowEither(false, _onImage, _offImage); }

// ---- The coin's stop

void Slot83_CoinTrigger::Send(Slot83& /*machine*/, Symbol& /*symbol*/, SymbolParam /*param*/) {
  StartRoutine(WaitAFrame());
}

Routine Slot83_CoinTrigger::WaitAFrame() { co_await NextFrame(); }

// ---- The screen's shape

void Slot83_ResolutionAnimator::Bind(Binder& b) {
  ScreenRatioChanger::Bind(b);
  b.Field("_targetAnimator", _targetAnimator);
  m_condition.Bind(b);
}

// Both arguments are ignored: m_condition decides for itself whether it holds, and the animator is
// handed the result on each update.
void Slot83_ResolutionAnimator::UpdateResolution(ScreenResolution /*resolution*/, float /*ratio*/) {
  if (_targetAnimator) _targetAnimator->SetBool(ANIM_BOOL_STRING, m_condition.Holds());
}

void Slot83_TransformChanger::Bind(Binder& b) {
  ScreenRatioChanger::Bind(b);
  m_condition.Bind(b);
  b.Field("_targetTransform", _targetTransform);
  b.Field("useScale", useScale);
  b.Field("targetScale", targetScale);
  b.Field("useLocalPosition", useLocalPosition);
  b.Field("targetLocalPosition", targetLocalPosition);
  b.Field("_targetRectTransform", _targetRectTransform);
  b.Field("useSize", useSize);
  b.Field("size", size);
  b.Field("useRecttransformOffset", useRecttransformOffset);
  b.Field("recttransformOffsetMin", recttransformOffsetMin);
  b.Field("recttransformOffsetMax", recttransformOffsetMax);
  b.Field("useActivation", useActivation);
  b.Field("_targetOnObject", _targetOnObject);
  b.Field("_targetOffObject", _targetOffObject);
}

// Records the layout that RevertTransform puts back, so it has to run before the first
// UpdateResolution changes anything. It also points an unset _targetTransform at this component's
// own node, and the two methods below rely on that by using it without a check.
void Slot83_TransformChanger::OnCreate() {
  if (!_targetTransform) _targetTransform = &GetNode();
  m_scale = _targetTransform->LocalScale();
  m_localPosition = _targetTransform->LocalPosition();
  if (_targetRectTransform) {
    m_size = _targetRectTransform->Size();
    m_offsetMin = _targetRectTransform->OffsetMin();
    m_offsetMax = _targetRectTransform->OffsetMax();
  }
}

void Slot83_TransformChanger::UpdateResolution(ScreenResolution /*resolution*/, float /*ratio*/) {
  if (m_condition.Holds()) {
    ChangeTransform();
  } else {
    RevertTransform();
  }
}

void Slot83_TransformChanger::ChangeTransform() {
  if (useScale) _targetTransform->SetLocalScale(targetScale);
  if (useLocalPosition) _targetTransform->SetLocalPosition(targetLocalPosition);
  // useSize counts only together with useRecttransformOffset, and the offsets are written last.
  if (useRecttransformOffset && _targetRectTransform) {
    if (useSize) _targetRectTransform->SetSize(size);
    _targetRectTransform->SetOffsets(recttransformOffsetMin, recttransformOffsetMax);
  }
  if (useActivation) ShowEither(true, _targetOnObject, _targetOffObject);
}

// The stored scale, position, size and offsets, exactly.
void Slot83_TransformChanger::RevertTransform() {
  // The same flags in the same order as ChangeTransform, so a property that this component does
  // not manage is left alone here too.
  if (useScale) _targetTransform->SetLocalScale(m_scale);
  if (useLocalPosition) _targetTransform->SetLocalPosition(m_localPosition);
  if (useRecttransformOffset && _targetRectTransform) {
    if (useSize) _targetRectTransform->SetSize(m_size);
    _targetRectTransform->SetOffsets(m_offsetMin, m_offsetMax);
  }
  // Activation has no stored state: reverting shows the off object and hides the on object,
  // however the two stood at creation.
  if (useActivation) ShowEither(false, _targetOnObject, _targetOffObject);
}

}  // namespace lumora
