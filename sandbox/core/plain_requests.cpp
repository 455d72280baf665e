/*
 * Answers two requests from the settings and the disk alone, without looking at any player: the
 * version check, put together as JSON, and files of the content folder, returned as they are.
 * Whatever cannot be served ends in the same plain 404.
 */
#include "sandbox/core/plain_requests.h"

#include "platform/base/files.h"
#include "platform/base/json.h"

namespace lumora::sandbox {

Response VersionCheck(const Settings& settings) {
  // The client keeps its own bundle version unless an entry after the first names its version.
  const Json anyClient = JsonObject{{"appVersion", "0.0.0"}, {"bundleVersion", "1"}};
  Json answer = JsonObject{
      {"version", JsonArray(1, anyClient)},
      {"myhttp_request_method", settings.requestMethod},
      {"predefined", JsonObject{{"interval", settings.predefinedAfterSeconds}}},
  };
  // The client gets no maintenance member at all unless the setting holds a value.
  if (settings.maintenanceHours)
    answer.Edit("maintenance").Set("hours", *settings.maintenanceHours);
  return {.body = answer.Dump()};
}

Response ContentFile(const Settings& settings, std::string_view path) {
  const std::string file = settings.contentFolder + "/" + std::string(path);
  // The path is judged before the disk is asked about the file.
  if (!files::IsPlainPath(path) || !files::IsFile(file)) return NotFound();
  auto contents = files::Read(file);
  // The file can vanish or become unreadable after the check above.
  if (!contents) return NotFound();
  return {.contentType = path.ends_with(".png") ? "image/png" : "application/octet-stream",
          .body = std::move(*contents)};
}

Response NotFound() { return {.status = 404, .contentType = "text/plain", .body = "Not found.\n"}; }

}  // namespace lumora::sandbox
