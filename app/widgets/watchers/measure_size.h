// Reports its child's laid-out size after every frame in which it was built:
// shown, laid out, resized, or asked with requestMeasure(). The size is
// reported each time, changed or not.
#pragma once

#include "app/widgets/watchers/single_child_host.h"

#include <QSize>
#include <functional>

namespace qorvi::ui {

class MeasureSize final : public SingleChildHost {
  Q_OBJECT

public:
  MeasureSize(QWidget* child, std::function<void(QSize)> onSize, QWidget* parent = nullptr);

  // The owner rebuilt what is inside: measure again after this frame.
  void requestMeasure();

protected:
  bool event(QEvent* event) override;

private:
  std::function<void(QSize)> _onSize;
  bool _pending = false;
};

}  // namespace qorvi::ui
