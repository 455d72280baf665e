#include "platform/device/preferences.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora {

// Writes the latest text handed to it, on a thread of its own that starts with the first. A text
// handed over while an earlier one waits replaces it. Failures are logged on the caller's thread,
// as the log belongs to it.
class Preferences::Writer {
 public:
  explicit Writer(std::string path) : m_path(std::move(path)) {}

  ~Writer() {
    {
      const std::lock_guard lock(m_mutex);
      m_isStopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    LogFailure();
  }

  void Hand(std::string text) {
    LogFailure();
    {
      const std::lock_guard lock(m_mutex);
      m_unwritten = std::move(text);
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
  }

  void Flush() {
    {
      std::unique_lock lock(m_mutex);
      m_written.wait(lock, [this] { return !m_unwritten && !m_isWriting; });
    }
    LogFailure();
  }

 private:
  void Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_unwritten || m_isStopping; });
      if (!m_unwritten) return;
      const std::string text = std::move(*m_unwritten);
      m_unwritten.reset();
      m_isWriting = true;
      lock.unlock();
      std::string failure;
      try {
        files::Write(m_path, text);
      } catch (const std::runtime_error& error) {
        failure = error.what();
      }
      lock.lock();
      m_isWriting = false;
      if (!failure.empty()) m_failure = std::move(failure);
      m_written.notify_all();
    }
  }

  // A full disk must not stop the game: the values still hold for this run.
  void LogFailure() {
    std::string failure;
    {
      const std::lock_guard lock(m_mutex);
      failure = std::exchange(m_failure, {});
    }
    if (!failure.empty()) LogError(failure);
  }

  const std::string m_path;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_written;
  std::optional<std::string> m_unwritten;
  std::string m_failure;
  bool m_isWriting = false;
  bool m_isStopping = false;
  std::thread m_thread;  // Only the caller's thread starts and joins it.
};

Preferences::Preferences()
    : m_path(Service<Host>().DataFolder() + "/preferences.json"),
      m_writer(std::make_unique<Writer>(m_path)) {
  const auto text = files::Read(m_path);
  if (!text) return;

  std::string error = "expected an object";
  const auto saved = Json::Parse(*text, Json::Comments::Refuse, &error);
  if (saved && saved->IsObject()) {
    m_values = *saved;
    return;
  }
  // It may hold the only record of a guest account, so it is not overwritten.
  const std::string aside = m_path + ".damaged";
  std::rename(m_path.c_str(), aside.c_str());
  LogError(m_path + ": " + error + "; moved to " + aside);
}

int64_t Preferences::GetInt(std::string_view key, int64_t fallback) const {
  return m_values[key].AsInt(fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const Json& value = m_values[key];
  return value.IsString() ? value.AsString() : std::string(fallback);
}

void Preferences::Set(std::string_view key, Json value) {
  if (m_values[key] == value) return;
  m_values.Set(key, std::move(value));
  Save();
}

void Preferences::Remove(std::string_view key) {
  if (!Has(key)) return;
  m_values.Erase(key);
  Save();
}

void Preferences::Clear() {
  m_values = JsonObject{};
  Save();
}

Preferences::~Preferences() = default;

void Preferences::Flush() { m_writer->Flush(); }

void Preferences::Save() { m_writer->Hand(m_values.DumpIndented()); }

}  // namespace lumora
