// The mini intraday chart of one security under the market tabs' index
// cards (and in the quote centre's index overview): a time-sharing chart
// with the turnover pane, no gestures, no settings and no breathing light,
// in the compact configuration of small charts. A tap opens the security's
// detail page.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/quote/models/snapshot_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::kline {
class KlineChart;
class KlineChartController;
}  // namespace qorvi::kline

namespace qorvi::module::market {

class PacedChartSurface;

// The layout of the market tabs' mini charts: the default but for the two
// legend bands, wider inset axis labels and the short session-break label.
[[nodiscard]] kline::KLineConfig miniChartConfig();

class KLines final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kDetailPath = QStringLiteral("/quotes/asset_detail");

  // `targetType` none: an index.
  KLines(std::shared_ptr<const quote::SnapshotModel> snapshot, std::optional<core::AssetTargetType> targetType,
         kline::KlineChartController* controller, QWidget* parent = nullptr);
  ~KLines() override;

  // A newer snapshot of the same security (its previous close may have come in).
  void setSnapshot(std::shared_ptr<const quote::SnapshotModel> snapshot);

  [[nodiscard]] QString symbol() const { return _snapshot ? _snapshot->symbol : QString(); }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType.value_or(core::AssetTargetType::INDEX); }
  [[nodiscard]] kline::KlineChart* chart() const { return _chart; }
  // The kept picture the chart's paints go through (the mini charts of a
  // window take turns to paint afresh, one a frame).
  [[nodiscard]] const PacedChartSurface& pacedSurface() const { return *_paced; }

  // The detail page of the security, as a tap does it.
  void openDetail() const;

protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void applyTheme();
  // Paces the chart's painting widget, once there is one (a reload may make a new one).
  void followSurface();

  std::shared_ptr<const quote::SnapshotModel> _snapshot;
  std::optional<core::AssetTargetType> _targetType;
  kline::KlineChart* _chart = nullptr;
  PacedChartSurface* _paced = nullptr;
  bool _pressed = false;
};

}  // namespace qorvi::module::market
