#include "app/module/main/pages/quote/hk/hk_market_index_container.h"

#include "app/module/main/pages/quote/hk/hk_market_index_page.h"
#include "app/module/main/pages/quote/hk/hk_market_index_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKMarketIndexContainer::HKMarketIndexContainer(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("hkMarketIndexContainer"));
  // Non-reactive: the page follows the notifications itself.
  auto* builder = new view_model::ViewModelBuilder<HKMarketIndexViewModel>({
      .create = [] { return std::make_shared<HKMarketIndexViewModel>(); },
      .builder = view_model::pageBuilder<HKMarketIndexPage>(),
      .reactive = false,
  });
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder,
      [vm = QPointer<HKMarketIndexViewModel>(_model)]() -> QCoro::Task<void> {
        if (!vm) co_return;
        QCoro::Task<void> refreshing = vm->refresh();
        co_await std::move(refreshing);
      },
      HKMarketIndexViewModel::kRefreshGroup, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_refresh);
}

HKMarketIndexContainer::~HKMarketIndexContainer() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  _model->dispose();
}

HKMarketIndexPage* HKMarketIndexContainer::page() const { return findChild<HKMarketIndexPage*>(); }

}  // namespace qorvi::module::main
