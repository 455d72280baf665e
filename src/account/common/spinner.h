#pragma once

#include <optional>

#include "app/core/popups/lm_popup_manager.h"

namespace lumora {

// How dark the screen is behind the loading spinner, or that there is none.
using SpinnerDim = std::optional<float>;
inline constexpr SpinnerDim kNoSpinner{};
inline constexpr SpinnerDim kUsualSpinner{LMPopupManager::kUsualDim};

// Shows the loading spinner for as long as it lives. As a local of a routine it leaves no spinner
// behind, however that routine ends.
class Spinner {
 public:
  explicit Spinner(SpinnerDim dim = kUsualSpinner);
  ~Spinner() { Close(); }
  Spinner(const Spinner&) = delete;
  Spinner& operator=(const Spinner&) = delete;

  void Close();

 private:
  Ref<LMPopupManager> m_popups;
};

}  // namespace lumora
