/*
 * Puts a sandbox behind HTTP or HTTPS on the loopback address. Each request is converted, handled
 * under a lock and answered with what the sandbox returns. The constructor binds the port,
 * publishes the resulting URL in the settings and returns once a thread of its own is serving; the
 * destructor stops that thread. The sandbox is held by reference and must outlive the server.
 */
#include "sandbox/http/http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <stdexcept>

#include "sandbox/sandbox.h"

namespace lumora::sandbox {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr size_t kLargestRequest = size_t{1} << 20;
// An idle connection holds a thread, and holds up the end of the server, for this long.
constexpr time_t kKeepAliveSeconds = 1;

std::unique_ptr<httplib::Server> MakeServer(const Listening& listening) {
  if (listening.tlsCertificate.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(listening.tlsCertificate.c_str(),
                                                     listening.tlsKey.c_str());
  if (!server->is_valid()) {
    throw std::runtime_error(fmt::format("{} and {} are not a certificate and its key",
                                         listening.tlsCertificate, listening.tlsKey));
  }
  return server;
}

// The library's default would let two servers share a port and split its requests between them.
void ReuseAddressOnly(socket_t socket) {
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

// Port 0 takes any free port and returns the one chosen. The other call only reports success, so
// failure becomes -1 to share one check.
int BindPort(httplib::Server& server, int port) {
  const int bound = port == 0 ? server.bind_to_any_port(kLoopback)
                              : (server.bind_to_port(kLoopback, port) ? port : -1);
  if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on port {}", port));
  return bound;
}

Request Convert(const httplib::Request& incoming) {
  Request request{.path = incoming.path};
  request.form.insert(incoming.params.begin(), incoming.params.end());
  // An uploaded part replaces a parameter of the same name, and only its content is kept.
  for (const auto& [name, section] : incoming.files) request.form[name] = section.content;
  return request;
}

}  // namespace

HttpServer::HttpServer(Sandbox& sandbox, const Listening& listening)
    : m_server(MakeServer(listening)) {
  const auto serve = [this, &sandbox](const httplib::Request& in, httplib::Response& out) {
    // The library calls this from several threads, and the lock lets one request at a time into
    // the sandbox.
    const auto lock = Lock();
    const Response response = sandbox.Handle(Convert(in));
    out.status = response.status;
    out.set_content(response.body, response.contentType);
  };
  m_server->Get(".*", serve).Post(".*", serve);
  m_server->set_socket_options(ReuseAddressOnly)
      .set_tcp_nodelay(true)
      .set_keep_alive_timeout(kKeepAliveSeconds)
      .set_payload_max_length(kLargestRequest);

  // The URL needs the bound port, which for port 0 is known only now.
  m_url = fmt::format("{}://{}:{}/", listening.tlsCertificate.empty() ? "http" : "https", kLoopback,
                      BindPort(*m_server, listening.port));
  // Set before the thread starts, so no request is answered with an old URL.
  sandbox.settings.url = m_url;
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // Stopping has no effect on a server that has not begun to run.
  while (!m_server->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
  m_server->stop();
  // Destroying a thread that was not joined would end the program.
  m_thread.join();
}

}  // namespace lumora::sandbox
