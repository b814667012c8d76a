#include "app/module/main/pages/quote/self_select/stock_list_container.h"

#include "app/module/main/pages/quote/self_select/fund_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/self_list_support.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/user_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/view_model/view_model_builder.h"
#include "frame/first_frame.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

constexpr tables::RankList::Options kTableOptions{
    .needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true};

// The view model made once and lent to the screen, which listens to it
// itself (a push repaints one row; nothing rebuilds). The owner disposes it.
template <class Model, class Make>
view_model::ViewModelBuilder<Model>* lendingBuilder(Make make, std::function<QWidget*(Model&)> screen,
                                                    QWidget* parent) {
  return new view_model::ViewModelBuilder<Model>(
      {
          .create = std::move(make),
          .builder = [screen = std::move(screen), built = QPointer<QWidget>()](QWidget&, Model& model) mutable {
            if (!built) built = screen(model);
            return built.data();
          },
          .reactive = false,
      },
      parent);
}

// The columns come after the table's first frame. The builder's own first
// frame may never come: its table covers it whole, so it gets no paint.
template <class Model>
void initAfterFirstFrame(tables::RankList* table, Model& model) {
  frame::afterFirstFrame(table->view()->viewport(), [model = &model] { model->init(); });
}

// The refresh group's action: the table's own refresh while it lives.
template <class Model>
providers::RefreshListener::Callback refreshOf(QPointer<Model> model) {
  return [model]() -> QCoro::Task<void> {
    if (!model) co_return;
    QCoro::Task<void> t = model->refresh();
    co_await std::move(t);
  };
}

}  // namespace

StockListContainer::StockListContainer(int groupId, bool isStock, QWidget* parent)
    : ui::KeepAliveContainer(parent), _groupId(groupId), _isStock(isStock) {
  setObjectName(QString::number(groupId));
}

StockListContainer::~StockListContainer() {
  // Non-reactive builders leave the view models' listeners to their owner.
  if (_stock) _stock->dispose();
  if (_fund) _fund->dispose();
}

QWidget* StockListContainer::build() {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget* body = nullptr;
  providers::RefreshListener::Callback refresh;
  if (_isStock) {
    auto* builder = lendingBuilder<QuoteSelfListViewModel>(
        [id = _groupId] { return std::make_shared<QuoteSelfListViewModel>(id); },
        [this](QuoteSelfListViewModel& model) -> QWidget* {
          auto* box = new QWidget;
          auto* rows = new QVBoxLayout(box);
          rows->setContentsMargins(0, 0, 0, 0);
          rows->setSpacing(0);
          _table = new tables::RankList(&model, kTableOptions, box);
          initAfterFirstFrame(_table.data(), model);
          rows->addWidget(_table, 1);
          if (const auto market = groupMarket(_groupId)) {
            quotes::BasicMarketPriceNotice::Options o;
            o.isLogin = providers::UserManager::shared().isLogin();
            o.market = *market;
            o.showRefresh = true;
            o.refreshGroup = kRefreshGroup;
            _notice = new quotes::BasicMarketPriceNotice(o, box);
            rows->addWidget(_notice);
            providers::UserManager::shared().listen(_notice, [notice = _notice.data()] {
              auto next = notice->options();
              next.isLogin = providers::UserManager::shared().isLogin();
              if (next.isLogin != notice->options().isLogin) notice->setOptions(next);
            });
          }
          return box;
        },
        content);
    _stock = &builder->model();
    body = builder;
    refresh = refreshOf(_stock);
  } else {
    auto* builder = lendingBuilder<FundSelfListViewModel>(
        [id = _groupId] { return std::make_shared<FundSelfListViewModel>(id); },
        [this](FundSelfListViewModel& model) -> QWidget* {
          _table = new tables::RankList(&model, kTableOptions);
          initAfterFirstFrame(_table.data(), model);
          return _table.data();
        },
        content);
    _fund = &builder->model();
    body = builder;
    refresh = refreshOf(_fund);
  }
  column->addWidget(new ui::RefreshContainer(body, std::move(refresh), kRefreshGroup, content));
  return content;
}

}  // namespace qorvi::module::main
