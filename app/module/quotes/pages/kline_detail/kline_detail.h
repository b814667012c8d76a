// The full-screen chart of one security (route "/kline_detail"): the header,
// the period bar, the chart over the full height (three quarters when an
// indicator pane is shown), beside time-sharing charts of real-time
// securities the tick and order-book strip, and the settings column.
//
// KLineDetailLoader is the route's page: it hands the asset list and the
// scene down and swaps in a fresh KLineDetail (new chart, new controller, no
// entry animation) when the switcher picks another security. KLineDetail runs
// the 250 ms entry (content fading in, chart sliding from the left, side
// column from the right) and plays it backwards before the route is left.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "clock/clock.h"
#include "clock/timer.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {
class SlotScope;
}

namespace qorvi::module::kline {
class KLineSettingBuilder;
class KLineSwitch;
}  // namespace qorvi::module::kline

namespace qorvi::module::quotes {

class KLineHeader;
class TickHandicap;

class KLineDetail final : public QWidget {
  Q_OBJECT

public:
  KLineDetail(QString assetId, core::AssetTargetType targetType, bool animateEntry, QWidget* parent = nullptr,
              clock::Clock& clock = clock::defaultClock());
  ~KLineDetail() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  [[nodiscard]] ::qorvi::kline::KlineChartController* controller() const { return _controller; }
  [[nodiscard]] ::qorvi::kline::KlineChart* chart() const { return _chart; }
  [[nodiscard]] KLineHeader* header() const { return _header; }
  [[nodiscard]] module::kline::KLineSwitch* periodBar() const { return _bar; }
  [[nodiscard]] QWidget* chartArea() const { return _chartArea; }
  [[nodiscard]] QWidget* settingsButton() const { return _settingsButton; }
  [[nodiscard]] TickHandicap* sidePanel() const { return _tickHandicap; }
  // 0 … 1 of the entry.
  [[nodiscard]] double entryValue() const;
  [[nodiscard]] bool hasRefreshTimer() const { return _refreshTimer.has_value(); }
  [[nodiscard]] bool settingsOpen() const { return _settingsOpen; }
  // Page rebuilds by the settings rule (for tools and tests).
  [[nodiscard]] int rebuilds() const { return _rebuilds; }
  // Chart refreshes asked for (foreground, delayed-quote timer).
  [[nodiscard]] int refreshes() const { return _refreshes; }
  [[nodiscard]] double mainHeight() const { return _mainHeight; }
  [[nodiscard]] const profile::KLineSettingModel& settings() const { return _settings; }

  // Whether the side strip is shown for `settings` of this security.
  [[nodiscard]] bool showsSidePanel(const profile::KLineSettingModel& settings) const;
  // The type the bar and the chart show: a time-sharing type counts as
  // `timeSharing` for a security without trading phases.
  [[nodiscard]] profile::KLineType displayType(const profile::KLineSettingModel& settings) const;
  [[nodiscard]] bool hasPhase() const;

  void refresh();
  // The reverse entry, then the route is left.
  void dismiss();
  // The chart's full-screen request: leaving closes the page.
  void handleFullscreen(bool fullscreen);
  // The settings drawer from the right; done once closed.
  QCoro::Task<void> presentSetting();
  QCoro::Task<void> presentSwitcher();

  // A settings value as the stream brings it.
  void onSettings(const profile::KLineSettingModel& settings);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildBar();
  void buildBody();
  void applyBar(const profile::KLineSettingModel& settings, profile::KLineSettingPreference* preference);
  void applyBody(const profile::KLineSettingModel& settings);
  void placeBody();
  void onEntry(double value);
  void writeSettings(const profile::KLineSettingModel::Fields& fields);

  QString _assetId;
  core::AssetTargetType _targetType;
  core::MarketType _market;
  clock::Clock& _clock;
  profile::KLineSettingModel _settings;
  QPointer<profile::KLineSettingPreference> _preference;
  std::vector<profile::ChartIndex> _lastTimeSharing;
  std::vector<profile::ChartIndex> _lastSecondary;
  bool _seenSettings = false;
  int _rebuilds = 0;
  int _refreshes = 0;
  double _mainHeight = 0;
  bool _settingsOpen = false;
  bool _dismissing = false;

  std::unique_ptr<animation::AnimationController> _entry;
  ::qorvi::kline::KlineChartController* _controller;
  KLineHeader* _header = nullptr;
  module::kline::KLineSwitch* _bar = nullptr;
  QWidget* _barBox = nullptr;
  module::kline::KLineSettingBuilder* _settingsSource = nullptr;
  QWidget* _body = nullptr;
  QWidget* _chartArea = nullptr;
  ::qorvi::kline::KlineChart* _chart = nullptr;
  QWidget* _sideStrip = nullptr;
  ui::SlotScope* _slotScope = nullptr;
  TickHandicap* _tickHandicap = nullptr;
  QWidget* _settingsColumn = nullptr;
  QWidget* _settingsButton = nullptr;
  int _lifecycleObserver = 0;
  std::optional<clock::Timer> _refreshTimer;
};

class KLineDetailLoader final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString assetId;
    core::AssetTargetType targetType = core::AssetTargetType::stock;
    std::optional<QStringList> assetList;
    std::optional<env_types::AssetDetailScene> scene;
  };

  explicit KLineDetailLoader(Arguments arguments, QWidget* parent = nullptr,
                             clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] KLineDetail* detail() const { return _detail; }
  [[nodiscard]] const QString& assetId() const { return _assetId; }
  // How many pages were built (1, then one per accepted switch).
  [[nodiscard]] int pages() const { return _pages; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void showPage(bool animate);

  QString _assetId;
  core::AssetTargetType _targetType;
  clock::Clock& _clock;
  QPointer<KLineDetail> _detail;
  int _pages = 0;
};

}  // namespace qorvi::module::quotes
