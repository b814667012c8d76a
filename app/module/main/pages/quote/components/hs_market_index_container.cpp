#include "app/module/main/pages/quote/components/hs_market_index_container.h"

#include "app/module/main/pages/quote/components/hs_market_index_page.h"
#include "app/module/main/pages/quote/components/hs_market_index_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HSMarketIndexContainer::HSMarketIndexContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hsMarketIndexContainer"));
  auto* builder = new view_model::ViewModelBuilder<HSMarketIndexViewModel>({
      .create = [] { return std::make_shared<HSMarketIndexViewModel>(); },
      .builder = [page = QPointer<HSMarketIndexPage>()](QWidget&, HSMarketIndexViewModel& model) mutable -> QWidget* {
        if (!page) page = new HSMarketIndexPage(model);
        return page.data();
      },
      .reactive = false,
  });
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder,
      [vm = QPointer<HSMarketIndexViewModel>(_model)]() -> QCoro::Task<void> {
        if (!vm) co_return;
        QCoro::Task<void> refreshing = vm->refresh();
        co_await std::move(refreshing);
      },
      HSMarketIndexViewModel::kRefreshGroup, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_refresh);
}

HSMarketIndexContainer::~HSMarketIndexContainer() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  _model->dispose();
}

HSMarketIndexPage* HSMarketIndexContainer::page() const { return findChild<HSMarketIndexPage*>(); }

}  // namespace qorvi::module::main
