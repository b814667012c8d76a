// The intraday series of one security as a sparkline shows it: its points,
// previous close and number of point slots, kept current from the five-minute
// K-line pushes. It also keeps the paths for the size it was last drawn at,
// so a painted table can draw hundreds of them and a push rebuilds only the
// paths of its own series.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/charts/mini_chart/mini_chart_state.h"
#include "app/quote/models/chart_models.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::charts {

class MiniSeries final {
public:
  MiniSeries() = default;
  explicit MiniSeries(const quote::MiniTimeSharingModel& model) { setModel(model); }

  // The points of a full trading day by market: Hong Kong (and an unknown
  // market) 66, half day 30; US 78, half day 42; Shanghai and Shenzhen 48.
  [[nodiscard]] static int getPointCount(core::MarketType market, bool halfDay);

  // Takes the symbol, previous close and trend points of `model`; a trend
  // point without a price is left out (it would draw as 0).
  void setModel(const quote::MiniTimeSharingModel& model);
  // A five-minute bar push. Ignored unless it is for this symbol, has a close
  // and a readable date; then the point of its time takes the close (rounded
  // to 3 decimals) or, when there is none, a point is added in time order.
  // True when the points changed.
  bool update(const quote::KlineModel& push);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] std::optional<double> preClose() const { return _preClose; }
  [[nodiscard]] int pointCount() const { return _pointCount; }
  void setPointCount(int count);
  // Oldest first. A change makes a new list, so holders of the old one can
  // tell by identity.
  [[nodiscard]] const std::shared_ptr<const std::vector<DataModel>>& points() const { return _points; }

  // The paths for a box of `size`, worked out again only after a change of
  // the points, the point count or the size.
  [[nodiscard]] const MiniChartState& stateFor(QSizeF size);
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

  // The picture a painted table last made of this series, valid until the
  // points, the point count or any part of its key change.
  struct ImageKey {
    QSizeF size;
    qreal devicePixelRatio = 1;
    QColor line;
    QColor dash;
    friend bool operator==(const ImageKey&, const ImageKey&) = default;
  };
  [[nodiscard]] bool hasImage(const ImageKey& key) const { return _imageValid && key == _imageKey; }
  void keepImage(const ImageKey& key, QImage image) {
    _imageKey = key;
    _image = std::move(image);
    _imageValid = true;
  }
  [[nodiscard]] const QImage& image() const { return _image; }

  // The value a push carries: the close rounded to 3 decimals.
  [[nodiscard]] static double pushValue(double close);

private:
  QString _symbol;
  std::optional<double> _preClose;
  int _pointCount = 0;
  std::shared_ptr<const std::vector<DataModel>> _points = std::make_shared<const std::vector<DataModel>>();
  MiniChartState _state;
  QSizeF _builtFor{-1, -1};
  bool _dirty = true;
  // Since the last build only the newest point's value changed.
  bool _tailOnly = false;
  int _rebuilds = 0;
  ImageKey _imageKey;
  QImage _image;
  bool _imageValid = false;
};

}  // namespace qorvi::charts
