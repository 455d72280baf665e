/*
 * Passes an opened link on to the receiver node as a message, on a later frame.
 */
#include "platform/services/local/local_attribution.h"

#include "platform/scene/argument.h"
#include "platform/scene/scene_graph.h"

namespace lumora {

void LocalAttribution::HandleOpenUrl(const std::string& url) {
  AnswerLater("HandleOpenUrl", url, [url](Conduct how) {
    // Looked up only now, so a receiver that appeared since the call counts; with no active one
    // the report is dropped.
    const Ref<Node> receiver = SceneGraph::Get().Find(kReceiverName);
    if (!receiver) return;
    if (how == Conduct::Answer) {
      receiver->Send("onAppOpenAttribution", Json(JsonObject{{"link", url}}).Dump());
    } else {
      receiver->Send("onAppOpenAttributionFailure", "The link could not be resolved");
    }
  });
}

}  // namespace lumora
