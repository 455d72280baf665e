#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/callback.h"
#include "platform/net/http_message.h"

namespace lumora {

using AmazonBundle = std::map<std::string, std::string>;

// One of the three is called, on a later frame.
struct AmazonListener {
  std::string_view interfaceName;  // The Java interface that it stands for.
  Callback<const AmazonBundle&> onSuccess;
  Callback<const std::string&> onError;
  Callback<const AmazonBundle&> onCancel;
};

// Login with Amazon, a Java library; a service. A call that cannot be started throws.
class Amazon {
 public:
  virtual ~Amazon() = default;

  virtual void CreateManager(std::string_view className) = 0;
  virtual void CallManager(std::string_view method, const std::vector<std::string>& scopes,
                           AmazonListener listener) = 0;
  // The key in a bundle that a constant of the library stands for.
  virtual std::optional<std::string> BundleKey(std::string_view enumClass,
                                               std::string_view constant) const = 0;
  // A web request to Amazon's own host.
  virtual void Get(const std::string& pathAndQuery, Callback<const HttpResponse&> done) = 0;
};

}  // namespace lumora
