#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/text_field/focus_handle.h"
#include "app_theme/account_check_style.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qorvi::module::user_account {

namespace {

const theme::RetrievalPageStyle& passwordPageStyle(const QWidget* w) {
  return theme::accountCheckStyles(theme::AppTheme::of(w)).retrievalPage;
}

// "mobileNo" of an answer, split; none when it is missing.
std::optional<PhoneInfo> mobileOf(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find("mobileNo");
  if (it == data.end() || !it->is_string()) return std::nullopt;
  return PhoneInfo::fromMobileNo(QString::fromStdString(it->get<std::string>()));
}

QVariantMap resetArguments(const QString& accountNo, const QString& idNo, const PhoneInfo& info, const QString& token) {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("accountNum"), accountNo);
  arguments.insert(QStringLiteral("idNum"), idNo);
  arguments.insert(QStringLiteral("phone"), info.toString());
  arguments.insert(QStringLiteral("token"), token);
  return arguments;
}

QVariantMap accountArgument(const QString& accountNo) {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("account"), accountNo);
  return arguments;
}

// The code step's completion: the SMS check's token, then the new password.
QCoro::Task<void> verifyAndReset(QString accountNo, QString idNo, PhoneInfo info, qint64 id, QString code) {
  QCoro::Task<std::optional<QString>> verified =
      retrieve_account_password::RetrieveModel::verifySmsCaptcha(info.toString(), code, id);
  const std::optional<QString> token = co_await std::move(verified);
  if (!token) co_return;
  if (controller::AppController* app = controller::AppController::instance()) {
    (void)app->push(QStringLiteral("userAccount/retrieve-account-password-reset"),
                    resetArguments(accountNo, idNo, info, *token));
  }
}

void blurInside(QWidget* page) {
  if (QWidget* focused = QApplication::focusWidget(); focused && page->isAncestorOf(focused)) focused->clearFocus();
}

}  // namespace

PhoneInfo PhoneInfo::fromMobileNo(const QString& mobileNo) {
  const QStringList parts = mobileNo.split(u'-');
  if (parts.size() == 2) return {parts[1], parts[0]};
  return {mobileNo, QString()};
}

QString PhoneInfo::toString() const {
  QString code = regionCode;
  if (const qsizetype plus = code.indexOf(u'+'); plus >= 0) code.remove(plus, 1);
  return code + u'-' + phone;
}

bool isAccountNumber(const QString& text) {
  static const QRegularExpression rule(QStringLiteral("^[0-9]{8}$"));
  return rule.match(text).hasMatch();
}

namespace retrieve_account_password {

QCoro::Task<std::optional<PhoneInfo>> RetrieveModel::fetchOpenPhone(QString accountNo, QString idNo) {
  core::BrokerPostOptions o;
  o.data = Json{{"accountNo", accountNo.toStdString()}, {"idNo", idNo.toStdString()}};
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.autoErrorToast = false;
  o.loadingMsg = QStringLiteral("验证中...");
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::TradeRequest::post<Json>(QStringLiteral("/account/getOpenMobileNo/v1"), std::move(o));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    ui::QORVLoading::showError(message.isEmpty() ? QStringLiteral("找不到开户的信息") : message);
    co_return std::nullopt;
  }
  ui::QORVLoading::dismiss();
  co_return mobileOf(answer.success());
}

QCoro::Task<std::optional<QString>> RetrieveModel::verifySmsCaptcha(QString mobile, QString code, qint64 smsCaptchaId) {
  QCoro::Task<std::optional<QString>> sent = providers::APIService::verifySmsCaptcha(
      providers::EventID::resetPassword, std::move(mobile), std::move(code), smsCaptchaId, QStringLiteral("验证中..."));
  co_return co_await std::move(sent);
}

bool ResetModel::buttonDisabled() const {
  const QString& password = newPassword.value();
  return password.isEmpty() || confirmation->isEmpty() || confirmation.value() != password ||
         !isTradePasswordValid(password);
}

