// The asset-composition chart's place in the asset-details strip: a 264 ×
// 308 box holding the trade area's asset ring, without its section title,
// its amounts hidden with the card's switch.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"

#include <QWidget>

namespace qorvi::module::trade {
class FanShapeDetailWidget;
}

namespace qorvi::module::main {

class AssertOverView final : public QWidget {
  Q_OBJECT

public:
  explicit AssertOverView(QWidget* parent = nullptr);

  // The card's figures and its hide switch.
  void setFigures(const AssetFigures& figures, bool hidden);
  [[nodiscard]] trade::FanShapeDetailWidget* chart() const { return _chart; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  trade::FanShapeDetailWidget* _chart;
};

}  // namespace qorvi::module::main
