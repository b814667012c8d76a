// Whether Caps Lock is on, for the password fields' warning.
#pragma once

#include <QCoro/QCoroTask>

namespace qorvi::ui {

class CapsLockUtil final {
public:
  CapsLockUtil() = delete;

  // Asks the caps-lock plug-in; false when it is off, when the plug-in gives
  // no answer and when it cannot be reached.
  [[nodiscard]] static QCoro::Task<bool> capsLockIsOn();
};

}  // namespace qorvi::ui
