#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace lumora::sandbox {

class Sandbox;

struct Listening {
  int port = 0;  // 0 takes a free one.
  // Paths of PEM files; with them the server speaks HTTPS.
  std::string tlsCertificate;
  std::string tlsKey;
};

// Puts a sandbox on the loopback interface, from threads of its own, for as long as it lives.
class HttpServer {
 public:
  // Throws std::runtime_error when the port or the certificate cannot be used.
  HttpServer(Sandbox& sandbox, const Listening& listening);
  ~HttpServer();

  // The client's web path, for example "http://127.0.0.1:8080/".
  const std::string& Url() const { return m_url; }

  // Hold this while using the sandbox from another thread.
  [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::string m_url;
  std::mutex m_mutex;
  std::thread m_thread;
};

}  // namespace lumora::sandbox
