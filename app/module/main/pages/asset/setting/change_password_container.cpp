#include "app/module/main/pages/asset/setting/change_password_container.h"

#include "app/module/main/pages/asset/setting/account_setting_view_model.h"
#include "app/module/main/pages/asset/setting/change_password_page.h"
#include "app/module/main/pages/asset/setting/change_password_view_model.h"
#include "async/spawn.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

ChangePasswordContainer::ChangePasswordContainer(QString accountNo, QWidget* parent)
    : QWidget(parent), _vm(std::make_unique<ChangePasswordViewModel>(std::move(accountNo))) {
  _page = new ChangePasswordPage(_vm.get(), [] { async::spawn(closeAfterShares()); }, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_page);
}

ChangePasswordContainer::~ChangePasswordContainer() {
  delete _page;
  _page = nullptr;
}

}  // namespace qorvi::module::main
