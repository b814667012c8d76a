// Today's and past orders cards: the account's order table of the card's
// kind under a fixed title, its filters kept in the card's record. The
// security of a tapped order goes to the card's group; the card follows no
// one. The table's hot keys are live only while the card is on screen and in
// front.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/trade_order/trade_order_card_view_model.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "ccview/cc_card_info.h"
#include "ccview/cc_view_container.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class VisibilityBuilder;
}


namespace qorvi::module::custom {

class FrontCardWatch;

// The body: the card's own frame state around the order table.
class TradeOrderCardBody final : public QWidget {
  Q_OBJECT

public:
  explicit TradeOrderCardBody(TradeOrderCardViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] tables::TradeOrderContainer* table() const { return _table; }
  // On screen and the front card.
  [[nodiscard]] bool hotKeyEnable() const;

private:
  [[nodiscard]] QWidget* buildTable(QWidget* context);
  void refreshHotKeys();

  QPointer<TradeOrderCardViewModel> _viewModel;
  ui::VisibilityBuilder* _visibility = nullptr;
  QPointer<tables::TradeOrderContainer> _table;
  FrontCardWatch* _front = nullptr;
};

class TradeOrderCustomCard final : public BaseCard<TradeOrderCardViewModel> {
public:
  TradeOrderCustomCard(const ccview::CCCardConfig& config, std::shared_ptr<TradeOrderCardViewModel> viewModel);

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;

  [[nodiscard]] TradeOrderCardBody* body() const { return _body; }

private:
  QPointer<TradeOrderCardBody> _body;
};

// The card builder of both order types.
[[nodiscard]] ccview::CCCardInfo::CardBuilder tradeOrderCardBuilder();

}  // namespace qorvi::module::custom
