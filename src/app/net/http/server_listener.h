#pragma once

#include <string>
#include <typeindex>

#include "app/net/http/wait_for_http_req.h"

namespace lumora {

// A callback for finished requests that can be found again: two are equal when they call the same
// function on the same object.
//
//   http.AddListener(LMHTTP::SHOP, {this, &ShopPopup::OnResponse});
class ServerListener {
 public:
  template <class Owner, class F>
  ServerListener(Owner* owner, F function) : m_callback(owner, function), m_type(typeid(F)) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      m_method.assign(reinterpret_cast<const char*>(&function), sizeof function);
    }
  }

  const RequestCallback& GetCallback() const { return m_callback; }
  bool operator==(const ServerListener& other) const {
    return m_callback.Owner() == other.m_callback.Owner() && m_type == other.m_type &&
           m_method == other.m_method;
  }

 private:
  RequestCallback m_callback;
  std::type_index m_type;
  std::string m_method;  // Tells methods of one signature apart.
};

}  // namespace lumora
