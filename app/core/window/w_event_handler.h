// The receiving end of window events of groups other than "common".
#pragma once

#include "app/core/window/w_method.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>

namespace qorvi::window {

class WEventHandler : public state::ChangeNotifier {
  Q_OBJECT

public:
  using state::ChangeNotifier::ChangeNotifier;

  // Started and not awaited; a failure goes to the window's error reporter.
  virtual QCoro::Task<void> onEvent(WEvent event) = 0;
};

}  // namespace qorvi::window
