#include "app/root/window/login_state_builder.h"

#include "app/providers/user_manager.h"

#include <QVBoxLayout>

namespace qorvi {

LoginStateBuilder::LoginStateBuilder(Builder builder, Flag flag, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)), _flag(std::move(flag)) {
  setObjectName(QStringLiteral("LoginStateBuilder"));
  if (!_flag) {
    _flag = [] { return providers::UserManager::shared().showLoginPage(); };
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  providers::UserManager::shared().listen(this, [this] { follow(); });
  follow();
}

void LoginStateBuilder::follow() {
  const bool showLoginPage = _flag();
  if (_child != nullptr && showLoginPage == _showLoginPage) {
    return;
  }
  if (_child != nullptr) {
    // Deferred: the notification may come from inside the old child.
    layout()->removeWidget(_child);
    _child->hide();
    _child->deleteLater();
  }
  _showLoginPage = showLoginPage;
  _child = _builder(showLoginPage, this);
  layout()->addWidget(_child);
  _child->show();
}

}  // namespace qorvi
