#pragma once

namespace lumora::detail {

// Services can be made only between these two calls, which the `Runtime` makes.
void OpenServices();
void CloseServices();

}  // namespace lumora::detail
