#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/region/region_select_page.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app_theme/account_check_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/veil_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/route.h"
#include "response_cache/cache_strategy.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

const theme::RetrievalPageStyle& retrievalStyle(const QWidget* w) {
  return theme::accountCheckStyles(theme::AppTheme::of(w)).retrievalPage;
}

QString blankless(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

core::BrokerPostOptions retrievalRequest(Json body, QString loading) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.autoErrorToast = false;
  o.loadingMsg = std::move(loading);
  return o;
}

QVariantMap successArguments(const QString& phone, const QString& nationCode) {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("phone"), phone);
  arguments.insert(QStringLiteral("nationCode"), nationCode);
  return arguments;
}

// The code step's completion: the number goes to the phone, then the notice.
QCoro::Task<void> retrieveAndShow(QString idNo, QString code, QString phone, qint64 id, QString smsCode) {
  QCoro::Task<bool> found = retrieve_account::RetrieveModel::retrieveAccount(idNo, code, phone, id, smsCode);
  if (!co_await std::move(found)) co_return;
  if (controller::AppController* app = controller::AppController::instance()) {
    (void)app->push(QStringLiteral("userAccount/retrieve-account-success"), successArguments(phone, code));
  }
}

}  // namespace

namespace retrieve_account {

providers::NationCodeListElement RetrieveModel::defaultRegion() {
  providers::NationCodeListElement r;
  r.code = QStringLiteral("+86");
  r.nation = l10n::L10nHelper::l10n().accountFind_china();
  return r;
}

RetrieveModel::RetrieveModel() { fetchRegionList(); }

bool RetrieveModel::buttonDisabled() const {
  const QString code = selected->code;
  const QString digits = blankless(phone.value());
  if (code == u"+86" && digits.size() != 11) return true;
  if (code == u"+852" && digits.size() != 8) return true;
  return idNo->trimmed().isEmpty() || phone->trimmed().isEmpty();
}

void RetrieveModel::chooseRegion(const providers::NationCodeListElement& chosen) {
  region = chosen;
  selected = chosen;
  phone = QString();
  regionOpen = false;
}

QCoro::Task<bool> RetrieveModel::verifyAccountInfo(QString idNo, QString nationCode, QString phone) {
  Json body{{"idNo", idNo.toStdString()}, {"mobileNo", mobileText(nationCode, phone).toStdString()}};
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QStringLiteral("/account/verifyOpenAccInfo/v1"),
      retrievalRequest(std::move(body), l10n::L10nHelper::l10n().accountFind_verify_ing()));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isSuccess()) {
    ui::QORVLoading::dismiss();
    co_return true;
  }
  const QString message = answer.failure().msg.value_or(QString());
  if (!message.isEmpty()) ui::QORVLoading::showError(message);
  co_return false;
}

QCoro::Task<bool> RetrieveModel::retrieveAccount(QString idNo, QString nationCode, QString phone, qint64 smsCaptchaId,
                                                 QString smsCaptcha) {
  Json body{{"idNo", blankless(idNo).toStdString()},
            {"mobileNo", mobileText(nationCode, phone).toStdString()},
            {"smsCaptchaId", smsCaptchaId},
            {"smsCaptcha", smsCaptcha.toStdString()}};
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QStringLiteral("/account/retrieveAccount/v1"),
      retrievalRequest(std::move(body), l10n::L10nHelper::l10n().accountFind_in_the_back()));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isSuccess()) {
    ui::QORVLoading::dismiss();
    co_return true;
  }
  const QString message = answer.failure().msg.value_or(QString());
  if (!message.isEmpty()) {
    ui::QORVLoading::showToast(message);
  } else {
    ui::QORVLoading::dismiss();
  }
  co_return false;
}

}  // namespace retrieve_account