QCoro::Task<bool> ResetModel::resetPassword(QString accountNo, QString captchaToken, QString idNo, QString newPassword,
                                            QString mobileNo) {
  if (_resetting) co_return false;
  _resetting = true;
  const QPointer<ResetModel> self(this);
  const std::optional<QString> encrypted = encryptTradePassword(newPassword);
  if (!encrypted) {
    _resetting = false;
    ui::QORVLoading::showError(QStringLiteral("重置失败"));
    co_return false;
  }
  Json body = Json::object();
  body["accountNo"] = accountNo.toStdString();
  body["idType"] = std::string("1");
  body["idNo"] = idNo.toStdString();
  body["newPassword"] = encrypted->toStdString();
  body["mobileNo"] = mobileNo.toStdString();
  body["captchaToken"] = captchaToken.toStdString();
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.loadingMsg = l10n::L10nHelper::l10n().accountFind_tips_reset();
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::TradeRequest::post<Json>(QStringLiteral("/account/resetPassword/v1"), std::move(o));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (self) _resetting = false;
  if (answer.isSuccess()) co_return true;
  const core::CError& error = answer.failure();
  if (error.code == u"40008" && error.msg == u"验证码TOKEN无效") {
    ui::QORVLoading::showError(QStringLiteral("验证码已失效"));
    if (controller::AppController* app = controller::AppController::instance()) {
      if (std::shared_ptr<controller::Target> page = app->find(QStringLiteral("userAccount/retrieve-account-password"))) {
        (void)app->navigate(std::move(page), accountArgument(accountNo));
      }
    }
    co_return false;
  }
  const QString message = error.msg.value_or(QString());
  ui::QORVLoading::showError(message.isEmpty() ? QStringLiteral("重置失败") : message);
  co_return false;
}

}  // namespace retrieve_account_password

RetrieveAccountPassword::RetrieveAccountPassword(QString account, QWidget* parent)
    : QWidget(parent), _model(new retrieve_account_password::RetrieveModel()) {
  setObjectName(QStringLiteral("retrieveAccountPassword"));
  _model->setParent(this);
  const theme::RetrievalPageStyle& st = passwordPageStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.sidePadding, st.topPadding, st.sidePadding, st.topPadding);
  column->setSpacing(0);
  column->addWidget(accountText(texts.retrieve_mainTitle(), st.titlePixelSize, 600, st.titleFg, this));
  column->addSpacing(st.labelTop);
  column->addWidget(accountText(texts.retrieve_rowItemText1(), st.labelPixelSize, 400, st.labelFg, this));
  // The account number is checked whenever its field loses the focus.
  _accountNode = new ui::FocusHandle(this);
  _accountNode->setObjectName(QStringLiteral("account"));
  connect(_accountNode, &ui::FocusHandle::focusChanged, this, [this](bool hasFocus) {
    if (!hasFocus) judgeAccountChange();
  });
  _account = new ClearableInput({.hint = texts.retrieve_rowItemHint1(),
                                 .onChanged = [this](const QString& text) { _model->accountNo = text; },
                                 .textStyle = {.pixelSize = st.inputPixelSize, .weight = 600},
                                 .keyboardType = Qt::ImhDigitsOnly,
                                 .focusNode = _accountNode,
                                 .onClear = [this] { judgeAccountChange(); }},
                                this);
  _account->setObjectName(QStringLiteral("retrieve_account_no"));
  _account->setFixedHeight(st.inputHeight);
  column->addWidget(_account);
  _errorBox = new QWidget(this);
  auto* errorLine = new QVBoxLayout(_errorBox);
  errorLine->setContentsMargins(0, st.labelGap / 2, 0, 0);
  _error = accountText(texts.input_right_account_number(), st.errorPixelSize, 400, st.accentFg, _errorBox);
  _error->setObjectName(QStringLiteral("retrieve_account_error"));
  errorLine->addWidget(_error);
  _errorBox->setMaximumHeight(0);
  _errorSlide = new QVariantAnimation(this);
  _errorSlide->setDuration(st.errorSlideMs);
  connect(_errorSlide, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { _errorBox->setMaximumHeight(v.toInt()); });
  column->addWidget(_errorBox);
  column->addSpacing(st.labelTop);
  column->addWidget(accountText(texts.retrieve_rowItemText2(), st.labelPixelSize, 400, st.labelFg, this));
  _id = new ClearableInput(
      {.hint = texts.retrieve_rowItemHint2(),
       .onChanged = [this](const QString& text) { _model->idNo = text; },
       .textStyle = {.pixelSize = st.inputPixelSize, .weight = 600},
       .inputFormatters = TextInputFormatters{std::make_shared<CommonFormatter>(QStringLiteral("^[a-zA-Z0-9()\\-]*$"))}},
      this);
  _id->setObjectName(QStringLiteral("retrieve_password_id_no"));
  _id->setFixedHeight(st.inputHeight);
  column->addWidget(_id);
  column->addSpacing(st.tipTop);
  column->addWidget(accountText(texts.retrieve_account_tips(), st.tipPixelSize, 400, st.tipFg, this, true));
  column->addSpacing(st.buttonTop);
  _confirm = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { confirm(); },
                                    .text = texts.retrieve_buttonSubmit()},
                                   this);
  _confirm->setObjectName(QStringLiteral("retrieve_password_confirm"));
  _confirm->setFixedHeight(st.buttonHeight);
  column->addWidget(_confirm);
  column->addStretch(1);
  connect(_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  if (!account.isEmpty()) {
    _account->controller()->setText(account);
    _model->accountNo = account;
  }
  rebuild();
}

