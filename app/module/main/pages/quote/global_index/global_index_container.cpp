#include "app/module/main/pages/quote/global_index/global_index_container.h"

#include "app/module/main/pages/quote/global_index/global_index_page.h"
#include "app/module/main/pages/quote/global_index/global_index_panels.h"
#include "app/module/main/pages/quote/global_index/global_index_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

GlobalIndexContainer::GlobalIndexContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("globalIndexContainer"));
  auto* builder = new view_model::ViewModelBuilder<GlobalIndexViewModel>({
      .create = [] { return std::make_shared<GlobalIndexViewModel>(); },
      .builder = [page = QPointer<GlobalIndexPage>()](QWidget&, GlobalIndexViewModel&) mutable -> QWidget* {
        if (!page) page = new GlobalIndexPage;
        return page.data();
      },
      .onModelReady = [](QWidget&, GlobalIndexViewModel&) { async::spawn(reportBMP()); },
      .reactive = false,
  });
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(builder, [] { return refreshAll(); }, GlobalIndexViewModel::kRefreshGroup, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_refresh);
}

GlobalIndexContainer::~GlobalIndexContainer() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  _model->dispose();
}

GlobalIndexPage* GlobalIndexContainer::page() const { return findChild<GlobalIndexPage*>(); }

QCoro::Task<void> GlobalIndexContainer::refreshAll() {
  const providers::RefreshManager& refresh = providers::RefreshManager::shared();
  std::vector<QCoro::Task<void>> groups;
  groups.push_back(refresh.refreshByGroup(HKIndexs::kRefreshGroup));
  groups.push_back(refresh.refreshByGroup(HSIndexs::kRefreshGroup));
  groups.push_back(refresh.refreshByGroup(USIndexs::kRefreshGroup));
  co_await async::whenAll(std::move(groups));
  co_await reportBMP();
}

QCoro::Task<void> GlobalIndexContainer::reportBMP() {
  providers::PermissionManager& permissions = providers::PermissionManager::shared();
  (void)co_await permissions.statisticBMP(core::MarketType::hk);
  (void)co_await permissions.statisticBMP(core::MarketType::sh);
  (void)co_await permissions.statisticBMP(core::MarketType::us);
}

}  // namespace qorvi::module::main
