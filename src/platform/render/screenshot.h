#pragma once

#include <string>

#include "platform/render/raster/bitmap.h"

namespace lumora {

// Draws the scene as it is now, at the screen's size. Needs OpenGL but no display, and does not
// advance the run. Throws std::runtime_error when there is no OpenGL. Unless it is to draw as a
// display does, each picture waits for its rasters.
Bitmap TakeScreenshot(bool asDisplayDoes = false);

// Draws the scene off screen as a display does, and waits until the drawing is done, as a display
// waits to show it, without reading the pixels back.
void DrawOffscreenFrame();
// Builds that frame, and gives the device the pictures to upload with it, without drawing it.
void BuildOffscreenFrame();

// The pixels that the last frame drawn off screen filled, in screens: 2 fills each pixel twice
// on average.
double OffscreenOverdraw();

// Writes it as a PNG file.
void SaveScreenshot(const std::string& path);

}  // namespace lumora
