// The K-line section of one security: the period bar, the chart and the row
// of indicator pads, as the watchlist's centre view, the order-entry page, the
// trade tab and the chart card place it.
//
// The section shows the settings in force (the host's own settings subject,
// else the stored settings) and writes every choice back to the same place;
// while the stored settings are still loading, choices are dropped. The two
// period hot keys act while the host enables them. When the chart asks for
// full screen (the button at the right end of the pad row) the chart slides
// out to the left, the full-screen page opens, and the chart slides back once
// that page has closed.
//
// The chart itself stays across settings changes (it follows them itself);
// only the bar and the pads are handed the new record. A new security gives
// the chart a new controller and starts it afresh (or, for a host that asks
// so, re-targets the same chart).
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::animation {
class AnimationController;
}
namespace qorvi::hot_keys {
class HotKeyWidget;
}
namespace qorvi::profile {
class KLineSettingPreference;
}
namespace qorvi::ui {
class RefreshContainer;
}
namespace qorvi::kline {
class KLineHotkeyContainer;
}

namespace qorvi::module::kline {

class KLine;
class KLineSettingBuilder;
class KLineSwitch;

// The lasting part of a section: the chart's controller and key, the slide
// that moves the chart out while the full-screen page is open, and the
// host's settings subject it follows.
class KLineState final : public QObject {
  Q_OBJECT

public:
  explicit KLineState(KLine& section);
  ~KLineState() override;

  [[nodiscard]] qorvi::kline::KlineChartController* controller() const { return _controller; }
  // Renewed with the controller for every new security.
  [[nodiscard]] int chartKey() const { return _chartKey; }
  [[nodiscard]] animation::AnimationController* animation() const { return _animation; }
  // True while the chart is in place (not slid out).
  [[nodiscard]] bool isClosed() const { return _closed; }

  // Refreshes the chart through the controller: false when that fails.
  QCoro::Task<bool> loadData();
  // Slides the chart out, opens the full-screen page and waits for it to
  // close, then slides the chart back.
  QCoro::Task<void> showDetail();
  // The chart's full-screen request: true opens the page, false slides back.
  void handleFullScreen(bool fullScreen);
  // The chart hands over the function that takes its full-screen flag over.
  void setRepaintHandler(std::function<void()> handler) { _repaintHandler = std::move(handler); }

private:
  friend class KLine;
  void start();
  // A new security: a new key and controller.
  void renewChart();
  void listenTo(const qorvi::kline::KlineChart::SettingsStream& subject);
  void openSlide();
  void closeSlide();

  KLine& _section;
  QPointer<qorvi::kline::KlineChartController> _controller;
  int _chartKey = 0;
  animation::AnimationController* _animation = nullptr;
  bool _closed = true;
  std::function<void()> _repaintHandler;
  qorvi::kline::KlineChart::SettingsStream _listened;
  streams::Subscription _customSubscription;
};

// What a host hands a section besides the security.
struct KLineOptions {
  // The host's own settings; none: the stored settings.
  qorvi::kline::KlineChart::SettingsStream customSetting;
  bool hotKeyEnable = false;
  qorvi::kline::KLineEventHandler onKLineEvent;
  bool showCrossLinePopup = true;
  // The height the host gives the section; 0: none given.
  double totalHeight = 0;
  // Answers this section to the host's loads.
  std::optional<base::LoadableKey> key;
  // A new security re-targets the chart in place (a new controller and key,
  // the same widget) instead of making it anew: for hosts that switch often.
  bool keepsChart = false;
};

class KLine final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  using Options = KLineOptions;

  KLine(QString assetId, core::MarketType market, core::AssetTargetType targetType, Options options = {},
        QWidget* parent = nullptr);
  ~KLine() override;

  // The host's rebuild with new arguments.
  void setArguments(QString assetId, core::MarketType market, core::AssetTargetType targetType, Options options);

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] KLineState* state() const { return _state; }

  QCoro::Task<bool> loadData() override;

  // US securities other than indexes and plates trade in phases.
  [[nodiscard]] bool hasPhase() const;
  [[nodiscard]] static bool hasPhase(core::MarketType market, core::AssetTargetType targetType);
  // The host's subject's value, else the stored record the builder holds.
  [[nodiscard]] profile::KLineSettingModel settingsInForce() const;
  // The settings' period, a time-sharing one read as `timeSharing` without phases.
  [[nodiscard]] profile::KLineType displayType() const;
  [[nodiscard]] static profile::KLineType displayType(profile::KLineType stored, bool hasPhase);
  // max(300, totalHeight - 76).
  [[nodiscard]] static double mainHeight(double totalHeight);

  // What a choice does: to the host's subject, else to the stored settings,
  // else (still loading) nothing. False when dropped.
  bool write(const profile::KLineSettingModel::Fields& change);
  // A period change keeps the last period outside time-sharing.
  bool writePeriod(profile::KLineType type, profile::KLineSettingModel::Fields extra = {});
  // "marketChangeKline" and "marketChangePeriod".
  void handleHotKey(const QString& id);
  // Adds or removes a reference line, keeping the others' order.
  bool writeView(profile::KLineView view, bool on);

  [[nodiscard]] KLineSwitch* switchBar() const { return _switch; }
  [[nodiscard]] qorvi::kline::KlineChart* chart() const { return _chart; }
  [[nodiscard]] QWidget* chartHost() const { return _chartHost; }
  [[nodiscard]] QWidget* pad() const { return _pad; }
  // The button that asks for the full-screen page.
  [[nodiscard]] QWidget* fullScreenButton() const { return _fullScreenButton; }
  [[nodiscard]] hot_keys::HotKeyWidget* periodHotKeys() const { return _periodHotKeys; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  // Rebuilds of the bar and pads so far (one per settings value in force).
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  friend class KLineState;
  void rebuild();
  void buildChart();
  void updateChartParams();
  void placeChart();
  [[nodiscard]] qorvi::kline::KlineChart::Params chartParams() const;
  void onBuilderSettings(const profile::KLineSettingModel& settings, profile::KLineSettingPreference* preference);

  QString _assetId;
  core::MarketType _market;
  core::AssetTargetType _targetType;
  Options _options;
  KLineState* _state = nullptr;

  // The record and handle the settings builder last gave.
  profile::KLineSettingModel _stored;
  QPointer<profile::KLineSettingPreference> _preference;

  ui::RefreshContainer* _refresh = nullptr;
  KLineSettingBuilder* _builder = nullptr;
  QWidget* _column = nullptr;
  hot_keys::HotKeyWidget* _periodHotKeys = nullptr;
  KLineSwitch* _switch = nullptr;
  qorvi::kline::KLineHotkeyContainer* _hotkeyContainer = nullptr;
  QWidget* _chartHost = nullptr;
  QPointer<qorvi::kline::KlineChart> _chart;
  QWidget* _padRow = nullptr;
  QWidget* _pad = nullptr;
  QWidget* _fullScreenButton = nullptr;
  int _rebuilds = 0;
};

}  // namespace qorvi::module::kline
