/*
 * Gives access to the shared event by which an atlas is requested under its tag, and binds an
 * atlas's fields by name.
 */
#include "app/framework/images/picture_atlas.h"

#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct AtlasRequests {
  Event<const std::string&, const PictureAtlas::Receiver&> event;
};

}  // namespace

Event<const std::string&, const PictureAtlas::Receiver&>& PictureAtlas::OnRequested() {
  return Service<AtlasRequests>().event;
}

void PictureAtlas::Bind(Binder& b) {
  b.Field("tag", tag);
  b.Field("pictures", pictures);
}

}  // namespace lumora
