#pragma once

// Facts about the handset.
namespace lumora::Device {

// Whether the screen is squarer than a phone's: width over height is at most 1.7.
bool IsPad();

}  // namespace lumora::Device
