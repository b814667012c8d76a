// The entry animation of a chart: a progress from 0 to 1 over `duration` on a
// decelerating curve, started when the chart first shows and started again
// whenever it is given data that differs from what it had. Equal data leaves a
// running animation undisturbed.
#pragma once

#include "app/module/utils/finance/finance_data_item.h"

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::module::finance {

class PrecentAnimationWidget final : public QWidget {
  Q_OBJECT

public:
  // Called with the progress at every frame of the animation.
  using Builder = std::function<void(double progress)>;

  PrecentAnimationWidget(Builder builder, std::chrono::milliseconds duration, std::vector<DataItem> data,
                         QWidget* parent = nullptr);
  ~PrecentAnimationWidget() override;

  // The replacement of the component: restarts from 0 when `data` differs
  // element by element.
  void setData(std::vector<DataItem> data);
  // Fills this widget; owned by it.
  void setContent(QWidget* content);

  [[nodiscard]] double progress() const;
  [[nodiscard]] bool isAnimating() const;
  // Times the animation started from 0.
  [[nodiscard]] int starts() const { return _starts; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void start();

  Builder _builder;
  std::chrono::milliseconds _duration;
  std::vector<DataItem> _data;
  std::unique_ptr<animation::AnimationController> _controller;
  int _starts = 0;
};

// The curve of both chart animations: 1 - (1 - t)^2.
[[nodiscard]] double decelerate(double t);

}  // namespace qorvi::module::finance
