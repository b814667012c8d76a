// The click records of this engine, read from a console-only statistics
// manager (each record is one log line).
#pragma once

#include "app_core/log/qorv_log.h"
#include "json/json.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"

#include <QStringList>
#include <vector>

namespace qorvi::module::main::test {

class ClickRecords final {
public:
  ClickRecords() {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { _console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
  }
  ~ClickRecords() {
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
  }
  ClickRecords(const ClickRecords&) = delete;
  ClickRecords& operator=(const ClickRecords&) = delete;

  // The "detail" maps of the click records so far.
  [[nodiscard]] std::vector<Json> clicks() const {
    std::vector<Json> out;
    for (const QString& line : _console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->value("type", "") == "click") {
        out.push_back((*j)["detail"]);
      }
    }
    return out;
  }
  // The keys of the click records so far, in order.
  [[nodiscard]] QStringList keys() const {
    QStringList out;
    for (const Json& detail : clicks()) out << QString::fromStdString(detail.value("key", std::string()));
    return out;
  }
  [[nodiscard]] const QStringList& console() const { return _console; }
  void clear() { _console.clear(); }

private:
  QStringList _console;
};

}  // namespace qorvi::module::main::test
