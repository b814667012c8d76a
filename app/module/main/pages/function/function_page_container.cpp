#include "app/module/main/pages/function/function_page_container.h"

#include "app/module/main/pages/function/function_page.h"
#include "app/module/main/pages/function/function_view_model.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"

namespace qorvi::module::main {

namespace {

void fetchAll() {
  // Fetches that overlap apply only the newest answer (the library's rule).
  async::spawn([]() -> QCoro::Task<void> {
    QCoro::Task<bool> fetching = providers::DynamicConfig::instance().fetchAllConfig();
    (void)co_await std::move(fetching);
  });
}

}  // namespace

FunctionPageContainer::FunctionPageContainer(Refresh refresh, QWidget* parent)
    : ui::VisibilityBuilder(
          [refresh = refresh ? std::move(refresh) : Refresh(&fetchAll)](bool visible, QWidget* current) -> QWidget* {
            if (visible) refresh();
            if (current) return current;
            return new view_model::ViewModelBuilder<FunctionViewModel>({
                .create = [] { return std::make_shared<FunctionViewModel>(); },
                .builder = view_model::pageBuilder<FunctionPage>(),
            });
          },
          {}, parent) {
  setObjectName(QStringLiteral("functionPageContainer"));
}

FunctionPage* FunctionPageContainer::page() const { return findChild<FunctionPage*>(); }

}  // namespace qorvi::module::main
