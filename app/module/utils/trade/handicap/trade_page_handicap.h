// The order-book panel beside an order-entry panel: the level view of the
// security with the depth the user's quote rights allow, or for grey-market
// trading the grey-market book. A click on a level becomes a price for the
// order-entry panel of the same window (an event on the window's bus) or,
// inside a workspace order-book card, for the cards linked to it.
#pragma once

#include "app/module/utils/handicap/grey/grey_book.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/trade/handicap/handicap_type_enum.h"
#include "app/quote/models/order_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {
class GreyMarketQuote;
}

namespace qorvi::module::trade {

class TradePageHandicapViewModel;

// The five levels a side of a grey-market quote; only level 1 carries a
// price, the others volumes and counts.
using GreyHandicapBook = handicap::grey::GreyBook;

// What the grey-market order book is built with.
struct GreyHandicapParams {
  QString symbol;
  GreyHandicapBook book;
  HandicapType type = HandicapType::verticalGrey;
  std::function<void(const quote::OrderListElement&)> onLevelTap;
  quint64 key = 0;
};

class TradePageHandicap final : public QWidget {
  Q_OBJECT

public:
  // The grey layout shows the grey-market book (handicap::grey::Handicap);
  // a builder installed here replaces it (tests, other hosts).
  using GreyBookFactory = std::function<QWidget*(const GreyHandicapParams& params, QWidget* parent)>;
  static void setGreyBookFactory(GreyBookFactory factory);

  explicit TradePageHandicap(TradePageHandicapViewModel& model, QWidget* parent = nullptr);
  ~TradePageHandicap() override;

  // After the view model notified: the contents follow the rights and the
  // symbol (and for the grey book, the quote). Another symbol on the same
  // market and rights goes to the level view in place.
  void rebuild();

  // The levels of a grey-market quote: level n from "askPrice"n,
  // "askOrderShare"n, "askOrderQty"n (bids likewise); reference "offerPrice".
  [[nodiscard]] static GreyHandicapBook greyBook(const quote::GreyMarketQuote& quote);
  // The bus target of a level click outside a card.
  [[nodiscard]] static QString targetName(HandicapType type, bool subWindow);

  // What a click on a level does (the level view calls it).
  void onLevelTap(const quote::OrderListElement& level);
  void onGreyLevelTap(const quote::OrderListElement& level);

  [[nodiscard]] TradePageHandicapViewModel& viewModel() const { return _model; }
  [[nodiscard]] handicap::HandicapLevelProfileAdapter* levelView() const { return _levels; }
  [[nodiscard]] handicap::LevelSwitchProfileAdapter* levelSwitch() const { return _switch; }
  [[nodiscard]] QWidget* header() const { return _header; }
  [[nodiscard]] QWidget* greyView() const { return _grey; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Built {
    bool realtime = false;
    std::optional<int> permitted;
    core::MarketType market = core::MarketType::unknown;
    friend bool operator==(const Built&, const Built&) = default;
  };
  [[nodiscard]] handicap::HandicapLevelProfileAdapter::Config levelConfig() const;
  void buildLevels();
  void buildGrey();
  void layoutContents();

  TradePageHandicapViewModel& _model;
  std::optional<Built> _built;
  QString _builtSymbol;
  QPointer<QWidget> _header;
  QPointer<handicap::LevelSwitchProfileAdapter> _switch;
  QPointer<handicap::HandicapLevelProfileAdapter> _levels;
  QPointer<QWidget> _grey;
  // The grey-market quote the book was built from.
  std::unique_ptr<quote::GreyMarketQuote> _greyQuote;
};

}  // namespace qorvi::module::trade
