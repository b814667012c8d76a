// The asset-composition chart's place in the asset-details strip: a 264 ×
// 308 box. The chart belongs to the trade area's asset pieces, which install
// its builder here; until they do, the box stays empty.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::main {

class AssertOverView final : public QWidget {
  Q_OBJECT

public:
  // Builds the chart for the current account into `parent`; the chart
  // follows the trading state and the card's flag itself.
  using ChartBuilder = std::function<QWidget*(QWidget* parent)>;

  explicit AssertOverView(QWidget* parent = nullptr);

  static void setChartBuilder(ChartBuilder builder);
  [[nodiscard]] QWidget* chart() const { return _chart; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QPointer<QWidget> _chart;
};

}  // namespace qorvi::module::main