RetrieveAccountPassword::~RetrieveAccountPassword() {
  // Disposed first: the field's last focus-out, while the page goes, must not
  // check a page half gone.
  delete _accountNode;
  _model->dispose();
}

void RetrieveAccountPassword::rebuild() {
  _account->setValue(_model->accountNo.value());
  _id->setValue(_model->idNo.value());
  _confirm->setDisabled(_model->buttonDisabled());
}

void RetrieveAccountPassword::judgeAccountChange() {
  const QString text = _account->controller()->text();
  const bool error = !text.isEmpty() && !isAccountNumber(text);
  if (error == _accountFormatError) return;
  _accountFormatError = error;
  _errorSlide->stop();
  _errorSlide->setStartValue(_errorBox->maximumHeight());
  _errorSlide->setEndValue(error ? _errorBox->sizeHint().height() : 0);
  _errorSlide->start();
}

void RetrieveAccountPassword::confirm() {
  if (_model->buttonDisabled() || _running) return;
  _running = true;
  const QString accountNo = _model->accountNo.value();
  const QString idNo = _model->idNo.value();
  async::spawn([this, alive = async::guard(this), accountNo, idNo]() -> QCoro::Task<void> {
    struct Done {
      RetrieveAccountPassword* page;
      async::Alive alive;
      ~Done() {
        if (alive) page->_running = false;
      }
    } done{this, alive};
    QCoro::Task<std::optional<PhoneInfo>> fetched =
        retrieve_account_password::RetrieveModel::fetchOpenPhone(accountNo, idNo);
    const std::optional<PhoneInfo> phone = co_await std::move(fetched);
    if (!phone || !alive) co_return;
    const QString mobile = phone->toString().remove(QRegularExpression(QStringLiteral("\\s")));
    QCoro::Task<std::optional<providers::CaptchaResult>> step = showUserCaptchaDialog(
        this, mobile, {.checkIsRegistered = false, .eventId = providers::EventID::resetPassword});
    const std::optional<providers::CaptchaResult> sent = co_await std::move(step);
    if (!sent || !alive) co_return;
    controller::AppController* app = controller::AppController::instance();
    if (!app) co_return;
    const PhoneInfo info = *phone;
    const QVariantMap arguments = otpArguments(
        l10n::L10nHelper::l10n().retrieve_mainTitle(), info.phone, info.regionCode, providers::EventID::resetPassword,
        sent->smsCaptchaId, OtpCompletion{[accountNo, idNo, info](QWidget*, qint64 id, QString code) {
          return verifyAndReset(accountNo, idNo, info, id, std::move(code));
        }});
    _running = false;
    (void)app->push(QStringLiteral("userAccount/retrieve-account-otp"), arguments);
  });
}

void RetrieveAccountPassword::mousePressEvent(QMouseEvent* event) {
  blurInside(this);
  QWidget::mousePressEvent(event);
}

