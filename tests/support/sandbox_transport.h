#pragma once

#include "platform/net/local_transport.h"
#include "sandbox/sandbox.h"

namespace lumora {

// Empty when the form has no such field.
inline std::string FieldOf(const HttpRequest& request, std::string_view name) {
  for (const FormField& field : request.form) {
    if (field.name == name) return field.value;
  }
  return {};
}

// Lets a `LocalTransport` reach a sandbox, which must outlive it. The client's web path is then
// `server.settings.url`.
inline LocalTransport::Server ServeSandbox(sandbox::Sandbox& server) {
  return [&server](const HttpRequest& request) {
    sandbox::Request plain{.path = request.url};
    for (const FormField& field : request.form) plain.form[field.name] = field.value;
    sandbox::Response response = server.Handle(plain);
    return HttpResponse::Answer(response.status, std::move(response.body));
  };
}

}  // namespace lumora
