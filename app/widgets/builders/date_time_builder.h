// Builders that rebuild their content from the time: DateTimeBuilder once a
// second on the injectable clock, and Countdown, a 60-second count from a
// start time (the resend button of the verification-code fields).
#pragma once

#include "clock/clock.h"
#include "clock/timer.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class DateTimeBuilder : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kInterval{1000};

  using Builder = std::function<QWidget*(QWidget* parent, const QDateTime& time)>;
  // Runs before each rebuild with the tick's time and the timer (to stop it).
  using OnTick = std::function<void(const QDateTime& time, clock::Timer& timer)>;

  DateTimeBuilder(Builder builder, OnTick onTick = {}, QWidget* parent = nullptr,
                  clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] const QDateTime& time() const { return _time; }
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] bool ticking() const { return _timer.active(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void tick();
  void rebuild();

  Builder _builder;
  OnTick _onTick;
  clock::Clock& _clock;
  QDateTime _time;
  clock::Timer _timer;
  QPointer<QWidget> _content;
};

class Countdown final : public DateTimeBuilder {
  Q_OBJECT

public:
  static constexpr int kSeconds = 60;

  using NormalBuilder = std::function<QWidget*(QWidget* parent)>;
  // Given the remaining whole seconds, 60 … 1.
  using CountingBuilder = std::function<QWidget*(QWidget* parent, int remaining)>;

  Countdown(QDateTime start, NormalBuilder normal, CountingBuilder counting, QWidget* parent = nullptr,
            clock::Clock& clock = clock::defaultClock());

  // Whole seconds from `start` to `now`, truncated.
  [[nodiscard]] static qint64 elapsedSeconds(const QDateTime& start, const QDateTime& now);
};

}  // namespace qorvi::ui
