// One splash variant the server offers: an image for a window width, the link
// a tap opens and the countdown length. A variant is identified by its edit
// time alone.
#pragma once

#include "json/json.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>

namespace qorvi::splash {

struct SplashModel {
  QString img;
  QString route;
  int displayTime = 3;  // seconds
  double width = 0;     // physical pixels
  double length = 0;    // carried and stored only
  qint64 operateTime = 0;
  // "/splash/<file>" below the documents folder once downloaded.
  QString localPath;

  // Missing or null keys take the default; numeric text counts as a number.
  [[nodiscard]] static SplashModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  // "[SplashModel: operationTime: …, width: …]"
  [[nodiscard]] QString toString() const;

  friend bool operator==(const SplashModel& a, const SplashModel& b) { return a.operateTime == b.operateTime; }
};

[[nodiscard]] inline std::size_t qHash(const SplashModel& model, std::size_t seed = 0) {
  return ::qHash(model.operateTime, seed);
}

}  // namespace qorvi::splash
