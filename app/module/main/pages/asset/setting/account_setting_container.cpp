#include "app/module/main/pages/asset/setting/account_setting_container.h"

#include "app/module/main/pages/asset/setting/account_setting_page.h"
#include "app/module/main/pages/asset/setting/account_setting_view_model.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

AccountSettingContainer::AccountSettingContainer(QWidget* parent)
    : QWidget(parent), _vm(std::make_unique<AccountSettingViewModel>()) {
  setObjectName(QStringLiteral("accountSettingContainer"));
  _page = new AccountSettingPage(_vm.get(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_page);
}

AccountSettingContainer::~AccountSettingContainer() {
  // The page listens to the view model: it goes first.
  delete _page;
  _page = nullptr;
}

}  // namespace qorvi::module::main
