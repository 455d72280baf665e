#include "tests/autoplay/play/win_box.h"

#include <fmt/format.h>

#include <algorithm>

#include "tests/autoplay/rig/eyes.h"
#include "tests/autoplay/target.h"

namespace lumora::autoplay {
namespace {

constexpr std::string_view kCaption = "WIN";

// The boxes shown, found again only once one has gone or been hidden: the player glances at the
// box behind every game popup, and a search of the whole scene each time would slow play down.
const std::vector<Ref<Node>>& ShownBoxes() {
  static std::vector<Ref<Node>> boxes;
  if (boxes.empty() || !std::ranges::all_of(boxes, [](const Ref<Node>& box) {
        return box && box->IsActiveInScene();
      })) {
    boxes = Class("SlotWinUI").Find();
  }
  return boxes;
}

}  // namespace

std::string ReadWinBox() {
  std::string text;
  for (const Ref<Node>& box : ShownBoxes()) {
    for (Writing& writing : WritingsBelow(*box)) {
      if (writing.text == kCaption) continue;
      if (!text.empty()) text += ' ';
      text += writing.text;
    }
  }
  return text;
}

std::optional<std::string> WinBoxDiffers(const std::string& text, uint64_t due,
                                         const std::string& when, const std::string& payer) {
  // A box that draws no number shows no amount, not even 0.
  if (FirstAmount(text) && ShowsAmount(text, due)) return std::nullopt;
  return fmt::format("the win box showed {} {}, where {} {}", text.empty() ? "nothing" : text, when,
                     payer, fmt::group_digits(due));
}

}  // namespace lumora::autoplay
