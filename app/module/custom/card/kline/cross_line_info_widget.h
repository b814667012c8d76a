// The K-line card's cross-line read-out: while the user inspects a candle,
// a band laid over the price header shows the values under the cross line,
// the date in a column of its own at the left and the other values in a
// grid beside it (as many columns of 135 px as fit, at most four). It
// follows the card's cross-line stream and shows nothing for an empty list.
#pragma once

#include "app/module/utils/kline_chart/model/value_info.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace qorvi::module::custom {

class KLineCCViewModel;

class CrossLineInfoWidget final : public QWidget {
  Q_OBJECT

public:
  explicit CrossLineInfoWidget(KLineCCViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<qorvi::kline::ValueInfo>& values() const { return _values; }
  // Columns of the grid beside the date column in a band `width` wide.
  [[nodiscard]] static int columnsFor(qreal width);
  // The box of grid cell `index` (row by row).
  [[nodiscard]] QRectF cellRect(int index) const;
  [[nodiscard]] QRectF dateRect() const;
  // Places itself over `content` (42 px from its top, 4 px from each side).
  void placeIn(const QSize& content);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void onValues(const std::vector<qorvi::kline::ValueInfo>& values);

  QPointer<KLineCCViewModel> _viewModel;
  std::vector<qorvi::kline::ValueInfo> _values;
  streams::Subscription _subscription;
};

}  // namespace qorvi::module::custom
