#pragma once

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/base/files.h"

namespace lumora {

// A new self-signed certificate for 127.0.0.1 and its key, as PEM files that end with this object.
struct TestCertificate {
  TestCertificate() {
    const std::string command = fmt::format(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -out '{}' -keyout '{}' 2>/dev/null",
        certificate, key);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl made no certificate");
  }

  files::TemporaryFolder folder;
  std::string certificate = folder.Path() + "/cert.pem";
  std::string key = folder.Path() + "/key.pem";
};

}  // namespace lumora
