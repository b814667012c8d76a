// The depth switch of the order book and the broker queue: the current depth
// as a badge that opens, when more than one depth is offered, a popover
// listing the depths from one up to the permitted one. The profile adapter
// binds it to the stored quote profile (per market), or to the surrounding
// order-book card.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/widgets/overlay/popover.h"
#include "utils/enum_support.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::profile {
class AppProfilePreference;
}

namespace qorvi::module::handicap {

QORVI_ENUM(LevelSwitchType, handicap, broker);

// `one`, `five`, `ten`, `fourty` cut after `permitted`; `one` alone without one.
[[nodiscard]] std::vector<profile::Level> levelsUpTo(std::optional<profile::Level> permitted);

class LevelSwitch final : public QWidget {
  Q_OBJECT

public:
  LevelSwitch(profile::Level level, std::vector<profile::Level> levels,
              std::function<void(profile::Level)> onSelected, QWidget* parent = nullptr);

  [[nodiscard]] profile::Level level() const { return _level; }
  [[nodiscard]] const std::vector<profile::Level>& levels() const { return _levels; }
  // Opens only with more than one depth.
  [[nodiscard]] bool canOpen() const { return _levels.size() > 1; }
  [[nodiscard]] overlay::Popover* popover() const { return _popover; }
  // A choice as a tap in the open popover.
  void select(profile::Level level);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  profile::Level _level;
  std::vector<profile::Level> _levels;
  std::function<void(profile::Level)> _onSelected;
  QPointer<overlay::Popover> _popover;
};

class LevelSwitchProfileAdapter final : public QWidget {
  Q_OBJECT

public:
  LevelSwitchProfileAdapter(core::MarketType market, LevelSwitchType type, std::optional<profile::Level> permitted,
                            bool inCard, QWidget* parent = nullptr);

  // The depth the switch shows: the card's, else the stored one for the
  // market within the permitted one (the permitted one until the profile is
  // loaded); none in a card without a card host.
  [[nodiscard]] static std::optional<profile::Level> getLevel(const QWidget* context, core::MarketType market,
                                                              LevelSwitchType type,
                                                              std::optional<profile::Level> permitted, bool inCard,
                                                              const profile::AppProfile& profile,
                                                              const profile::AppProfilePreference* preference);
  // Stores an order-book depth: in the card (through its host) or, outside
  // one, in the profile field of the market (nothing for an unknown market or
  // before the profile is loaded).
  static void setLevel(QWidget* context, profile::Level level, bool inCard, core::MarketType market,
                       profile::AppProfilePreference* preference);
  // Stores a broker-queue depth (Hong Kong only).
  static void setBrokerLevel(profile::Level level, core::MarketType market, profile::AppProfilePreference* preference);

  // The switch of the current profile; null while there is no depth to show.
  [[nodiscard]] LevelSwitch* levelSwitch() const;

private:
  core::MarketType _market;
  LevelSwitchType _type;
  std::optional<profile::Level> _permitted;
  bool _inCard;
  QWidget* _builder;
};

}  // namespace qorvi::module::handicap
