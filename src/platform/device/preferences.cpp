#include "platform/device/preferences.h"

#include <cstdio>
#include <stdexcept>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora {

Preferences::Preferences() : m_path(Service<Host>().DataFolder() + "/preferences.json") {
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

// A full disk must not stop the game: the values still hold for this run.
void Preferences::Save() const {
  try {
    files::Write(m_path, m_values.DumpIndented());
  } catch (const std::runtime_error& error) {
    LogError(error.what());
  }
}

}  // namespace lumora
