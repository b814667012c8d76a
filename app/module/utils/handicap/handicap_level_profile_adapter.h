// Builds a security's order book with the depth its host calls for: ten
// under the upgrade guide; in an order-book card the card's depth; in the
// trade panel the panel's permitted depth (five without a source); elsewhere
// the stored depth of the market within the permitted one. Rebuilt on every
// change of the stored profile, so choosing a depth reaches every book of the
// market.
#pragma once

#include "app/module/utils/handicap/handicap_level.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::profile {
class AppProfileBuilder;
}

namespace qorvi::module::handicap {

class HandicapLevelProfileAdapter final : public QWidget {
  Q_OBJECT

public:
  struct Config {
    QString symbol;
    core::MarketType market = core::MarketType::unknown;
    HandicapLevel::LevelTap onLevelTap;
    bool realTime = false;
    core::HandicapType layout = core::HandicapType::horizontalStock;
    std::optional<profile::Level> permitted;
  };

  explicit HandicapLevelProfileAdapter(Config config, QWidget* parent = nullptr,
                                       clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] static profile::Level getLevel(const QWidget* context, const Config& config,
                                               const profile::AppProfile& profile);
  // The book, kept across profile changes (only its depth changes).
  [[nodiscard]] HandicapLevel* level() const { return _level; }
  [[nodiscard]] const Config& config() const { return _config; }
  // Another security (or rights) for the same book: handed to the book in
  // place, which drops the old security's answers in flight.
  void setConfig(Config config);

private:
  Config _config;
  QPointer<HandicapLevel> _level;
  QPointer<profile::AppProfileBuilder> _reader;
};

}  // namespace qorvi::module::handicap
