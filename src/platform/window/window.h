#pragma once

#include <string>

namespace lumora {

class Runtime;

// Opens a resizable window of the screen's size and runs frames in real time, until the window is
// closed or a quit is requested. Throws std::runtime_error, with a line for the player, when there
// is no display or no OpenGL.
void RunInWindow(Runtime& runtime, const std::string& title);

}  // namespace lumora
