/*
 * Reads a clip and its id from a template, written as an object or as a sound alone.
 */
#include "framework/sound/sfx_audio_clip_info.h"

#include "platform/templates/binder.h"

namespace lumora {

namespace {

struct LongForm : SFXAudioClipInfo {
  void Bind(Binder& b) {
    b.Field("id", id);
    b.Field("audioClip", audioClip);
  }
};

}  // namespace

void FieldType<SFXAudioClipInfo>::Read(SFXAudioClipInfo& field, const Json& value,
                                       const ReadContext& context) {
  // Starts empty, so a null value clears the field.
  LongForm read;
  if (value.Has("id") || value.Has("audioClip")) {
    ReadField(read, value, context);
  } else if (!value.IsNull()) {
    read.id = context.where;
    ReadField(read.audioClip, value, context);
  }
  // Copies the base part alone; `LongForm` adds nothing but the binding.
  field = read;
}

}  // namespace lumora
