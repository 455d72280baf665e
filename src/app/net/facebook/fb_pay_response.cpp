#include "app/net/facebook/fb_pay_response.h"

#include <fmt/format.h>

#include "framework/json/json_wrapper.h"

namespace lumora {

FBPayResponse FBPayResponse::Parse(std::string_view rawJson) {
  using namespace JsonWrapper;
  const Json json = ToJsonData(rawJson);
  const Json& response = json["response"];
  return {.callback_id = GetString(json, "callback_id"),
          .response = {.error_code = GetInt(response, "error_code"),
                       .error_message = GetString(response, "error_message"),
                       .payment_id = GetString(response, "payment_id"),
                       .amount = GetString(response, "amount"),
                       .currency = GetString(response, "currency"),
                       .quantity = GetString(response, "quantity"),
                       .request_id = GetString(response, "request_id"),
                       .status = GetString(response, "status"),
                       .signed_request = GetString(response, "signed_request")}};
}

std::string FBPayResponse::ToString() const {
  return fmt::format(
      "FBPayResonse\ncallbackid: {}\nstatus: {}\npayment_id: {}\namount: {}\ncurrency: {}"
      "\nquantity: {}",
      callback_id, response.status, response.payment_id, response.amount, response.currency,
      response.quantity);
}

}  // namespace lumora