RegionCodePrefix::RegionCodePrefix(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("retrieve_region"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void RegionCodePrefix::setCode(const QString& code) {
  _code = code;
  updateGeometry();
  update();
}

QSize RegionCodePrefix::sizeHint() const {
  const theme::RetrievalPageStyle& st = retrievalStyle(this);
  QFont f = font();
  f.setPixelSize(st.regionPixelSize);
  f.setBold(true);
  return {QFontMetrics(f).horizontalAdvance(_code) + 4 + 12 + 8 + 1 + 8, st.inputHeight};
}

void RegionCodePrefix::paintEvent(QPaintEvent*) {
  const theme::RetrievalPageStyle& st = retrievalStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(st.regionPixelSize);
  f.setBold(true);
  p.setFont(f);
  p.setPen(st.regionFg);
  const int text = p.fontMetrics().horizontalAdvance(_code);
  p.drawText(QRect(0, 0, text, height()), Qt::AlignVCenter | Qt::AlignLeft, _code);
  const QRectF mark(text + 4, (height() - 12) / 2.0, 12, 12);
  theme::paintIconGlyph(p, mark, theme::glyph::expand, 12, st.labelFg);
  p.fillRect(QRectF(mark.right() + 8, (height() - 16) / 2.0, 1, 16), st.listBorder);
}

void RegionCodePrefix::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

RetrieveAccount::RetrieveAccount(QWidget* parent) : QWidget(parent), _model(new retrieve_account::RetrieveModel()) {
  setObjectName(QStringLiteral("retrieveAccount"));
  _model->setParent(this);
  const theme::RetrievalPageStyle& st = retrievalStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.sidePadding, st.topPadding, st.sidePadding, st.topPadding);
  column->setSpacing(0);
  column->addWidget(accountText(texts.accountFind_mainTitle(), st.titlePixelSize, 500, st.titleFg, this, true));
  column->addSpacing(st.labelTop);
  column->addWidget(accountText(texts.accountFind_rowItemText1(), st.labelPixelSize, 400, st.labelFg, this));
  _id = new ClearableInput(
      {.hint = texts.accountFind_inputHint1(),
       .onChanged = [this](const QString& text) { _model->idNo = text; },
       .textStyle = {.pixelSize = st.inputPixelSize},
       .inputFormatters = TextInputFormatters{std::make_shared<CommonFormatter>(QStringLiteral("^[a-zA-Z0-9()]*$"))}},
      this);
  _id->setObjectName(QStringLiteral("retrieve_id_no"));
  _id->setFixedHeight(st.inputHeight);
  column->addWidget(_id);
  column->addSpacing(st.labelTop);
  column->addWidget(accountText(texts.accountFind_rowItemText2(), st.labelPixelSize, 400, st.labelFg, this));
  _prefix = new RegionCodePrefix([this] { _model->toggleRegion(); }, this);
  buildPhone();

  // Under the phone row: the tips and the button; the region list slides over them.
  auto* lower = new QWidget();
  auto* v = new QVBoxLayout(lower);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addSpacing(st.tipTop);
  QLabel* tips = accountText(texts.retrieve_account_tips(), st.tipPixelSize, 400, st.tipFg, lower, true);
  tips->setObjectName(QStringLiteral("retrieve_tips"));
  v->addWidget(tips);
  v->addSpacing(st.buttonTop);
  _confirm = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { confirm(); },
                                    .text = texts.accountFind_confirm_with_space()},
                                   lower);
  _confirm->setObjectName(QStringLiteral("retrieve_confirm"));
  _confirm->setFixedHeight(st.buttonHeight);
  v->addWidget(_confirm);
  v->addStretch(1);
  _regionHost = new QWidget();
  _regionHost->setObjectName(QStringLiteral("retrieve_region_list"));
  auto* hostLayout = new QVBoxLayout(_regionHost);
  hostLayout->setContentsMargins(st.regionInsetLeft, 0, st.regionInsetRight, 0);
  overlay::DropdownOverlayOptions drop;
  drop.barrierColor = QColor(Qt::transparent);
  drop.duration = std::chrono::milliseconds(st.regionSlideMs);
  // Taps on the barrier do nothing.
  drop.onBarrierTap = [] {};
  _dropdown = new overlay::DropdownOverlay(_regionHost, lower, false, drop, this);
  column->addWidget(_dropdown, 1);
  connect(_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

RetrieveAccount::~RetrieveAccount() { _model->dispose(); }

QWidget* RetrieveAccount::regionPrefix() const { return _prefix; }

void RetrieveAccount::buildPhone() {
  const theme::RetrievalPageStyle& st = retrievalStyle(this);
  const providers::NationCodeListElement region = _model->selected.value();
  auto* field = new ClearableInput({.hint = l10n::L10n::of(this).accountFind_inputHint2(),
                                    .value = _model->phone.value(),
                                    .onChanged = [this](const QString& text) { _model->phone = text; },
                                    .textStyle = {.pixelSize = st.inputPixelSize},
                                    .prefix = _prefix,
                                    .inputFormatters = suggestionFormattersByRegion(region),
                                    .keyboardType = Qt::ImhDigitsOnly},
                                   this);
  field->setObjectName(QStringLiteral("retrieve_phone"));
  field->setFixedHeight(st.inputHeight);
  if (_phone) {
    layout()->replaceWidget(_phone, field);
    delete _phone;
  } else {
    static_cast<QVBoxLayout*>(layout())->addWidget(field);
  }
  _phone = field;
  _phoneRegion = region.code;
  _prefix->setCode(region.code);
}

void RetrieveAccount::rebuild() {
  if (_model->selected->code != _phoneRegion) buildPhone();
  _id->setValue(_model->idNo.value());
  _phone->setValue(_model->phone.value());
  _confirm->setDisabled(_model->buttonDisabled());
  syncRegionList();
}

void RetrieveAccount::syncRegionList() {
  const bool open = _model->regionOpen.value();
  if (open && !_dropdown->isShown()) {
    const theme::RetrievalPageStyle& st = retrievalStyle(this);
    if (_regionList) _regionList->deleteLater();
    _regionList = new RegionSelectContainer(
        _model->region, _model->regionList, _model->regionIndexes,
        [this](const providers::NationCodeListElement& r) { _model->chooseRegion(r); }, _regionHost);
    _regionList->setObjectName(QStringLiteral("retrieve_region_select"));
    _regionHost->layout()->addWidget(_regionList);
    const qsizetype rows = _model->regionList.size() + _model->regionIndexes.size();
    _regionHost->setFixedHeight(int(qMin<qsizetype>(st.regionRowHeight * rows, st.regionListMaxHeight)));
    auto* shadow = new QGraphicsDropShadowEffect(_regionHost);
    shadow->setColor(theme::veilStyle().regionListShadow);
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(16);
    _regionList->setGraphicsEffect(shadow);
    _regionList->show();
  }
  if (open != _dropdown->isShown()) _dropdown->setShown(open);
}

void RetrieveAccount::confirm() {
  if (_model->buttonDisabled() || _running) return;
  _running = true;
  const QString idNo = _model->idNo.value();
  const QString code = _model->selected->code;
  const QString phone = blankless(_model->phone.value());
  async::spawn([this, alive = async::guard(this), idNo, code, phone]() -> QCoro::Task<void> {
    struct Done {
      RetrieveAccount* page;
      async::Alive alive;
      ~Done() {
        if (alive) page->_running = false;
      }
    } done{this, alive};
    QCoro::Task<bool> verified = retrieve_account::RetrieveModel::verifyAccountInfo(idNo, code, phone);
    if (!co_await std::move(verified) || !alive) co_return;
    QCoro::Task<std::optional<providers::CaptchaResult>> step = showUserCaptchaDialog(
        this, mobileText(code, phone), {.checkIsRegistered = false, .eventId = providers::EventID::retrieveAccount});
    const std::optional<providers::CaptchaResult> sent = co_await std::move(step);
    if (!sent || !alive) co_return;
    controller::AppController* app = controller::AppController::instance();
    if (!app) co_return;
    const QVariantMap arguments = otpArguments(l10n::L10nHelper::l10n().accountFind_mainTitle(), phone, code,
                                               providers::EventID::retrieveAccount, sent->smsCaptchaId,
                                               OtpCompletion{[idNo, code, phone](QWidget*, qint64 id, QString smsCode) {
                                                 return retrieveAndShow(idNo, code, phone, id, std::move(smsCode));
                                               }});
    _running = false;
    (void)app->push(QStringLiteral("userAccount/retrieve-account-otp"), arguments);
  });
}

void RetrieveAccount::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void AccountSuccess::leaveFlow() {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  app->popUntil([](const navigator::Route& route) { return !route.name().contains(u"retrieve-account"); });
}

AccountSuccess::AccountSuccess(QString phone, QString nationCode, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountSuccess"));
  const theme::RetrievalPageStyle& st = retrievalStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, st.topPadding);
  column->setSpacing(0);
  column->addWidget(new ui::GeneralAppBar([] { leaveFlow(); }, {.shadowColor = Qt::transparent}, this));
  auto* body = new QVBoxLayout();
  body->setContentsMargins(st.sidePadding, st.topPadding, st.sidePadding, 0);
  body->setSpacing(st.labelGap);
  column->addLayout(body, 1);
  body->addWidget(accountText(texts.accountFind_mainTitle(), st.subTitlePixelSize, 600, st.titleFg, this));
  body->addSpacing(st.labelTop);
  auto* done = new QWidget(this);
  auto* doneLine = new QHBoxLayout(done);
  doneLine->setContentsMargins(0, 0, 0, 0);
  doneLine->addStretch(1);
  QLabel* tick = accountText(QString(QChar(0x2714)), st.successIcon, 600, st.successFg, done);
  tick->setFixedSize(st.successIcon, st.successIcon);
  doneLine->addWidget(tick);
  doneLine->addWidget(accountText(texts.accountFind_tips_find_success(), st.successPixelSize, 600, st.titleFg, done));
  doneLine->addStretch(1);
  body->addWidget(done);
  auto* sent = accountText(texts.accountFind_tips_send_msg_1(), st.messagePixelSize, 400, st.titleFg, this);
  sent->setAlignment(Qt::AlignHCenter);
  body->addWidget(sent);
  auto* where = new QLabel(this);
  where->setTextFormat(Qt::RichText);
  where->setAlignment(Qt::AlignHCenter);
  QFont f = where->font();
  f.setPixelSize(st.messagePixelSize);
  where->setFont(f);
  where->setText(QStringLiteral("<span style=\"color:%1\">%2 %3</span><span style=\"color:%4\">%5</span>")
                     .arg(st.accentFg.name(), nationCode.toHtmlEscaped(), maskPhoneNo(phone).toHtmlEscaped(),
                          st.titleFg.name(), texts.accountFind_tips_send_msg_2().toHtmlEscaped()));
  where->setObjectName(QStringLiteral("success_phone"));
  body->addWidget(where);
  body->addSpacing(st.labelTop);
  auto* login = new CheckButton(CheckButton::Kind::outlined, QStringLiteral("立即登录"), [] { leaveFlow(); }, this);
  login->setObjectName(QStringLiteral("success_login"));
  login->setFixedHeight(st.loginButtonHeight);
  login->setMinimumWidth(160);
  login->setMaximumWidth(QWIDGETSIZE_MAX);
  _login = login;
  body->addWidget(login, 0, Qt::AlignHCenter);
  body->addStretch(1);
  auto* hotline = accountText(texts.mineTab_tips_service_tel(), st.hotlinePixelSize, 400, st.tipFg, this);
  hotline->setAlignment(Qt::AlignHCenter);
  column->addWidget(hotline);
}

}  // namespace qorvi::module::user_account
