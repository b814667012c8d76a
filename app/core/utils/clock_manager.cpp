#include "app/core/utils/clock_manager.h"

#include "app/core/utils/formatter/date_formatter.h"

#include <algorithm>

namespace qorvi::core {

ClockManager& ClockManager::instance() {
  static ClockManager shared(clock::defaultClock());
  return shared;
}

ClockManager::ClockManager(clock::Clock& clock) : _clock(clock) {}

void ClockManager::addObserver(ObserverKey key, Observer observer) {
  const auto found = std::find_if(_observers.begin(), _observers.end(), [key](const auto& o) { return o.first == key; });
  if (found == _observers.end()) _observers.emplace_back(key, std::move(observer));
  if (!_timer.active()) arm();
}

void ClockManager::arm() {
  const qint64 intoSecond = _clock.msSinceEpoch() % 1000;
  const auto delay = std::chrono::milliseconds(1000 - (intoSecond < 0 ? intoSecond + 1000 : intoSecond)) + kPastTheTurn;
  _timer = _clock.singleShot(delay, [this] { tick(); });
}

void ClockManager::removeObserver(ObserverKey key) {
  std::erase_if(_observers, [key](const auto& o) { return o.first == key; });
  if (_observers.empty()) _timer.stop();
}

void ClockManager::tick() {
  ClockFormatResult result;
  result.now = _clock.nowUtc().toLocalTime();
  result.beijing = createTimeFormatResult(TimeArea::beijing, result.now);
  result.usEast = createTimeFormatResult(TimeArea::usEast, result.now);
  result.usCentral = createTimeFormatResult(TimeArea::usCentral, result.now);
  // A snapshot: an observer that adds or removes observers cannot upset the loop.
  const auto observers = _observers;
  for (const auto& [key, observer] : observers) {
    const bool stillThere =
        std::any_of(_observers.begin(), _observers.end(), [k = key](const auto& o) { return o.first == k; });
    if (stillThere && observer) observer(result);
  }
  // An observer may have removed the last one, or added the first again (armed then).
  if (!_observers.empty() && !_timer.active()) arm();
}

QByteArray ClockManager::zoneId(TimeArea area) {
  switch (area) {
    case TimeArea::beijing: return QByteArrayLiteral("Asia/Shanghai");
    case TimeArea::usEast: return QByteArrayLiteral("America/New_York");
    case TimeArea::usCentral: return QByteArrayLiteral("America/Chicago");
  }
  return QByteArrayLiteral("UTC");
}

DateFormatResult ClockManager::createTimeFormatResult(TimeArea area, const QDateTime& dateTime) {
  const QDateTime utc = dateTime.toUTC();
  DateFormatResult result;
  result.date = formatTime(area, QStringLiteral("yyyy/MM/dd"), utc);
  const QStringList parts = formatTime(area, QStringLiteral("HH:mm:ss"), utc).split(QLatin1Char(':'));
  if (parts.size() == 3) {
    result.hour = parts.at(0);
    result.minute = parts.at(1);
    result.second = parts.at(2);
  }
  return result;
}

QString ClockManager::formatTime(TimeArea area, const QString& pattern, const QDateTime& dateTime) {
  const QTimeZone zone = clock::timeZone(zoneId(area));
  return DateFormatter(pattern).format(dateTime.toTimeZone(zone));
}

}  // namespace qorvi::core
