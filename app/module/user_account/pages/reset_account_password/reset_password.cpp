#include "app/module/user_account/pages/reset_account_password/reset_password.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/module/utils/user_account/account_requests.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/module/utils/user_account/password_field.h"
#include "app/module/utils/user_account/trade_password.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_login_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

bool ResetStore::buttonDisabled() const {
  return newPassword->isEmpty() || confirmPassword->isEmpty() || *newPassword != *confirmPassword ||
         *oldPassword == *newPassword || !isTradePasswordValid(*newPassword);
}

bool ResetStore::errorShown() const {
  return (*newRejected || *confirmDiffers || *newPassword == *oldPassword) && buttonDisabled();
}

QString ResetStore::errorText() const {
  if (!errorShown() || newPassword->isEmpty() || oldPassword->isEmpty()) return QString();
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  if (*newPassword == *oldPassword) return texts.password_tips_new_password();
  return isTradePasswordValid(*newPassword) ? texts.password_rowItemHint4() : texts.password_rowItemHint2();
}

ResetModel::ResetModel(clock::Clock& clock) : _clock(clock) {}

void ResetModel::setOldPassword(const QString& text) { store().oldPassword = text; }

void ResetModel::setNewPassword(const QString& text) {
  ResetStore& s = store();
  s.newPassword = text;
  if (isTradePasswordValid(text)) s.newRejected = false;
}

void ResetModel::setConfirmPassword(const QString& text) {
  ResetStore& s = store();
  s.confirmPassword = text;
  s.confirmDiffers = *s.newPassword != text;
}

void ResetModel::newPasswordLeft() {
  if (!isTradePasswordValid(*store().newPassword)) store().newRejected = true;
}

QCoro::Task<bool> ResetModel::resetPassword(QString accountNo, QString newPassword, QString oldPassword) {
  if (_submitting) co_return false;
  const async::Alive alive = async::guard(this);
  _submitting = true;
  notifyListeners();
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  QCoro::Task<core::Result<Json, core::CError>> sent =
      changeTradePassword(std::move(accountNo), std::move(oldPassword), std::move(newPassword),
                          texts.accountFind_tips_change(), _clock);
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (!alive) co_return answer.isSuccess();
  _submitting = false;
  notifyListeners();
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    ui::QORVLoading::showError(message.isEmpty() ? texts.accountFind_tips_change_fail() : message);
    co_return false;
  }
  co_return true;
}

ResetPassword::ResetPassword(AccountArgument account, QWidget* parent)
    : QWidget(parent), _account(std::move(account)), _model(std::make_unique<ResetModel>()) {
  setObjectName(QStringLiteral("resetPasswordPage"));
  const theme::FirstLoginPasswordStyle s = theme::tradeLoginStyles(theme::AppTheme::of(this)).firstLoginPassword;
  const theme::TradeLoginStyle& t = theme::tradeLoginStyles(theme::AppTheme::of(this)).tradeLogin;
  const l10n::L10n texts = l10n::L10n::of(this);

  auto* body = new QWidget();
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(s.sidePadding, 0, s.sidePadding, s.sidePadding);
  c->setSpacing(0);
  c->addWidget(accountText(texts.password_mainTitle(), s.titlePixelSize, s.titleWeight, s.titleFg, body));
  c->addSpacing(s.rowGap);
  const TradePasswordFields fields = addTradePasswordFields(
      c,
      {.titlePixelSize = s.labelPixelSize, .titleColor = s.labelFg, .titleGap = s.inputGap,
       .inputHeight = s.inputHeight, .gapBelow = s.rowGap},
      [this](const QString& v) { _model->setOldPassword(v); }, [this](const QString& v) { _model->setNewPassword(v); },
      [this](const QString& v) { _model->setConfirmPassword(v); });
  _old = fields.oldPassword;
  _new = fields.newPassword;
  _confirm = fields.confirmPassword;
  _new->controller()->installEventFilter(this);
  auto* row = new QHBoxLayout();
  _error = accountText(QString(), s.errorPixelSize, QFont::Normal, s.errorFg, body);
  row->addWidget(_error, 1);
  auto* forgot = accountText(texts.password_forgetTips(), s.errorPixelSize, QFont::Normal, t.linkFg, body);
  forgot->setObjectName(QStringLiteral("trade_reset_forgot"));
  forgot->setCursor(Qt::PointingHandCursor);
  forgot->installEventFilter(this);
  row->addWidget(forgot);
  c->addLayout(row);
  c->addSpacing(s.buttonGap);
  _submit = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { submit(); }, .text = texts.password_buttonSubmit()},
                                  body);
  _submit->setObjectName(QStringLiteral("trade_reset_pwd_submit"));
  _submit->setFixedHeight(s.buttonHeight);
  c->addWidget(_submit);
  c->addStretch(1);

  frameScrolledPage(this, body);
  connect(_model.get(), &ResetModel::changed, this, &ResetPassword::sync);
  sync();
}

ResetPassword::~ResetPassword() {
  _new->controller()->removeEventFilter(this);
  const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

QString ResetPassword::errorText() const { return static_cast<QLabel*>(_error)->text(); }

QString ResetPassword::accountNo() const {
  if (const auto* a = std::get_if<providers::AccountPtr>(&_account); a && *a) return (*a)->accountNo;
  if (const auto* no = std::get_if<QString>(&_account)) return *no;
  const providers::AccountPtr& current = providers::AccountManager::shared().account();
  return current ? current->accountNo : QString();
}

void ResetPassword::sync() {
  const ResetStore& s = _model->store();
  static_cast<QLabel*>(_error)->setText(s.errorText());
  _submit->setDisabled(s.buttonDisabled() || _model->submitting());
}

void ResetPassword::submit() {
  const ResetStore& s = _model->store();
  if (s.buttonDisabled() || _model->submitting()) return;
  async::spawn([this, alive = async::guard(this), newPassword = *s.newPassword,
                oldPassword = *s.oldPassword]() -> QCoro::Task<void> {
    QCoro::Task<bool> changing = _model->resetPassword(accountNo(), newPassword, oldPassword);
    if (!co_await std::move(changing) || !alive) co_return;
    const auto* given = std::get_if<providers::AccountPtr>(&_account);
    QString number;
    if (given && *given) {
      number = (*given)->accountNo;
      providers::AccountManager::shared().handleSessionInvalid(number);
    } else if (const auto* text = std::get_if<QString>(&_account)) {
      number = *text;
    }
    // Its biometric login must be set up again.
    if (!number.isEmpty()) async::spawn(Biometric::clearInfo(number));
    if (controller::AppController* app = controller::AppController::instance()) app->pop2Root();
    ui::QORVLoading::showSuccess(l10n::L10nHelper::l10n().password_modifySuccess());
  });
}

void ResetPassword::openForgotPassword() {
  QString number;
  if (const auto* a = std::get_if<providers::AccountPtr>(&_account); a && *a) number = (*a)->accountNo;
  if (const auto* text = std::get_if<QString>(&_account)) number = *text;
  if (std::holds_alternative<std::monostate>(_account)) return;
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  controller::RouteArguments arguments(QVariantMap{{QStringLiteral("account"), number}});
  async::spawn([app, arguments]() -> QCoro::Task<void> {
    (void)co_await app->push(QStringLiteral("/userAccount/retrieve-account-password"), arguments);
  });
}

bool ResetPassword::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _new->controller() && event->type() == QEvent::FocusOut) _model->newPasswordLeft();
  if (watched->objectName() == u"trade_reset_forgot" && event->type() == QEvent::MouseButtonRelease) {
    openForgotPassword();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ResetPassword::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
