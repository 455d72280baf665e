#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace lumora {

// Runs a server on a free loopback port for as long as this object lives.
class Listening {
 public:
  explicit Listening(httplib::Server& server)
      : m_server(server),
        m_port(server.bind_to_any_port("127.0.0.1")),
        m_thread([&server] { server.listen_after_bind(); }) {
    while (!server.is_running()) std::this_thread::yield();
  }
  ~Listening() { m_server.stop(); }

  std::string Url(const std::string& scheme = "http", const std::string& host = "127.0.0.1") const {
    return scheme + "://" + host + ":" + std::to_string(m_port) + "/";
  }

 private:
  httplib::Server& m_server;
  int m_port;
  std::jthread m_thread;
};

}  // namespace lumora
