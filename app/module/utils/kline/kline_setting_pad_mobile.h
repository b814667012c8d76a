// The indicator pads under the watchlist's small chart. Unlike the section's
// pads they read the stored chart settings and write them back themselves;
// two of them on screen stay in step through the settings stream. Before the
// stored settings are available nothing is chosen and taps change nothing.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline/chart_index_select.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::profile {
class KLineSettingPreference;
}

namespace qorvi::module::kline {

class IndexPadRow;

// What both mobile pads share: the handle once loaded, the latest record.
class StoredSettingFollower final : public QObject {
  Q_OBJECT

public:
  explicit StoredSettingFollower(std::function<void(const profile::KLineSettingModel&)> onValue, QObject* parent);

  [[nodiscard]] profile::KLineSettingPreference* preference() const;
  // Stores `change` of the current record; dropped before the handle loaded.
  void write(const std::function<profile::KLineSettingModel(const profile::KLineSettingModel&)>& change) const;

private:
  void follow(profile::KLineSettingPreference* preference);

  std::function<void(const profile::KLineSettingModel&)> _onValue;
  QPointer<profile::KLineSettingPreference> _preference;
  streams::Subscription _subscription;
};

class KLineSettingPadMobile final : public QWidget {
  Q_OBJECT

public:
  explicit KLineSettingPadMobile(ChartIndexSelectDirection direction, core::AssetTargetType targetType,
                                 QWidget* parent = nullptr);

  [[nodiscard]] ChartIndexSelect* mainSelect() const { return _main; }
  [[nodiscard]] ChartIndexSelect* secondarySelect() const { return _secondary; }
  [[nodiscard]] IndexPadRow* row() const { return _row; }

private:
  ChartIndexSelect* _main;
  ChartIndexSelect* _secondary;
  IndexPadRow* _row;
  StoredSettingFollower* _follower;
};

class TimeSharingSettingPadMobile final : public QWidget {
  Q_OBJECT

public:
  explicit TimeSharingSettingPadMobile(ChartIndexSelectDirection direction, QWidget* parent = nullptr);

  [[nodiscard]] ChartIndexSelect* select() const { return _select; }
  [[nodiscard]] IndexPadRow* row() const { return _row; }

private:
  ChartIndexSelect* _select;
  IndexPadRow* _row;
  StoredSettingFollower* _follower;
};

}  // namespace qorvi::module::kline
