/*
 * Applies a set of optional changes to its node when the screen has a tablet's shape. The create
 * and start hooks both lead to `ForceUpdate`, and `initType` lets just one of them through. On
 * other screens the node is left as it is, or switched off if it is meant for tablets alone.
 */
#include "framework/screen/pad_transform_changer.h"

#include "framework/screen/device.h"
#include "platform/templates/binder.h"

namespace lumora {

void PadTransformChanger::OnCreate() {
  if (initType == InitType::ON_CREATE) ForceUpdate();
}

void PadTransformChanger::OnStart() {
  if (initType == InitType::ON_START) ForceUpdate();
}

void PadTransformChanger::ForceUpdate() {
  Node& node = GetNode();
  if (!Device::IsPad()) {
    if (showOnlyPad) node.SetActive(false);
    return;
  }
  if (useScale) node.SetLocalScale(scale);
  if (usePosition) node.SetLocalPosition(node.LocalPosition() + offsetLocalPosition);
  if (showOnlyPad) node.SetActive(true);
  // The fixed size goes first, so that the offset adds to it: size 100 and offset 20 give 120,
  // also on a repeated call.
  if (useSize) node.SetExtraSize(size);
  if (useSizeOffset) node.SetExtraSize(node.ExtraSize() + sizeOffset);
  if (useRecttransformOffset) node.SetOffsets(recttransformOffsetMin, recttransformOffsetMax);
}

void PadTransformChanger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("initType", initType);
  b.Field("useScale", useScale);
  b.Field("scale", scale);
  b.Field("usePosition", usePosition);
  b.Field("offsetLocalPosition", offsetLocalPosition);
  b.Field("showOnlyPad", showOnlyPad);
  b.Field("useSize", useSize);
  b.Field("size", size);
  b.Field("useSizeOffset", useSizeOffset);
  b.Field("sizeOffset", sizeOffset);
  b.Field("useRecttransformOffset", useRecttransformOffset);
  b.Field("recttransformOffsetMin", recttransformOffsetMin);
  b.Field("recttransformOffsetMax", recttransformOffsetMax);
}
LUMORA_COMPONENT(PadTransformChanger);

}  // namespace lumora
