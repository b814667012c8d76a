#include "app/module/utils/handicap/handicap_level_profile_adapter.h"

#include "app/core/profile/app_profile_builder.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/handicap/trade_depth_source.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::handicap {

using profile::Level;

HandicapLevelProfileAdapter::HandicapLevelProfileAdapter(Config config, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _config(std::move(config)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The book is made once and handed the new depth on each profile change, so
  // its state (book, flashes, guide timer) outlives the profile's rebuilds; the
  // reader's own content is an empty marker.
  auto* reader = new profile::AppProfileBuilder(
      [this, &clock](QWidget* parent, const profile::AppProfile& profile, profile::AppProfilePreference*) -> QWidget* {
        HandicapLevel::Config c{_config.symbol, _config.layout, getLevel(this, _config, profile), _config.realTime,
                                _config.onLevelTap};
        if (_level) {
          _level->setConfig(std::move(c));
        } else {
          _level = new HandicapLevel(std::move(c), nullptr, clock);
        }
        auto* marker = new QWidget(parent);
        marker->setFixedSize(0, 0);
        return marker;
      },
      {}, this);
  reader->setFixedHeight(0);
  _reader = reader;
  if (!_level) {
    _level = new HandicapLevel({_config.symbol, _config.layout, getLevel(this, _config, profile::AppProfile{}),
                                _config.realTime, _config.onLevelTap},
                               nullptr, clock);
  }
  layout->addWidget(reader);
  layout->addWidget(_level, 1);
}

void HandicapLevelProfileAdapter::setConfig(Config config) {
  _config = std::move(config);
  if (!_level) return;
  const profile::AppProfile profile = _reader ? _reader->profile() : profile::AppProfile{};
  _level->setConfig({_config.symbol, _config.layout, getLevel(this, _config, profile), _config.realTime,
                     _config.onLevelTap});
}

Level HandicapLevelProfileAdapter::getLevel(const QWidget* context, const Config& config,
                                            const profile::AppProfile& profile) {
  if (!config.realTime || !config.permitted) return Level::ten;
  switch (config.layout) {
    case core::HandicapType::horizontalCustom:
    case core::HandicapType::verticalCustom: {
      const auto* host = state::maybeRead<HandicapCardHost>(context);
      return host ? host->depthLevel() : Level::five;
    }
    case core::HandicapType::verticalTrade: {
      const auto* source = state::maybeRead<TradeDepthSource>(context);
      const auto level = source ? source->permissionLevel() : std::nullopt;
      return level.value_or(Level::five);
    }
    default:
      return profile.getHandicapLevel(config.market, *config.permitted);
  }
}

}  // namespace qorvi::module::handicap
