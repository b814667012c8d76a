// The ticking source of the market clocks (bottom bar, clock card): while
// anyone watches, just after each second turns it formats the date and time of
// Beijing, New York and Chicago, each in its own zone, and hands one result to
// all watchers. The clocks show seconds, so nothing between turns is worth a
// wake-up.
#pragma once

#include "app/core/enums/component_enums.h"
#include "clock/clock.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace qorvi::core {

// Clock texts of one area: date "yyyy/MM/dd", two-digit hour, minute, second.
struct DateFormatResult {
  QString date;
  QString hour;
  QString minute;
  QString second;

  [[nodiscard]] static DateFormatResult empty() { return {}; }
  friend bool operator==(const DateFormatResult&, const DateFormatResult&) = default;
};

// One tick.
struct ClockFormatResult {
  DateFormatResult beijing;
  DateFormatResult usEast;
  DateFormatResult usCentral;
  QDateTime now;  // local date-time of the tick
};

class ClockManager final {
public:
  using Observer = std::function<void(const ClockFormatResult&)>;
  // Identifies an observer (usually its owner's address): adding the same key
  // again keeps the one entry.
  using ObserverKey = const void*;

  // How far past the turn of a second a tick lands, so that it reads the new second.
  static constexpr std::chrono::milliseconds kPastTheTurn{1};

  // The engine's instance, on the default clock.
  static ClockManager& instance();

  explicit ClockManager(clock::Clock& clock);
  ClockManager(const ClockManager&) = delete;
  ClockManager& operator=(const ClockManager&) = delete;

  // Starts the timer with the first observer.
  void addObserver(ObserverKey key, Observer observer);
  // Stops the timer when the last observer goes.
  void removeObserver(ObserverKey key);

  [[nodiscard]] bool isTicking() const { return _timer.active(); }
  // The instant of the clock it ticks on.
  [[nodiscard]] QDateTime now() const { return _clock.nowUtc(); }
  [[nodiscard]] std::size_t observerCount() const { return _observers.size(); }

  // Texts of an area for an instant.
  [[nodiscard]] static DateFormatResult createTimeFormatResult(TimeArea area, const QDateTime& dateTime);
  // The instant in the area's zone (with its daylight-saving rules) by the pattern.
  [[nodiscard]] static QString formatTime(TimeArea area, const QString& pattern, const QDateTime& dateTime);
  // IANA zone id of an area.
  [[nodiscard]] static QByteArray zoneId(TimeArea area);

private:
  void tick();
  // The next tick, just past the next turn of a second on the clock.
  void arm();

  clock::Clock& _clock;
  std::vector<std::pair<ObserverKey, Observer>> _observers;
  clock::Timer _timer;
};

}  // namespace qorvi::core
