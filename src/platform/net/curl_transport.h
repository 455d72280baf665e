#pragma once

#include <memory>
#include <string>

#include "platform/net/http_transport.h"

namespace lumora {

// The real network. Certificates are always verified: against the authorities in the PEM file
// `caFile` if one is named, and against the system's.
std::unique_ptr<HttpTransport> MakeCurlTransport(std::string caFile = {});

}  // namespace lumora
