#include "app/module/utils/handicap/level_switch.h"

#include "app/core/profile/app_profile_builder.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/quotes/widgets/level_widget.h"
#include "app/widgets/overlay/popover.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::handicap {

using profile::Level;

std::vector<Level> levelsUpTo(std::optional<Level> permitted) {
  if (!permitted) return {Level::one};
  std::vector<Level> out;
  for (Level l : {Level::one, Level::five, Level::ten, Level::fourty}) {
    out.push_back(l);
    if (l == *permitted) break;
  }
  return out;
}

LevelSwitch::LevelSwitch(Level level, std::vector<Level> levels, std::function<void(Level)> onSelected,
                         QWidget* parent)
    : QWidget(parent), _level(level), _levels(std::move(levels)), _onSelected(std::move(onSelected)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  const auto& s = theme::AppTheme::of(this).styles().levelSwitch;
  overlay::PopoverOptions options;
  options.enabled = canOpen();
  options.radius = s.radius;
  options.backgroundColor = s.popoverBg;
  options.shadows = {s.shadow};
  QPointer<LevelSwitch> self(this);
  _popover = new overlay::Popover(
      new quotes::LevelWidget(level),
      [self](QWidget* parent) -> QWidget* {
        if (!self) return nullptr;
        auto* list = new quotes::LevelPopover(self->_levels, [self](Level chosen) {
          if (self && self->_onSelected) self->_onSelected(chosen);
        }, parent);
        list->setCloser([self] {
          if (self && self->_popover) self->_popover->close();
        });
        return list;
      },
      std::move(options), this);
}

void LevelSwitch::select(Level level) {
  if (_popover) _popover->close(true);
  if (_onSelected) _onSelected(level);
}

QSize LevelSwitch::sizeHint() const { return {16, 16}; }

void LevelSwitch::resizeEvent(QResizeEvent*) {
  if (_popover) _popover->setGeometry(rect());
}

LevelSwitchProfileAdapter::LevelSwitchProfileAdapter(core::MarketType market, LevelSwitchType type,
                                                     std::optional<Level> permitted, bool inCard, QWidget* parent)
    : QWidget(parent), _market(market), _type(type), _permitted(permitted), _inCard(inCard) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _builder = new profile::AppProfileBuilder(
      [this](QWidget* parent, const profile::AppProfile& profile, profile::AppProfilePreference* preference) -> QWidget* {
        const auto level = getLevel(this, _market, _type, _permitted, _inCard, profile, preference);
        if (!level) return new QWidget(parent);
        QPointer<profile::AppProfilePreference> pref(preference);
        return new LevelSwitch(*level, levelsUpTo(_permitted), [this, pref](Level chosen) {
          if (_type == LevelSwitchType::handicap) {
            setLevel(this, chosen, _inCard, _market, pref);
          } else {
            setBrokerLevel(chosen, _market, pref);
          }
        }, parent);
      },
      {}, this);
  layout->addWidget(_builder);
}

LevelSwitch* LevelSwitchProfileAdapter::levelSwitch() const {
  return qobject_cast<LevelSwitch*>(static_cast<profile::AppProfileBuilder*>(_builder)->content());
}

std::optional<Level> LevelSwitchProfileAdapter::getLevel(const QWidget* context, core::MarketType market,
                                                         LevelSwitchType type, std::optional<Level> permitted,
                                                         bool inCard, const profile::AppProfile& profile,
                                                         const profile::AppProfilePreference* preference) {
  if (inCard) {
    const auto* host = state::maybeRead<HandicapCardHost>(context);
    if (!host) return std::nullopt;
    return host->depthLevel();
  }
  const Level allowed = permitted.value_or(Level::one);
  if (!preference) return allowed;
  return type == LevelSwitchType::handicap ? profile.getHandicapLevel(market, allowed)
                                           : profile.getHKBrokenLevel(market, allowed);
}

void LevelSwitchProfileAdapter::setLevel(QWidget* context, Level level, bool inCard, core::MarketType market,
                                         profile::AppProfilePreference* preference) {
  if (inCard) {
    if (auto* host = state::maybeRead<HandicapCardHost>(context)) host->updateLevel(context, level);
    return;
  }
  if (!preference) return;
  profile::AppProfile profile = preference->value();
  switch (market) {
    case core::MarketType::hk: profile.hkHandicapLevel = level; break;
    case core::MarketType::us: profile.usHandicapLevel = level; break;
    case core::MarketType::sh:
    case core::MarketType::sz: profile.aHandicapLevel = level; break;
    default: return;
  }
  preference->setValue(profile);
}

void LevelSwitchProfileAdapter::setBrokerLevel(Level level, core::MarketType market,
                                               profile::AppProfilePreference* preference) {
  if (market != core::MarketType::hk || !preference) return;
  profile::AppProfile profile = preference->value();
  profile.hkBrokerLevel = level;
  preference->setValue(profile);
}

}  // namespace qorvi::module::handicap
