// Counts raw presses (any button) on a text field and fires once when a burst
// reaches exactly two presses, each within 300 ms of the one before; a third
// press in the same burst fires nothing. The field keeps its own handling.
#pragma once

#include "clock/clock.h"
#include "clock/timer.h"

#include <QWidget>
#include <functional>

class QLineEdit;

namespace qorvi::ui {

class DoubleTapListener : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kResetAfter{300};

  DoubleTapListener(QWidget* child, std::function<void()> onDoubleTap, QWidget* parent = nullptr,
                    clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] int pressCount() const { return _count; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void press();

  QWidget* _child;
  std::function<void()> _onDoubleTap;
  clock::Clock& _clock;
  int _count = 0;
  clock::Timer _reset;
};

// A text field that selects its whole text 100 ms after a double press, when
// the caret (or the selection's moving end) is at the end of the text; a caret
// inside the text leaves the double press to the field.
class DoubleTapTextField final : public DoubleTapListener {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kSelectAfter{100};

  explicit DoubleTapTextField(QLineEdit* textField, QWidget* parent = nullptr,
                              clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] QLineEdit* textField() const { return _field; }

private:
  void doubleTapped();

  QLineEdit* _field;
  clock::Clock& _clock;
  clock::Timer _select;
};

}  // namespace qorvi::ui
