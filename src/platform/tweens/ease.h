#pragma once

namespace lumora {

// Robert Penner's easing curves.
// clang-format off
enum class Ease {
  Linear,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InQuint,   OutQuint,   InOutQuint,
  InSine,    OutSine,    InOutSine,
  InCirc,    OutCirc,    InOutCirc,
  InExpo,    OutExpo,    InOutExpo,
  InElastic, OutElastic, InOutElastic,
  InBack,    OutBack,    InOutBack,
  InBounce,  OutBounce,  InOutBounce,
};
// clang-format on

// The eased progress: exactly 0 up to a progress of 0 and exactly 1 from 1 on. In between, the Back
// and Elastic curves leave that range.
float Eased(Ease ease, float progress);

}  // namespace lumora
