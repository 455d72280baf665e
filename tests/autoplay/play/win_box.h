#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumora::autoplay {

// The WIN box of the slot screen as it reads: its drawn text without the caption, or empty when
// it draws none.
std::string ReadWinBox();

// Why the box's text is not `due`, or nothing when it shows that amount:
// "the win box showed 0 at rest, where the run paid 100,000".
std::optional<std::string> WinBoxDiffers(const std::string& text, uint64_t due,
                                         const std::string& when, const std::string& payer);

}  // namespace lumora::autoplay
