#include "system_zone.h"

#include <unicode/timezone.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZoneFolder = "/usr/share/zoneinfo";
constexpr const char* kSystemZoneFile = "/etc/localtime";
constexpr std::string_view kZoneinfo = "zoneinfo/";

// The canonical form of a zone ID ICU has rules for ("Japan" is
// Asia/Tokyo); nothing for one it would read as GMT.
std::optional<std::string> canonical_zone_id(const std::string& id) {
  icu::UnicodeString canonical;
  UBool system = false;
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(id), canonical, system, status);
  if (U_FAILURE(status) || !system) return std::nullopt;
  std::string text;
  return canonical.toUTF8String(text);
}

bool is_zone_id(const std::string& id) { return canonical_zone_id(id).has_value(); }

std::optional<std::string> id_after_zoneinfo(const std::string& path) {
  size_t at = path.rfind(kZoneinfo);
  if (at == std::string::npos) return std::nullopt;
  std::string id = path.substr(at + kZoneinfo.size());
  for (std::string_view variant : {"posix/", "right/"}) {
    if (id.starts_with(variant)) id.erase(0, variant.size());
  }
  return is_zone_id(id) ? std::optional(id) : std::nullopt;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copied zone file: the zone folder's file of the same bytes, compared
// only when the sizes match, by its canonical ID, as the folder's order
// decides which of the names of one zone comes first. Names that are no
// zone (localtime, posixrules) are passed over.
std::optional<std::string> id_of_copy(const fs::path& file) {
  std::error_code error;
  uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  std::string wanted;
  for (fs::recursive_directory_iterator it(kZoneFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || it->file_size(error) != size) continue;
    if (wanted.empty()) wanted = contents(file);
    std::string id = it->path().lexically_relative(kZoneFolder).string();
    if (contents(it->path()) != wanted) continue;
    if (auto canonical = canonical_zone_id(id)) return canonical;
  }
  return std::nullopt;
}

// A POSIX rule without daylight saving ("UTC0", "JST-9", "<+0530>-5:30"):
// the offset as a custom ID. The rule counts hours west of Greenwich.
std::optional<std::string> fixed_offset_rule(const std::string& rule) {
  static const std::regex kFixed(R"(^(?:[A-Za-z]{3,}|<[-+A-Za-z0-9]+>)([-+]?)(\d{1,2})(?::(\d{2}))?$)");
  std::smatch parts;
  if (!std::regex_match(rule, parts, kFixed)) return std::nullopt;
  int hours = std::stoi(parts[2]), minutes = parts[3].matched ? std::stoi(parts[3]) : 0;
  if (hours > 24 || minutes > 59) return std::nullopt;
  char id[16];
  std::snprintf(id, sizeof id, "GMT%c%02d:%02d", parts[1] == "-" ? '+' : '-', hours, minutes);
  return std::string(id);
}

std::optional<std::string> zone_named_by(const std::string& tz) {
  if (tz.starts_with('/')) return zone_of_file(tz);
  if (is_zone_id(tz)) return tz;
  if (auto offset = fixed_offset_rule(tz)) return offset;
  std::error_code error;
  if (tz.find("..") == std::string::npos && fs::is_regular_file(fs::path(kZoneFolder) / tz, error)) {
    return zone_of_file((fs::path(kZoneFolder) / tz).string());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> zone_of_file(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  if (error || !fs::is_regular_file(resolved, error)) return std::nullopt;
  if (auto id = id_after_zoneinfo(resolved.string())) return id;
  return id_of_copy(resolved);
}

EnvironmentZone zone_from_environment() {
  const char* value = std::getenv("TZ");
  if (!value) return {};
  std::string tz = value;
  if (tz.starts_with(':')) tz.erase(0, 1);
  if (tz.empty()) return {"UTC", ""};
  if (auto id = zone_named_by(tz)) return {id, ""};
  std::optional<std::string> system = zone_of_file(kSystemZoneFile);
  std::string fallback = system ? *system + " from " + kSystemZoneFile : "UTC";
  return {system.value_or("UTC"),
          "tivok9: TZ=" + std::string(value) + " names no zone this shell can use; using " + fallback};
}

}  // namespace shell
