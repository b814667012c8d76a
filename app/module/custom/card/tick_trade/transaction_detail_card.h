// The tick card: the tick-by-tick trades and trade statistics of one
// security while the user has real-time quotes for its market, else an
// empty state. It follows the security of its link group and publishes the
// security picked in its title's search field.
#pragma once

#include "app/module/custom/base/security_card.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::ticks {
class TickTrade;
}
namespace qorvi::module::tables {
class EmptyBox;
}

namespace qorvi::module::custom {

// The panel keyed "cc_tick_" and the symbol, re-targeted in place for
// another security (its answers for the old one are dropped); the choice
// between panel and empty state is made again whenever the card's state or
// the quote rights change.
class TransactionDetailBody final : public QWidget {
  Q_OBJECT

public:
  explicit TransactionDetailBody(TickTradeStatisticCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] ticks::TickTrade* tickTrade() const;
  [[nodiscard]] tables::EmptyBox* emptyBox() const;
  [[nodiscard]] static QString keyOf(const QString& symbol) { return QStringLiteral("cc_tick_") + symbol; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void build(bool force = false);
  void layoutParts();

  QPointer<TickTradeStatisticCardViewModel> _viewModel;
  QPointer<ticks::TickTrade> _tick;
  QPointer<tables::EmptyBox> _empty;
};

class TransactionDetailCard final : public SecurityCard<TickTradeStatisticCardViewModel> {
public:
  TransactionDetailCard(const ccview::CCCardConfig& config, std::shared_ptr<TickTradeStatisticCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  // Another security (an empty one is ignored); the search field shows it.
  void onEvent(const ccview::CCLinkEvent& event) override;
  // The title's pick: shows the security and publishes it, also when it is the one shown.
  void onChoose(const QString& assetId);

  [[nodiscard]] TransactionDetailBody* body() const;

private:
  QPointer<TransactionDetailBody> _body;
};

// The type's card builder; `permissions`: the quote rights the cards follow
// (the engine's when null).
[[nodiscard]] ccview::CCCardInfo::CardBuilder transactionDetailCardBuilder(
    providers::PermissionManager* permissions = nullptr);

}  // namespace qorvi::module::custom
