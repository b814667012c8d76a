#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"

#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_view_model.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::trade {

using HandicapBuilder = view_model::ViewModelBuilder<TradePageHandicapViewModel>;

TradePageHandicapContainer::TradePageHandicapContainer(QString symbol, HandicapType type, QWidget* parent,
                                                       providers::PermissionManager* permissions)
    : QWidget(parent), _symbol(std::move(symbol)), _type(type) {
  setObjectName(QStringLiteral("tradePageHandicapContainer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _builder = new HandicapBuilder({.create = [symbol = _symbol, type, permissions] {
                            return std::make_shared<TradePageHandicapViewModel>(symbol, type, permissions);
                          },
                          .builder = [page = QPointer<TradePageHandicap>()](QWidget& context,
                                                                         TradePageHandicapViewModel& model) mutable -> QWidget* {
                            // Made under the builder, so a surrounding card is found from the start.
                            if (!page) page = new TradePageHandicap(model, &context);
                            else page->rebuild();
                            return page.data();
                          }},
                         this);
  layout->addWidget(_builder);
}

TradePageHandicapContainer::~TradePageHandicapContainer() = default;

void TradePageHandicapContainer::setSymbol(const QString& symbol) {
  _symbol = symbol;
  viewModel()->setSymbol(symbol);
  // At once rather than on the builder's next turn: the host shows the new
  // security in the frame it asked for it.
  if (TradePageHandicap* page = panel()) page->rebuild();
}

TradePageHandicapViewModel* TradePageHandicapContainer::viewModel() const {
  return &static_cast<HandicapBuilder*>(_builder)->model();
}

TradePageHandicap* TradePageHandicapContainer::panel() const { return _builder->findChild<TradePageHandicap*>(); }

}  // namespace qorvi::module::trade
