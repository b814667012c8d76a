// What the application tells the configuration library about the user and
// the build: the cache key's last part, the build compared with cached
// entries, the platform and device reported with previews, and the life of a
// preview.
#pragma once

#include <QString>
#include <chrono>

namespace qorvi::dynamic_config {

// A cached entry is trusted for 48 hours.
inline constexpr qint64 kCacheValidityMs = 172800000;

struct DynamicSettings {
  // uid of the signed-in user; empty when nobody is signed in.
  QString cacheKeyFlag;
  // The app's build number; also read as a decimal number for version ranges.
  QString appBuildNumber;
  // Platform code of the device ("4" on this desktop build).
  QString os;
  // Computer name, reported with previews.
  QString device;
  std::chrono::seconds cacheDuration{172800};
  std::chrono::seconds previewExpireDuration{600};

  friend bool operator==(const DynamicSettings&, const DynamicSettings&) = default;
};

}  // namespace qorvi::dynamic_config
