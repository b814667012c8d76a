// The fund-flow block of the order-book tab: the day's fund-flow chart and,
// under it, the legend of its five lines ("整体", "特大", "大单", "中单", "小单").
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/market_enums.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace qorvi::module::handicap {

class RealtimeFundFlowsChart;

// One legend entry: a short dash in the line's colour and its label.
struct _Legend {
  QColor color;
  QString label;

  [[nodiscard]] qreal width(const QWidget* context) const;
  void paint(QPainter& p, const QRectF& box, const QWidget* context) const;
};

class FundFlows final : public QWidget {
  Q_OBJECT

public:
  // `key` is handed to the chart so that the section can reload it.
  FundFlows(QString symbol, core::MarketType market, base::LoadableKey key = {}, QWidget* parent = nullptr);

  [[nodiscard]] RealtimeFundFlowsChart* chart() const { return _chart; }
  [[nodiscard]] const base::LoadableKey& key() const { return _key; }
  void setSymbol(QString symbol, core::MarketType market);

  // The five legends in the current theme and language, and where they sit.
  [[nodiscard]] std::vector<_Legend> legends() const;
  [[nodiscard]] std::vector<QRectF> legendBoxes() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  base::LoadableKey _key;
  RealtimeFundFlowsChart* _chart = nullptr;
};

}  // namespace qorvi::module::handicap
