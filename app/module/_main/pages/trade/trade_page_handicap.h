// The trade page's order-book tab outside the grey-market modes: the bid/ask
// title bar with the order-book depth switch, the book itself, and for a Hong
// Kong security whose rights go beyond one level the broker title bar with
// the broker-depth switch and the broker queue. Without real-time quotes (or
// without a symbol) it shows "暂无盘口数据". The depths are the detail page's
// stored ones, so a change here reaches every book of the market. It follows
// the quote rights; the page makes a new one for each symbol.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace qorvi::profile {
class AppProfileBuilder;
}

namespace qorvi::ui {
class EmptyData;
}

namespace qorvi::module::handicap {
class HandicapBroker;
class HandicapLevelProfileAdapter;
class LevelSwitchProfileAdapter;
}  // namespace qorvi::module::handicap

namespace qorvi::module::main2::trade {

// "买盘" at the left, a depth switch in the middle, "卖盘" at the right.
class TradePageHandicapTitleBar final : public QWidget {
  Q_OBJECT

public:
  TradePageHandicapTitleBar(QString left, QString right, QWidget* middle, QWidget* parent = nullptr);

  [[nodiscard]] const QString& left() const { return _left; }
  [[nodiscard]] const QString& right() const { return _right; }
  [[nodiscard]] QWidget* middle() const { return _middle; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _left;
  QString _right;
  QWidget* _middle;
};

class TradePageHandicap final : public QWidget {
  Q_OBJECT

public:
  using PriceTap = std::function<void(double price)>;

  // `assetId` lower-cased as the page passes it; `onPriceTap` hears a click
  // on a level with a price.
  TradePageHandicap(QString assetId, bool isNotRealtime, PriceTap onPriceTap = {}, QWidget* parent = nullptr);
  ~TradePageHandicap() override;

  // The permitted depth of the symbol; none without real-time quotes.
  [[nodiscard]] static std::optional<profile::Level> depthLevel(const QString& assetId);

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] bool showsEmpty() const { return !_empty.isNull(); }
  [[nodiscard]] bool showsBrokers() const { return !_brokerBar.isNull(); }
  [[nodiscard]] ui::EmptyData* empty() const;
  [[nodiscard]] TradePageHandicapTitleBar* titleBar() const;
  [[nodiscard]] TradePageHandicapTitleBar* brokerBar() const;
  [[nodiscard]] handicap::LevelSwitchProfileAdapter* levelSwitch() const;
  [[nodiscard]] handicap::LevelSwitchProfileAdapter* brokerSwitch() const;
  [[nodiscard]] handicap::HandicapLevelProfileAdapter* levels() const;
  [[nodiscard]] handicap::HandicapBroker* broker() const;
  // Times the parts were made anew (a change of rights).
  [[nodiscard]] int builds() const { return _builds; }

private:
  struct Composition {
    bool empty = true;
    std::optional<profile::Level> permitted;
    bool brokers = false;
    friend bool operator==(const Composition&, const Composition&) = default;
  };
  [[nodiscard]] Composition compose() const;
  void rebuild();
  void clear();

  QString _assetId;
  bool _isNotRealtime;
  PriceTap _onPriceTap;
  core::MarketType _market;
  std::optional<Composition> _built;
  QVBoxLayout* _column;
  QPointer<ui::EmptyData> _empty;
  QPointer<TradePageHandicapTitleBar> _titleBar;
  QPointer<handicap::LevelSwitchProfileAdapter> _levelSwitch;
  QPointer<handicap::HandicapLevelProfileAdapter> _levels;
  QPointer<TradePageHandicapTitleBar> _brokerBar;
  QPointer<handicap::LevelSwitchProfileAdapter> _brokerSwitch;
  QPointer<profile::AppProfileBuilder> _brokerDepth;
  QPointer<handicap::HandicapBroker> _broker;
  int _builds = 0;
};

}  // namespace qorvi::module::main2::trade
