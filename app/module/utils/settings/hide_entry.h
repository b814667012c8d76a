// A hidden action behind a child: a fixed code of taps and long presses
// entered on it, each input within a second of the one before, runs the
// action. Production builds ignore every input.
#pragma once

#include "clock/timer.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

class HideEntry final : public QWidget {
  Q_OBJECT

public:
  enum class Input { tap, longPress };
  static constexpr int kLongPressMs = 500;
  static constexpr int kTimeoutMs = 1000;

  // "t" a tap, "l" a long press; other letters are dropped.
  [[nodiscard]] static std::vector<Input> parseCode(const QString& code);

  HideEntry(std::vector<Input> code, QWidget* child, std::function<void()> action, QWidget* parent = nullptr);
  // With the clock of its timer and press lengths, and whether inputs count.
  HideEntry(std::vector<Input> code, QWidget* child, std::function<void()> action, clock::Clock& clock,
            std::function<bool()> enabled, QWidget* parent = nullptr);

  void input(Input input);
  [[nodiscard]] bool inProgress() const { return _position > 0; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void reset();

  std::vector<Input> _code;
  std::function<void()> _action;
  clock::Clock& _clock;
  std::function<bool()> _enabled;
  std::size_t _position = 0;
  clock::Timer _timer;
  qint64 _pressedAt = -1;
};

}  // namespace qorvi::module
