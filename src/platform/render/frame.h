#pragma once

namespace lumora {

class DrawList;

// Fills `list` with what every camera sees, and then with the overlays.
void BuildFrame(DrawList& list);

}  // namespace lumora
