#include "app/module/user_account/pages/mobile_phone/user_mobile_phone.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/utils/app_utils.h"
#include "app/module/user_account/pages/mobile_phone/change_phone_code.h"
#include "app/module/user_account/pages/user_login/login_page_parts.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/info_tile_style.h"
#include "app_theme/mine_info_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

const QString kUpdateMobilePhonePath = QStringLiteral("userAccount/update_mobile_phone");

navigator::Navigator* navigatorOf(const QWidget* page) {
  navigator::Navigator* nav = navigator::Navigator::of(page);
  return nav ? nav : controller::globalNavigatorKey().currentState();
}

// The link of the unbind row: a label that takes clicks.
class LinkLabel final : public QLabel {
public:
  LinkLabel(const QString& text, std::function<void()> onTap, QWidget* parent)
      : QLabel(text, parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

// The code for the current number checked: its token opens the new-number
// page, whose result closes the card.
QCoro::Task<void> verifyCurrentNumber(QString mobileNo, QString code, qint64 captchaId, ui::DialogContext card) {
  QCoro::Task<std::optional<QString>> verifying =
      providers::APIService::verifySmsCaptcha(providers::EventID::changePhone, mobileNo, std::move(code), captchaId);
  const std::optional<QString> token = co_await std::move(verifying);
  controller::AppController* app = controller::AppController::instance();
  if (!token || !app || !card.isActive()) co_return;
  QCoro::Task<QVariant> changing = app->push(
      kUpdateMobilePhonePath, controller::RouteArguments(QVariantMap{{QStringLiteral("captchaToken"), *token}}));
  const QVariant result = co_await std::move(changing);
  card.pop(result);
}

}  // namespace

UserMobilePhone::UserMobilePhone(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("userMobilePhone"));
  const theme::MineInfoStyle& st = theme::mineInfoStyles(this);
  const l10n::L10n texts = l10n::L10n::of(this);

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _number = new InfoTile({.title = texts.mineInfo_rowTitleMobile(), .hideArrow = true}, body);
  _number->setObjectName(QStringLiteral("user_mobile_number"));
  column->addWidget(_number);

  _unbindRow = new QWidget(body);
  _unbindRow->setObjectName(QStringLiteral("user_mobile_unbind"));
  auto* unbindLayout = new QHBoxLayout(_unbindRow);
  // In line with the number row above.
  const int inset = theme::infoTileStyle(this).padding;
  unbindLayout->setContentsMargins(inset, inset, inset, inset);
  QLabel* tips = loginTextLine(texts.mineInfo_unbindMobileTips(), st.tipsPixelSize, st.remarkFg, _unbindRow);
  tips->setWordWrap(true);
  unbindLayout->addWidget(tips, 1);
  _unbindLink = new LinkLabel(texts.mineInfo_unbindMobile() + QStringLiteral(" ›"), [this] { unbind(); }, _unbindRow);
  _unbindLink->setObjectName(QStringLiteral("user_mobile_unbind_link"));
  _unbindLink->setFont(tips->font());
  QPalette linkPalette = _unbindLink->palette();
  linkPalette.setColor(QPalette::WindowText, st.linkFg);
  _unbindLink->setPalette(linkPalette);
  unbindLayout->addWidget(_unbindLink);
  column->addWidget(_unbindRow);

  auto* buttonRow = new QWidget(body);
  auto* buttonLayout = new QVBoxLayout(buttonRow);
  buttonLayout->setContentsMargins(st.buttonMargins);
  _change = new ui::PrimaryButton({.onPressed = [this] { changeMobile(); }, .text = texts.mineInfo_buttonChangeMobile()},
                                  buttonRow);
  _change->setObjectName(QStringLiteral("user_mobile_change"));
  _change->setFixedHeight(st.buttonHeight);
  buttonLayout->addWidget(_change);
  column->addWidget(buttonRow);
  column->addStretch(1);

  ui::GeneralScaffold::Options options;
  options.title = texts.mineInfo_rowTitleMobile();
  options.onBack = [this] { leave(); };
  frameScrolledPage(this, body, std::move(options));

  connect(&providers::UserManager::shared(), &providers::UserManager::changed, this, &UserMobilePhone::refresh);
  connect(&providers::AccountManager::shared(), &providers::AccountManager::changed, this, &UserMobilePhone::refresh);
  refresh();
}

void UserMobilePhone::refresh() {
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  _number->setValue(prettyPhoneNo(user ? user->mobileNo : std::nullopt));
  _unbindRow->setVisible(!providers::AccountManager::shared().accountList().isEmpty());
}

void UserMobilePhone::leave() {
  _leaving = true;
  if (navigator::Navigator* nav = navigatorOf(this)) nav->pop();
}

void UserMobilePhone::unbind() {
  if (navigator::Navigator* nav = navigatorOf(this)) nav->popUntil([](const navigator::Route&) { return false; });
}

void UserMobilePhone::changeMobile() {
  if (_running) return;
  const l10n::L10n texts = l10n::L10n::of(this);
  if (!providers::AccountManager::shared().accountList().isEmpty()) {
    async::spawn(AppUtils::showConfirmDialog(this, texts.change_phone_tips_has_account()));
    return;
  }
  const std::optional<providers::User>& user = providers::UserManager::shared().user();
  const std::optional<QString> mobileNo = user ? user->mobileNo : std::nullopt;
  if (!mobileNo || mobileNo->isEmpty()) {
    ui::QORVLoading::showInfo(texts.accountFind_tips_get_userinfo_failed2());
    return;
  }
  _running = true;
  async::spawn([this, alive = async::guard(this), mobileNo = *mobileNo]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<qint64>> sending = sendChangePhoneCode(mobileNo);
    const std::optional<qint64> captchaId = co_await std::move(sending);
    if (!alive) co_return;
    _running = false;
    if (_leaving) co_return;
    QCoro::Task<QVariant> shown = showChangePhoneCode(
        this, simplePhoneNo(mobileNo), regionFromPhone(mobileNo), captchaId,
        [mobileNo](QString code, qint64 id, ui::DialogContext card) {
          return verifyCurrentNumber(mobileNo, std::move(code), id, std::move(card));
        });
    const QVariant changed = co_await std::move(shown);
    if (!alive || changed != QVariant(true)) co_return;
    if (navigator::Navigator* nav = navigatorOf(this)) nav->pop(true);
  });
}

}  // namespace qorvi::module::user_account
