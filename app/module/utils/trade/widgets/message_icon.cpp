#include "app/module/utils/trade/widgets/message_icon.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/statistic/click_helper.h"
#include "app_theme/kit_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>

namespace qorvi::module::trade {

namespace {

const theme::TradeAppBarStyle& messageIconStyle() {
  static const theme::TradeAppBarStyle s;
  return s;
}

}  // namespace

MessageIcon::MessageIcon(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("messageIcon"));
  providers::MessageCenterViewModel& messages = providers::MessageCenterViewModel::shared();
  _badge = new ui::BadgeIcon({.icon = kGlyph,
                              .count = messages.unreadTotal(),
                              .onTap = ui::reportingTap([] { onTap(); }, config::statistic::ClickEvents::messageCenter()),
                              .size = messageIconStyle().actionIconPx,
                              .margin = QMargins(0, 0, int(messageIconStyle().actionGap), 0)},
                             this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_badge);
  // setCount repaints only when the total differs.
  messages.listen(this, [this] { _badge->setCount(providers::MessageCenterViewModel::shared().unreadTotal()); });
}

int MessageIcon::count() const { return _badge->count(); }

QSize MessageIcon::sizeHint() const { return _badge->sizeHint(); }

void MessageIcon::onTap() {
  if (!providers::UserManager::shared().userSession()) {
    async::spawn(providers::UserManager::userLogin());
    return;
  }
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(kRoute));
}

}  // namespace qorvi::module::trade
