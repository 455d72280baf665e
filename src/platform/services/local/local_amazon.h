#pragma once

#include "platform/services/amazon.h"
#include "platform/services/local/stand_in.h"

namespace lumora {

// One customer for each data folder, who consents without being asked. A call to the manager is
// named after its Java method.
class LocalAmazon final : public Amazon, public StandIn {
 public:
  using Interface = Amazon;

  void CreateManager(std::string_view className) override { Begin("CreateManager", className); }
  void CallManager(std::string_view method, const std::vector<std::string>& scopes,
                   AmazonListener listener) override;
  std::optional<std::string> BundleKey(std::string_view enumClass,
                                       std::string_view constant) const override;
  void Get(const std::string& pathAndQuery, Callback<const HttpResponse&> done) override;

  std::optional<std::string> profileBody;  // In place of the stock one.

 private:
  HttpResponse AnswerGet(const std::string& pathAndQuery) const;

  std::string m_token;  // Empty unless authorised.
};

}  // namespace lumora