RetrievePassword::RetrievePassword(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _model(new retrieve_account_password::ResetModel()) {
  setObjectName(QStringLiteral("retrievePassword"));
  _model->setParent(this);
  const theme::RetrievalPageStyle& st = passwordPageStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, st.topPadding);
  column->setSpacing(0);
  column->addWidget(new ui::GeneralAppBar(
      [] {
        if (controller::AppController* app = controller::AppController::instance()) app->pop();
      },
      {.shadowColor = Qt::transparent}, this));
  auto* body = new QVBoxLayout();
  body->setContentsMargins(st.sidePadding, st.topPadding, st.sidePadding, 0);
  body->setSpacing(0);
  column->addLayout(body, 1);
  body->addWidget(accountText(texts.accountFind_reset_deal_password(), st.subTitlePixelSize, 600, st.titleFg, this));
  body->addSpacing(st.labelTop);
  body->addWidget(accountText(texts.password_rowItemText2(), st.codeLinePixelSize, 400, st.titleFg, this));
  const auto passwordFormatters = TextInputFormatters{std::make_shared<PasswordFormatter>()};
  _new = new ClearableInput({.hint = texts.accountFind_tips_input_new_password(),
                             .onChanged =
                                 [this](const QString& text) {
                                   _model->newPassword = text;
                                   if (isTradePasswordValid(text)) _model->newPasswordRejected = false;
                                 },
                             .textStyle = {.pixelSize = st.inputPixelSize},
                             .inputFormatters = passwordFormatters,
                             .password = true},
                            this);
  _new->setObjectName(QStringLiteral("reset_new_password"));
  _new->setFixedHeight(st.inputHeight);
  _new->controller()->installEventFilter(this);
  body->addWidget(_new);
  body->addSpacing(st.labelTop);
  body->addWidget(accountText(texts.password_rowItemText3(), st.codeLinePixelSize, 400, st.titleFg, this));
  _confirmation = new ClearableInput({.hint = texts.password_rowItemHint3(),
                                      .onChanged =
                                          [this](const QString& text) {
                                            _model->confirmation = text;
                                            _model->confirmationDiffers = _model->newPassword.value() != text;
                                          },
                                      .textStyle = {.pixelSize = st.inputPixelSize},
                                      .inputFormatters = passwordFormatters,
                                      .password = true},
                                     this);
  _confirmation->setObjectName(QStringLiteral("reset_confirm_password"));
  _confirmation->setFixedHeight(st.inputHeight);
  body->addWidget(_confirmation);
  body->addSpacing(st.labelGap);
  _error = accountText(QString(), st.errorPixelSize, 400, st.errorFg, this);
  _error->setObjectName(QStringLiteral("reset_error"));
  body->addWidget(_error);
  body->addSpacing(st.labelTop);
  body->addWidget(accountText(texts.password_tips_warm_tips(), st.warmTipsPixelSize, 400, st.tipFg, this));
  body->addWidget(accountText(texts.password_tips_warm_tips_content(), st.warmTipsPixelSize, 400, st.tipFg, this, true));
  body->addSpacing(st.buttonTop);
  _reset = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { submit(); },
                                  .text = texts.accountFind_reset_password()},
                                 this);
  _reset->setObjectName(QStringLiteral("reset_submit"));
  _reset->setFixedHeight(st.buttonHeight);
  body->addWidget(_reset);
  body->addStretch(1);
  connect(_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

RetrievePassword::~RetrievePassword() { _model->dispose(); }

void RetrievePassword::rebuild() {
  const l10n::L10n& texts = l10n::L10n::of(this);
  const bool disabled = _model->buttonDisabled();
  _new->setValue(_model->newPassword.value());
  _confirmation->setValue(_model->confirmation.value());
  _reset->setDisabled(disabled);
  const bool show = (_model->confirmationDiffers.value() || _model->newPasswordRejected.value()) && disabled;
  _error->setText(isTradePasswordValid(_model->newPassword.value()) ? texts.password_rowItemHint4()
                                                                   : texts.password_rowItemHint2());
  _error->setVisible(show);
}

void RetrievePassword::newPasswordLeft() {
  if (!isTradePasswordValid(_model->newPassword.value())) _model->newPasswordRejected = true;
}

bool RetrievePassword::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _new->controller() && event->type() == QEvent::FocusOut) newPasswordLeft();
  return QWidget::eventFilter(watched, event);
}

void RetrievePassword::submit() {
  if (_model->buttonDisabled()) return;
  const Arguments a = _arguments;
  const QString password = _model->newPassword.value();
  async::spawn([this, alive = async::guard(this), a, password]() -> QCoro::Task<void> {
    QCoro::Task<bool> reset = _model->resetPassword(a.accountNum, a.token, a.idNum, password, a.phone);
    if (!co_await std::move(reset) || !alive) co_return;
    QCoro::Task<void> cleared = Biometric::clearInfo(a.accountNum);
    co_await std::move(cleared);
    ui::QORVLoading::showSuccess(l10n::L10nHelper::l10n().accountFind_reset_success());
    AccountSuccess::leaveFlow();
  });
}

void RetrievePassword::mousePressEvent(QMouseEvent* event) {
  blurInside(this);
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
