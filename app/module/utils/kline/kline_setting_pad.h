// The indicator pads under a chart of the K-line section: the main overlay
// (one of MA, EMA, BOLL, SAR, or none) and the panes under K-line periods; the
// panes under time-sharing and five-day charts. The section gives them its
// settings and writes what they report (stored settings or its own stream).
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline/chart_index_select.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::kline {

class IndexPadRow;

using IndicesChanged = std::function<void(const std::vector<profile::ChartIndex>&)>;

// The offered indices: main overlays; panes (no OBV for an index); the
// time-sharing panes.
[[nodiscard]] std::vector<profile::ChartIndex> mainIndexOptions();
[[nodiscard]] std::vector<profile::ChartIndex> secondaryIndexOptions(core::AssetTargetType targetType);
[[nodiscard]] std::vector<profile::ChartIndex> timeSharingIndexOptions();

class KLineSettingPad final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    ChartIndexSelectDirection direction = ChartIndexSelectDirection::horizontal;
    core::AssetTargetType targetType = core::AssetTargetType::stock;
    profile::KLineSettingModel settings;
    IndicesChanged onMainIndicesChanged;
    IndicesChanged onSecondaryIndicesChanged;
  };

  explicit KLineSettingPad(Options options, QWidget* parent = nullptr);

  // The host's rebuild after a change.
  void setSettings(const profile::KLineSettingModel& settings);
  [[nodiscard]] ChartIndexSelect* mainSelect() const { return _main; }
  [[nodiscard]] ChartIndexSelect* secondarySelect() const { return _secondary; }
  [[nodiscard]] IndexPadRow* row() const { return _row; }

private:
  ChartIndexSelect* _main;
  ChartIndexSelect* _secondary;
  IndexPadRow* _row;
};

class TimeSharingSettingPad final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    ChartIndexSelectDirection direction = ChartIndexSelectDirection::horizontal;
    profile::KLineSettingModel settings;
    IndicesChanged onIndicesChanged;
  };

  explicit TimeSharingSettingPad(Options options, QWidget* parent = nullptr);

  void setSettings(const profile::KLineSettingModel& settings);
  [[nodiscard]] ChartIndexSelect* select() const { return _select; }
  [[nodiscard]] IndexPadRow* row() const { return _row; }

private:
  ChartIndexSelect* _select;
  IndexPadRow* _row;
};

// The pad under a chart for a stored period: the time-sharing pad for the
// time-sharing kinds and five days, else the K-line pad of the security's kind.
[[nodiscard]] bool usesTimeSharingPad(profile::KLineType type);
// `pad` brought in step with the settings: kept when it is of the right kind,
// else deleted and a new one made (without a parent). Each list the user
// changes goes to `write` as a settings change.
[[nodiscard]] QWidget* syncSettingPad(QWidget* pad, core::AssetTargetType targetType,
                                      const profile::KLineSettingModel& settings,
                                      std::function<void(const profile::KLineSettingModel::Fields&)> write);

}  // namespace qorvi::module::kline
