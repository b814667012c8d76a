// The column header of the full tick list: "时间", then right-aligned
// "成交价", "成交量" and "方向", in columns of weights 100, 100, 80, 80.
#pragma once

#include <QWidget>

namespace qorvi::module::ticks {

class TickDetailHeader final : public QWidget {
  Q_OBJECT

public:
  explicit TickDetailHeader(QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::ticks
