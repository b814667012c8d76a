#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_page.h"

#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_view_model.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_login_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route_arguments.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

theme::FirstLoginPasswordStyle firstLoginStyleOf(const QWidget* w) {
  return theme::tradeLoginStyles(theme::AppTheme::of(w)).firstLoginPassword;
}

}  // namespace

FirstLoginResetPasswordPage::Arguments FirstLoginResetPasswordPage::argumentsOf(
    const navigator::RouteArguments& arguments) {
  Arguments out;
  if (const auto id = arguments.getNumberOrNull(QStringLiteral("smsCaptchaId"))) out.smsCaptchaId = qint64(*id);
  out.smsCode = arguments.getOr<QString>(QStringLiteral("smsCode"), QString());
  out.signInCacheId = arguments.getOr<QString>(QStringLiteral("signInCacheId"), QString());
  out.oldPwd = arguments.getOr<QString>(QStringLiteral("oldPwd"), QString());
  return out;
}

FirstLoginResetPasswordPage::FirstLoginResetPasswordPage(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _vm(std::make_unique<FirstLoginResetPasswordViewModel>()) {
  _vm->store().oldPassword = _arguments.oldPwd;
  const theme::FirstLoginPasswordStyle s = firstLoginStyleOf(this);

  auto* body = new QWidget();
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(s.sidePadding, 0, s.sidePadding, s.sidePadding);
  c->setSpacing(0);
  c->addWidget(accountText(QStringLiteral("修改交易密码"), s.titlePixelSize, s.titleWeight, s.titleFg, body, false,
                           Qt::AutoText));
  c->addSpacing(s.noticeGap);
  QLabel* notice = accountText(QStringLiteral("为保证安全，首次登入证券账户必须修改密码"), s.labelPixelSize,
                               QFont::Normal, s.noticeFg, body, false, Qt::AutoText);
  notice->setWordWrap(true);
  c->addWidget(notice);
  c->addSpacing(s.noticeGap);

  const TextInputFormatters passwordRule{std::make_shared<PasswordFormatter>()};
  c->addWidget(
      accountText(QStringLiteral("新交易密码"), s.labelPixelSize, QFont::Normal, s.labelFg, body, false, Qt::AutoText));
  c->addSpacing(s.inputGap);
  _new = new ClearableInput({.hint = QStringLiteral("请输入8-15位数字及大小写字母组合"),
                             .onChanged = [this](const QString& text) { _vm->setNewPassword(text); },
                             .inputFormatters = passwordRule,
                             .password = true},
                            body);
  _new->setFixedHeight(s.inputHeight);
  c->addWidget(_new);
  c->addSpacing(s.rowGap);
  c->addWidget(accountText(QStringLiteral("确认新交易密码"), s.labelPixelSize, QFont::Normal, s.labelFg, body, false,
                           Qt::AutoText));
  c->addSpacing(s.inputGap);
  _confirm = new ClearableInput({.hint = QStringLiteral("请输入8-15位数字及大小写字母组合"),
                                 .onChanged = [this](const QString& text) { _vm->setConfirmPassword(text); },
                                 .inputFormatters = passwordRule,
                                 .password = true},
                                body);
  _confirm->setFixedHeight(s.inputHeight);
  c->addWidget(_confirm);
  c->addSpacing(s.errorGap);
  _error = accountText(QString(), s.errorPixelSize, QFont::Normal, s.errorFg, body, false, Qt::AutoText);
  c->addWidget(_error);
  c->addSpacing(s.buttonGap);
  _submit = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { submit(); }, .text = QStringLiteral("确认修改")},
                                  body);
  _submit->setFixedHeight(s.buttonHeight);
  c->addWidget(_submit);
  c->addStretch(1);

  frameScrolledPage(this, body);

  connect(_vm.get(), &FirstLoginResetPasswordViewModel::changed, this, &FirstLoginResetPasswordPage::sync);
  sync();
}

FirstLoginResetPasswordPage::~FirstLoginResetPasswordPage() {
  // The inputs call into the view model: they go first.
  const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

QString FirstLoginResetPasswordPage::errorText() const { return static_cast<QLabel*>(_error)->text(); }

void FirstLoginResetPasswordPage::sync() {
  const FirstLoginResetPasswordStore& s = _vm->store();
  _new->setValue(*s.newPassword);
  _confirm->setValue(*s.confirmPassword);
  static_cast<QLabel*>(_error)->setText(s.errorText());
  _submit->setDisabled(s.buttonDisabled() || _vm->submitting());
}

void FirstLoginResetPasswordPage::submit() {
  if (_vm->store().buttonDisabled()) return;
  async::spawn([this, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> changing = _vm->firstLoginResetPassword(*_vm->store().newPassword, _arguments.oldPwd,
                                                              _arguments.signInCacheId, _arguments.smsCaptchaId,
                                                              _arguments.smsCode);
    const bool changed = co_await std::move(changing);
    if (!alive || !changed) co_return;
    navigator::Navigator* nav = navigator::Navigator::of(this);
    if (!nav) nav = controller::globalNavigatorKey().currentState();
    if (nav) nav->pop(QVariant(true));
    ui::QORVLoading::showToast(QStringLiteral("交易密码修改成功，请重新登录"));
  });
}

void FirstLoginResetPasswordPage::mousePressEvent(QMouseEvent* event) {
  // A tap on an empty part of the page takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
