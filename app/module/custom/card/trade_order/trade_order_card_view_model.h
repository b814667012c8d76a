// The state behind today's and past orders cards: the order table's filters,
// kept in the card's record so a saved layout reopens with them, and the
// security of the last tapped order, published to the card's link group. It
// serves the table inside the card as its OrderTableCardHost.
//
// A stored index outside its list (an edited file) reads as 0, an unreadable
// date as its default. The history's days go out as the broker's (Hong Kong)
// days.
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/trade_order/trade_order_card_data.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/trade_order_list/trade_order_enums.h"
#include "ccview/cc_link_event.h"

#include <QMap>
#include <memory>

namespace qorvi::module::custom {

class TradeOrderCardViewModel final : public BaseCardViewModel<TradeOrderCardData>, public OrderTableCardHost {
  Q_OBJECT

public:
  // The kind follows the record's type: the history card's, else today's.
  explicit TradeOrderCardViewModel(ccview::CCCardConfig config);

  [[nodiscard]] tables::OrderDateType orderDateType() const { return _dateType; }
  [[nodiscard]] const QString& tappedSymbol() const { return _tappedSymbol; }

  // OrderTableCardHost
  [[nodiscard]] int selectDirect() const override;
  [[nodiscard]] int selectStatus() const override;
  [[nodiscard]] int selectDate() const override;
  // The stored text, or 2010-01-01 (also for an unreadable text).
  [[nodiscard]] QDateTime startDate() const override;
  // The stored text, or now (also for an unreadable text).
  [[nodiscard]] QDateTime endDate() const override;
  // Each: nothing for the value read now (dates: the same instant) or an
  // index outside its list; else stored, saved with the layout, notified.
  void changeDirectItem(int index) override;
  void changeStatusItem(int index) override;
  void changeDateItem(int index) override;
  void changeStartDate(const QDateTime& date) override;
  void changeEndDate(const QDateTime& date) override;
  // Publishes once per new security; a row without one ("" or the table's
  // "--") publishes nothing.
  void updateAssetId(QWidget* context, const QString& symbol) override;

  // The tapped security; none while there is none.
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  // The history request's fields: {"startDate", "endDate"} as "yyyyMMdd",
  // "orderSide" "" | "Buy" | "Sell".
  [[nodiscard]] QMap<QString, QString> historyFilter() const;

  // Reloads the kind's orders while a trading account is signed in, then the
  // card's views.
  [[nodiscard]] QCoro::Task<void> refresh() override;
  [[nodiscard]] QCoro::Task<void> fetchTodayOrder();
  [[nodiscard]] QCoro::Task<void> fetchHistoryOrder();

private:
  [[nodiscard]] QDateTime now() const;
  void store();

  tables::OrderDateType _dateType;
  QString _tappedSymbol;
};

}  // namespace qorvi::module::custom
