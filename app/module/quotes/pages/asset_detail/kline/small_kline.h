// The security detail's compact K-line panel (self-select page's detail
// column): the period bar with its zoom buttons, a chart 202 high and one row
// of indicator pads. It follows the stored chart settings and writes the
// bar's choices back to them, so every chart that follows them changes too. A
// double click on the chart makes the security the current one and shows the
// main window's home page. The arrow keys act on the chart while the panel is
// visible.
//
// The state keeps the chart's controller and key across rebuilds with the
// same security (a different kind or market changes neither); a new security
// gets a new controller and key, so its chart starts afresh.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::animation {
class AnimationController;
}
namespace qorvi::profile {
class KLineSettingPreference;
}
namespace qorvi::kline {
class KLineHotkeyContainer;
}
namespace qorvi::module::kline {
class KLineSettingBuilder;
class KLineSwitch;
}  // namespace qorvi::module::kline

namespace qorvi::module::quotes {

class SmallKLine;

class SmallKLineState final : public QObject {
  Q_OBJECT

public:
  explicit SmallKLineState(SmallKLine& owner);
  ~SmallKLineState() override;

  // The slide of the chart (its value shifts the chart left by that fraction of its width).
  animation::AnimationController* _animatedController = nullptr;
  QPointer<qorvi::kline::KlineChartController> _klineController;
  // Renewed with the controller for every new security.
  int _klineKey = 0;

  // Refreshes the chart through its controller: false when that fails; never throws.
  QCoro::Task<bool> loadData();

private:
  friend class SmallKLine;
  void initState();
  // The owner's new configuration; `previousSymbol` is the one before it.
  void didUpdateWidget(const QString& previousSymbol);
  void dispose();
  void renewChart();

  SmallKLine& _owner;
};

class SmallKLine final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  SmallKLine(QString symbol, core::AssetTargetType targetType, core::MarketType market, QMargins padding = {},
             std::optional<base::LoadableKey> key = std::nullopt, QWidget* parent = nullptr);
  ~SmallKLine() override;

  // The owner's rebuild with new values; the state stays.
  void setArguments(QString symbol, core::AssetTargetType targetType, core::MarketType market, QMargins padding = {});

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] SmallKLineState* state() const { return _state; }

  QCoro::Task<bool> loadData() override;

  // The stored period, a time-sharing one shown as `timeSharing` for a security without phases.
  [[nodiscard]] profile::KLineType displayType() const;
  [[nodiscard]] const profile::KLineSettingModel& settings() const { return _stored; }
  // A choice of the bar: to the stored settings; dropped (false) while they are still loading.
  bool write(const profile::KLineSettingModel::Fields& change);
  // The chart's double click: the security becomes the current one and the home page shows.
  void onChartDoubleClicked();

  [[nodiscard]] module::kline::KLineSwitch* switchBar() const { return _switch; }
  [[nodiscard]] qorvi::kline::KlineChart* chart() const { return _chart; }
  [[nodiscard]] QWidget* chartHost() const { return _chartHost; }
  [[nodiscard]] QWidget* pad() const { return _pad; }
  [[nodiscard]] qorvi::kline::KLineHotkeyContainer* hotkeyContainer() const { return _hotkeyContainer; }
  [[nodiscard]] qorvi::kline::KlineChart::Params chartParams() const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  friend class SmallKLineState;
  void rebuild();
  void buildChart();
  void placeChart();
  void watchDoubleClicks(QObject* object);
  void onSettings(const profile::KLineSettingModel& settings, profile::KLineSettingPreference* preference);

  QString _symbol;
  core::AssetTargetType _targetType;
  core::MarketType _market;
  QMargins _padding;
  std::optional<base::LoadableKey> _key;
  SmallKLineState* _state = nullptr;

  profile::KLineSettingModel _stored;
  QPointer<profile::KLineSettingPreference> _preference;

  module::kline::KLineSettingBuilder* _builder = nullptr;
  QWidget* _column = nullptr;
  module::kline::KLineSwitch* _switch = nullptr;
  qorvi::kline::KLineHotkeyContainer* _hotkeyContainer = nullptr;
  QWidget* _chartHost = nullptr;
  QPointer<qorvi::kline::KlineChart> _chart;
  QWidget* _padRow = nullptr;
  QWidget* _pad = nullptr;
};

}  // namespace qorvi::module::quotes
