#include "app/module/utils/kline/kline_setting_pad.h"

#include "app/module/utils/kline/index_pad_row.h"
#include "app_theme/kline_setting_style.h"

#include <QVBoxLayout>

namespace qorvi::module::kline {

using profile::ChartIndex;

namespace {

// Always a list for the host, never none.
std::function<void(const std::vector<ChartIndex>&)> forward(IndicesChanged action) {
  return [action = std::move(action)](const std::vector<ChartIndex>& next) {
    if (action) action(next);
  };
}

void fillPad(QWidget* pad, QWidget* row) {
  auto* layout = new QVBoxLayout(pad);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(row);
}

}  // namespace

std::vector<ChartIndex> mainIndexOptions() { return {ChartIndex::ma, ChartIndex::ema, ChartIndex::boll, ChartIndex::sar}; }

std::vector<ChartIndex> secondaryIndexOptions(core::AssetTargetType targetType) {
  std::vector<ChartIndex> out{ChartIndex::amount, ChartIndex::kdj, ChartIndex::macd,
                              ChartIndex::rsi,    ChartIndex::dmi, ChartIndex::wr};
  if (targetType != core::AssetTargetType::INDEX) out.push_back(ChartIndex::obv);
  return out;
}

std::vector<ChartIndex> timeSharingIndexOptions() {
  return {ChartIndex::amount, ChartIndex::kdj, ChartIndex::macd, ChartIndex::rsi};
}

KLineSettingPad::KLineSettingPad(Options o, QWidget* parent) : QWidget(parent) {
  _main = new ChartIndexSelect({.selected = o.settings.kLineMainIndices,
                                .onSelectionChanged = forward(std::move(o.onMainIndicesChanged)),
                                .options = mainIndexOptions(),
                                .direction = o.direction,
                                .multiple = false});
  _secondary = new ChartIndexSelect({.selected = o.settings.kLineSecondaryIndices,
                                     .onSelectionChanged = forward(std::move(o.onSecondaryIndicesChanged)),
                                     .options = secondaryIndexOptions(o.targetType),
                                     .direction = o.direction,
                                     .multiple = true});
  _row = new IndexPadRow({.framed = true}, {_main, _secondary}, this);
  fillPad(this, _row);
}

void KLineSettingPad::setSettings(const profile::KLineSettingModel& settings) {
  _main->setSelected(settings.kLineMainIndices);
  _secondary->setSelected(settings.kLineSecondaryIndices);
}

TimeSharingSettingPad::TimeSharingSettingPad(Options o, QWidget* parent) : QWidget(parent) {
  _select = new ChartIndexSelect({.selected = o.settings.timeSharingIndices,
                                  .onSelectionChanged = forward(std::move(o.onIndicesChanged)),
                                  .options = timeSharingIndexOptions(),
                                  .direction = o.direction,
                                  .multiple = true,
                                  .equalWidth = true});
  _row = new IndexPadRow(
      {.framed = true, .frameWidth = theme::ChartIndexPadStyle{}.timeSharingPadWidth, .fill = true}, {_select}, this);
  fillPad(this, _row);
}

void TimeSharingSettingPad::setSettings(const profile::KLineSettingModel& settings) {
  _select->setSelected(settings.timeSharingIndices);
}

bool usesTimeSharingPad(profile::KLineType type) {
  return profile::isTimeSharing(type) || type == profile::KLineType::fiveDay;
}

QWidget* syncSettingPad(QWidget* pad, core::AssetTargetType targetType, const profile::KLineSettingModel& settings,
                        std::function<void(const profile::KLineSettingModel::Fields&)> write) {
  const bool timeSharing = usesTimeSharingPad(settings.kLineType);
  if (auto* ts = qobject_cast<TimeSharingSettingPad*>(pad); ts && timeSharing) {
    ts->setSettings(settings);
    return ts;
  }
  if (auto* kp = qobject_cast<KLineSettingPad*>(pad); kp && !timeSharing) {
    kp->setSettings(settings);
    return kp;
  }
  delete pad;
  if (timeSharing) {
    return new TimeSharingSettingPad({.settings = settings, .onIndicesChanged = [write](const auto& list) {
                                        write({.timeSharingIndices = list});
                                      }});
  }
  return new KLineSettingPad({.targetType = targetType,
                              .settings = settings,
                              .onMainIndicesChanged = [write](const auto& list) { write({.kLineMainIndices = list}); },
                              .onSecondaryIndicesChanged =
                                  [write](const auto& list) { write({.kLineSecondaryIndices = list}); }});
}

}  // namespace qorvi::module::kline
