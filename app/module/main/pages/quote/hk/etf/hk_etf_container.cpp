#include "app/module/main/pages/quote/hk/etf/hk_etf_container.h"

#include "app/module/main/pages/quote/hk/etf/hk_etf_page.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKETFContainer::HKETFContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkEtfContainer"));
  // The page follows the view model itself; the builder only makes it once.
  auto* builder = new view_model::ViewModelBuilder<HKETFViewModel>(
      {
          .create = [] { return std::make_shared<HKETFViewModel>(); },
          .builder = [page = QPointer<HKETFPage>()](QWidget&, HKETFViewModel& model) mutable -> QWidget* {
            if (!page) page = new HKETFPage(model);
            return page.data();
          },
          .afterFirstFrame =
              [](QWidget&, HKETFViewModel& model) {
                model.init();
                async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
              },
          .reactive = false,
      },
      this);
  _model = &builder->model();
  auto reload = [model = QPointer<HKETFViewModel>(_model)]() -> QCoro::Task<void> {
    if (!model) co_return;
    QCoro::Task<void> t = model->refresh();
    co_await std::move(t);
  };
  auto* refresh = new ui::RefreshContainer(builder, std::move(reload), QStringLiteral("quote/hk"), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(refresh);
}

HKETFContainer::~HKETFContainer() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  _model->dispose();
}

HKETFPage* HKETFContainer::page() const { return findChild<HKETFPage*>(); }

}  // namespace qorvi::module::main
