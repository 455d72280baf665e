/*
 * Holds keyframes that copies of a clip share and reads clips from template values. Null gives no
 * clip, "blank" the shared blank one, and anything else is read as keyframes.
 */
#include "platform/animation/animation_clip.h"

#include "platform/animation/clip_reader.h"
#include "platform/animation/keyframes.h"

namespace lumora {

AnimationClip::AnimationClip(Keyframes keyframes) {
  for (Keyframes::Part& part : keyframes.parts) {
    // Done before the keyframes become const and shared, as they cannot be changed afterwards.
    for (Keyframes::Line& line : part.lines) line.Level();
  }
  m_keyframes = std::make_shared<const Keyframes>(std::move(keyframes));
}

AnimationClip AnimationClip::Blank() {
  // One static clip serves all callers, so blank clips compare equal: the comparison is of
  // pointers, not contents.
  static const AnimationClip kBlank({.length = 1});
  return kBlank;
}

float AnimationClip::Length() const { return GetKeyframes().length; }

const Keyframes& AnimationClip::GetKeyframes() const {
  static const Keyframes kNone;
  return m_keyframes ? *m_keyframes : kNone;
}

void FieldType<AnimationClip>::Read(AnimationClip& field, const Json& value,
                                    const ReadContext& context) {
  if (value.IsNull()) {
    field = {};
  } else if (value.AsString() == "blank") {
    field = AnimationClip::Blank();
  } else {
    field = AnimationClip(ReadKeyframes(value, context));
  }
}

}  // namespace lumora
