// Collects the warnings the caches log, whatever the build's filter.
#pragma once

#include "app_core/log/qorv_log.h"

#include <QStringList>

namespace qorvi::cache {

class LogCapture final {
public:
  LogCapture() {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel level, const QString& line) {
      if (level == app_core::LogLevel::warning) {
        warnings << line.mid(QStringLiteral("[WARNING] ").size());
      }
    });
  }
  ~LogCapture() { app_core::QORVLog::logger().reset(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList warnings;
};

}  // namespace qorvi::cache
