/*
 * Shows a hit line by activating the scene node stored at that line's index. Init hides the
 * pictures of the lines in play, Draw remembers what it activates, and Clear hides just what was
 * remembered.
 */
#include "slot/engine/paylines/image_paylines.h"

#include <algorithm>

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(ImagePaylines);

void ImagePaylines::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_LineObjectList", m_LineObjectList);
}

void ImagePaylines::Init(ReelController& /*reelController*/, const PaylineList& paylineList) {
  m_ActiveObjectList.clear();
  for (int line = 0; line < paylineList.size(); ++line) {
    if (const Ref<Node> picture = m_LineObjectList.Get(line)) picture->SetActive(false);
  }
}

void ImagePaylines::Draw(int lineIndex, int /*length*/, bool clear) {
  if (clear) Clear();
  const Ref<Node> picture = m_LineObjectList.Get(lineIndex);
  if (!picture) return;
  picture->SetActive(true);
  // Drawing a line twice, or two lines that share a picture, leaves a single entry.
  if (std::ranges::count(m_ActiveObjectList, picture) == 0) m_ActiveObjectList.push_back(picture);
}

void ImagePaylines::Clear() {
  for (const Ref<Node>& picture : std::exchange(m_ActiveObjectList, {})) {
    if (picture) picture->SetActive(false);
  }
}

}  // namespace lumora
