/*
 * Shows four jackpot amounts from the shared MegaWheel model and animates the one that a round
 * wins. Init reads the amounts once, so they change only when it is called again. Win and ResetWin
 * work through triggers on a single animator.
 */
#include "features/bonus/mega_wheel/mega_wheel_jackpot_ui.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/counters/jackpot_count.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// These have to match the animator's own trigger names letter for letter.
constexpr char TRIGGER_GRAND[] = "Grand";
constexpr char TRIGGER_MAJOR[] = "Major";
constexpr char TRIGGER_MINOR[] = "Minor";
constexpr char TRIGGER_MINI[] = "Mini";
constexpr char TRIGGER_RESET[] = "Reset";

}  // namespace

LUMORA_COMPONENT(MegaWheelJackpotUI);

void MegaWheelJackpotUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_anim", _anim);
  b.Field("_grand", _grand);
  b.Field("_major", _major);
  b.Field("_minor", _minor);
  b.Field("_mini", _mini);
}

void MegaWheelJackpotUI::Init() {
  const MegaWheelModel& model = Lumora::Instance().Model->MegaWheel;
  // The grand counter is a JackpotCount and is set through Progress, unlike the three plain number
  // counters.
  _grand->Progress(model.GetJacpot(MegaWheelModel::GRAND), 0);
  _major->SetNumber(model.GetJacpot(MegaWheelModel::MAJOR), true);
  _minor->SetNumber(model.GetJacpot(MegaWheelModel::MINOR), true);
  _mini->SetNumber(model.GetJacpot(MegaWheelModel::MINI), true);
}

void MegaWheelJackpotUI::Win(const MegaWheelModel::RoundData& round) {
  // A round without a jackpot matches none of the four types, so no trigger fires.
  if (round.jackpotType == MegaWheelModel::GRAND) _anim->SetTrigger(TRIGGER_GRAND);
  if (round.jackpotType == MegaWheelModel::MAJOR) _anim->SetTrigger(TRIGGER_MAJOR);
  if (round.jackpotType == MegaWheelModel::MINOR) _anim->SetTrigger(TRIGGER_MINOR);
  if (round.jackpotType == MegaWheelModel::MINI) _anim->SetTrigger(TRIGGER_MINI);
}

void MegaWheelJackpotUI::ResetWin() { _anim->SetTrigger(TRIGGER_RESET); }

}  // namespace lumora
