/*
 * Shows and hides a stretched image by fading its alpha, and switches its node off once it is
 * hidden. Show and Hide both end the running tweens first, so the latest call wins.
 */
#include "framework/popups/dim_panel.h"

#include "framework/extensions/transform_extensions.h"
#include "platform/tweens/tweens.h"

namespace lumora {

DimPanel& DimPanel::Create(Node& parent) {
  Node& node = Node::Create("BalckPanel", parent);
  node.SetLayer(parent.GetLayer());
  DimPanel& panel = node.Add<DimPanel>();
  RectTransformExtensions::Fit(node);
  panel.SetColor(kClear);
  node.SetActive(false);
  return panel;
}

void DimPanel::Show(float alpha, float seconds) {
  SetNodeActive(true);
  // A fade-out that is still running would switch the node off on completion, although the panel
  // is wanted again.
  KillTweens(this);
  if (seconds > 0 && alpha != Alpha()) {
    FadeTo(this, alpha, seconds);
  } else {
    SetAlpha(alpha);
  }
}

void DimPanel::Hide(float seconds) {
  KillTweens(this);
  if (seconds > 0) {
    FadeTo(this, 0, seconds).OnComplete({this, [this] { SetNodeActive(false); }});
  } else {
    SetAlpha(0);
    SetNodeActive(false);
  }
}

}  // namespace lumora
