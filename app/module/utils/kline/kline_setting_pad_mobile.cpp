#include "app/module/utils/kline/kline_setting_pad_mobile.h"

#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/index_pad_row.h"
#include "app/module/utils/kline/kline_setting_pad.h"
#include "app_theme/kline_setting_style.h"

#include <QVBoxLayout>

namespace qorvi::module::kline {

using profile::ChartIndex;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;

StoredSettingFollower::StoredSettingFollower(std::function<void(const KLineSettingModel&)> onValue, QObject* parent)
    : QObject(parent), _onValue(std::move(onValue)) {
  if (KLineSettingPreference* handle = KLineSettingPreference::shared()) follow(handle);
  connect(&KLineSettingPreference::attachments(), &profile::KLineSettingAttachments::attached, this,
          [this] { follow(KLineSettingPreference::shared()); });
}

KLineSettingPreference* StoredSettingFollower::preference() const { return _preference.data(); }

void StoredSettingFollower::follow(KLineSettingPreference* preference) {
  if (preference == nullptr) return;
  _preference = preference;
  _subscription = preference->stream().listen([this](const KLineSettingModel& next) {
    if (_onValue) _onValue(next);
  });
}

void StoredSettingFollower::write(const std::function<KLineSettingModel(const KLineSettingModel&)>& change) const {
  if (!_preference) return;
  _preference->setValue(change(_preference->value()));
}

namespace {

void fillMobilePad(QWidget* pad, QWidget* row) {
  auto* layout = new QVBoxLayout(pad);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(row);
}

}  // namespace

KLineSettingPadMobile::KLineSettingPadMobile(ChartIndexSelectDirection direction, core::AssetTargetType targetType,
                                             QWidget* parent)
    : QWidget(parent) {
  _main = new ChartIndexSelect({.onSelectionChanged =
                                    [this](const std::vector<ChartIndex>& next) {
                                      _follower->write([&](const KLineSettingModel& s) {
                                        return s.copyWith({.kLineMainIndices = next});
                                      });
                                    },
                                .options = mainIndexOptions(),
                                .direction = direction,
                                .multiple = false});
  _secondary = new ChartIndexSelect({.onSelectionChanged =
                                         [this](const std::vector<ChartIndex>& next) {
                                           _follower->write([&](const KLineSettingModel& s) {
                                             return s.copyWith({.kLineSecondaryIndices = next});
                                           });
                                         },
                                     .options = secondaryIndexOptions(targetType),
                                     .direction = direction,
                                     .multiple = true});
  const qreal margin = theme::ChartIndexPadStyle{}.mobileMargin;
  _row = new IndexPadRow({.framed = false, .screenMargin = margin}, {_main, _secondary}, this);
  fillMobilePad(this, _row);
  _follower = new StoredSettingFollower(
      [this](const KLineSettingModel& s) {
        _main->setSelected(s.kLineMainIndices);
        _secondary->setSelected(s.kLineSecondaryIndices);
      },
      this);
}

TimeSharingSettingPadMobile::TimeSharingSettingPadMobile(ChartIndexSelectDirection direction, QWidget* parent)
    : QWidget(parent) {
  _select = new ChartIndexSelect({.onSelectionChanged =
                                      [this](const std::vector<ChartIndex>& next) {
                                        _follower->write([&](const KLineSettingModel& s) {
                                          return s.copyWith({.timeSharingIndices = next});
                                        });
                                      },
                                  .options = timeSharingIndexOptions(),
                                  .direction = direction,
                                  .multiple = true,
                                  .equalWidth = true});
  const qreal margin = theme::ChartIndexPadStyle{}.mobileMargin;
  _row = new IndexPadRow({.framed = false, .screenMargin = margin, .fill = true}, {_select}, this);
  fillMobilePad(this, _row);
  _follower = new StoredSettingFollower([this](const KLineSettingModel& s) { _select->setSelected(s.timeSharingIndices); },
                                        this);
}

}  // namespace qorvi::module::kline
