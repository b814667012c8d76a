#include "app/module/main/pages/user_login/sms_login_form.h"

#include "app/module/utils/base/formatter.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/no_net_tip/no_net_tip_container.h"
#include "app/module/utils/region/region_select_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/login_window_style.h"
#include "app_theme/veil_style.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// The phone rules of whatever region is chosen at the time of the edit.
class RegionPhoneFormatter final : public ui::TextInputFormatter {
public:
  explicit RegionPhoneFormatter(const LoginViewModel& model) : _model(model) {}
  [[nodiscard]] ui::TextEditingValue formatEditUpdate(const ui::TextEditingValue& oldValue,
                                                      const ui::TextEditingValue& newValue) const override {
    return applyFormatters(suggestionFormattersByRegion(_model.region), oldValue, newValue);
  }

private:
  const LoginViewModel& _model;
};

// The number as the field shows it: 3-4-4 on the mainland, else blocks of four.
QString shownPhone(const LoginViewModel& model) {
  const QString code = model.region.code;
  return code == u"+86" || code.isEmpty() ? PhoneSplit::split34(*model.phoneNum) : PhoneSplit::split4(*model.phoneNum);
}

QString cleaned(const QString& text) { return PhoneSplit::pure(text); }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
bool isArrow(const QKeyEvent* e) {
  return e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down;
}

// A painted text control: a click, or Enter while focused, runs the action.
class TextControl final : public QWidget {
public:
  using Paint = std::function<void(QPainter&, const QRect&, bool focused)>;
  TextControl(QString name, Paint paint, std::function<void()> action, QWidget* parent)
      : QWidget(parent), _paint(std::move(paint)), _action(std::move(action)) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }
  void setAction(std::function<void()> action) { _action = std::move(action); }
  // Its fixed width or height is all the size it asks for: the focus
  // wrapper passes the hints on, and an empty hint would lay it out at zero.
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSizeHint() const override { return minimumSize(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    _paint(p, rect(), hasFocus());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _action) _action();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (isEnter(e)) {
      // Held down, Enter repeats: the action guards itself against a second run.
      if (_action) _action();
      return;
    }
    if (isArrow(e)) return;
    QWidget::keyPressEvent(e);
  }

private:
  Paint _paint;
  std::function<void()> _action;
};

QFont pixelFont(const QFont& base, int px, bool bold = false) {
  QFont f = base;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

ui::FocusTraversalWidget* ordered(QWidget* child, qreal order, QWidget* node = nullptr,
                                  ui::FocusTraversalWidget::KeyHandler keys = {}) {
  ui::FocusTraversalWidget::Options o;
  o.order = order;
  o.focusNode = node;
  o.keyHandler = std::move(keys);
  return new ui::FocusTraversalWidget(child, o);
}

}  // namespace

SmsLoginForm::SmsLoginForm(LoginViewModel& model, QWidget* parent) : LoginPanel(model, parent) {
  setObjectName(QStringLiteral("smsLoginForm"));
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const l10n::L10n l;
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(30, 36, 30, 20);
  v->setSpacing(0);

  auto* title = new QLabel(l.mineTab_login(), this);
  title->setFont(pixelFont(font(), st.titlePx, true));
  v->addWidget(title);
  v->addSpacing(12);
  auto* subtitle = new QLabel(l.login_userLoginTips(), this);
  subtitle->setFont(pixelFont(font(), st.tipPx));
  QPalette grey = subtitle->palette();
  grey.setColor(QPalette::WindowText, st.grey);
  subtitle->setPalette(grey);
  v->addWidget(subtitle);
  auto* tipBand = new QWidget(this);
  tipBand->setFixedHeight(40);
  auto* tipLayout = new QVBoxLayout(tipBand);
  tipLayout->setContentsMargins(0, 0, 0, 0);
  tipLayout->addWidget(new NoNetTipContainer(true, tipBand), 0, Qt::AlignVCenter);
  v->addWidget(tipBand);

  // Number row: calling code, then the number field (order 1).
  auto* phoneRow = new QWidget(this);
  phoneRow->setFixedHeight(st.fieldHeight);
  auto* ph = new QHBoxLayout(phoneRow);
  ph->setContentsMargins(0, 0, 0, 0);
  _region = new TextControl(
      QStringLiteral("regionButton"),
      [this](QPainter& p, const QRect& r, bool) {
        const theme::LoginWindowStyle& s = theme::loginWindowStyle();
        p.setFont(pixelFont(font(), 18));
        p.setPen(s.primaryText);
        p.drawText(r.adjusted(0, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft, _model.region.code);
        p.setPen(QPen(s.grey, 1.4));
        const QPointF c(r.right() - 6, r.center().y());
        p.drawPolyline(QPolygonF({c + QPointF(-4, -2), c + QPointF(0, 2), c + QPointF(4, -2)}));
      },
      [this] { _model.toggleRegion(); }, phoneRow);
  _region->setFocusPolicy(Qt::NoFocus);
  _region->setFixedWidth(70);
  ph->addWidget(_region);
  ui::GeneralTextFormField::Options po;
  po.hint = l.login_tips_input_phone();
  po.hintStyle.pixelSize = 18;
  po.textStyle.pixelSize = 18;
  po.inputHints = Qt::ImhDigitsOnly;
  po.formatters = {std::make_shared<RegionPhoneFormatter>(model)};
  po.onChanged = [this](const QString& text) { _model.setPhoneNum(cleaned(text)); };
  _phone = new ui::GeneralTextFormField(po, phoneRow);
  _phone->setObjectName(QStringLiteral("mobile_input"));
  ph->addWidget(ordered(_phone, 1, _phone->lineEdit(), [this](QWidget*, QKeyEvent* e) {
                  // Enter in the number field does nothing.
                  return isEnter(e) ? ui::KeyEventResult::handled : ui::KeyEventResult::ignored;
                }),
                1);
  v->addWidget(phoneRow);
  _phone->lineEdit()->installEventFilter(this);

  // What lies under the number row; the region drop-down slides over it.
  auto* lower = new QWidget();
  auto* outer = v;
  v = new QVBoxLayout(lower);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  _regionHost = new QWidget();
  _regionHost->setObjectName(QStringLiteral("regionDropdown"));
  auto* hostLayout = new QVBoxLayout(_regionHost);
  hostLayout->setContentsMargins(28, 0, 28, 6);
  overlay::DropdownOverlayOptions dropOptions;
  dropOptions.barrierColor = QColor(Qt::transparent);
  dropOptions.duration = std::chrono::milliseconds(250);
  dropOptions.onBarrierTap = [this] { _model.hideRegion(); };
  _dropdown = new overlay::DropdownOverlay(_regionHost, lower, false, dropOptions, this);
  outer->addWidget(_dropdown, 1);

  // Code row: the code field (order 3) and the send button (order 2).
  auto* codeRow = new QWidget(this);
  codeRow->setFixedHeight(st.fieldHeight);
  auto* ch = new QHBoxLayout(codeRow);
  ch->setContentsMargins(0, 0, 0, 0);
  ui::GeneralTextFormField::Options co;
  co.hint = l.login_tips_input_code();
  co.hintStyle.pixelSize = 18;
  co.textStyle.pixelSize = 18;
  co.inputHints = Qt::ImhDigitsOnly;
  co.formatters = {std::make_shared<VerifyCodeFormatter>()};
  co.onChanged = [this](const QString& text) { _model.setVerifyCode(cleaned(text)); };
  co.onSubmitted = [this](const QString&) { _model.login(); };
  _code = new ui::GeneralTextFormField(co, codeRow);
  _code->setObjectName(QStringLiteral("code_input"));
  _code->lineEdit()->installEventFilter(this);
  ch->addWidget(ordered(_code, 3, _code->lineEdit(), [this](QWidget*, QKeyEvent* e) {
                  if (!isEnter(e)) return ui::KeyEventResult::ignored;
                  // Enter signs in only while the button is enabled.
                  if (*_model.isLoginEnable) _model.login();
                  return ui::KeyEventResult::handled;
                }),
                1);
  _send = new TextControl(
      QStringLiteral("sendCodeButton"),
      [this](QPainter& p, const QRect& r, bool focused) {
        const theme::LoginWindowStyle& s = theme::loginWindowStyle();
        p.setFont(pixelFont(font(), s.tipPx));
        p.setPen(*_model.countDown > 0 ? s.grey : s.primary);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignRight, _model.getVerifyString());
        if (focused) {
          p.setPen(QPen(s.primary, 1, Qt::DotLine));
          p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        }
      },
      [this] { _model.createVerifyCode(); }, codeRow);
  _send->setFixedWidth(110);
  _sendTraversal = ordered(_send, 2, _send);
  ch->addWidget(_sendTraversal);
  v->addWidget(codeRow);

  _error = new TextControl(
      QStringLiteral("errorLine"),
      [this](QPainter& p, const QRect& r, bool) {
        p.setFont(pixelFont(font(), theme::loginWindowStyle().smallPx));
        p.setPen(theme::loginWindowStyle().error);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, *_model.errorMsg);
      },
      {}, this);
  _error->setFocusPolicy(Qt::NoFocus);
  _error->setCursor(Qt::ArrowCursor);
  _error->setFixedHeight(st.errorRowHeight);
  v->addSpacing(6);
  v->addWidget(_error);
  v->addSpacing(6);

  _autoLogin = new AutoLoginOption(*model.isAutoLoginNextTime, [this] { _model.toggleAutoLogin(); }, this);
  v->addWidget(ordered(_autoLogin, 4, _autoLogin), 0, Qt::AlignLeft);
  v->addSpacing(8);

  _agreement = new TextControl(
      QStringLiteral("agreementRow"),
      [this](QPainter& p, const QRect& r, bool focused) {
        const theme::LoginWindowStyle& s = theme::loginWindowStyle();
        const l10n::L10n t;
        const QRectF box(0.5, (r.height() - 13) / 2.0, 13, 13);
        if (*_model.isAgreementSelect) {
          p.setPen(Qt::NoPen);
          p.setBrush(s.primary);
          p.drawEllipse(box);
          p.setPen(QPen(s.onAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
          p.drawPolyline(QPolygonF({box.topLeft() + QPointF(3, 6.5), box.topLeft() + QPointF(5.5, 9),
                                    box.topLeft() + QPointF(10, 4)}));
        } else {
          p.setPen(QPen(s.grey, 1));
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(box);
        }
        p.setFont(pixelFont(font(), s.smallPx));
        const QString prefix = t.marketTab_read_and_agree();
        const qreal prefixWidth = QFontMetricsF(p.font()).horizontalAdvance(prefix);
        p.setPen(s.secondaryText);
        p.drawText(QRectF(19, 0, prefixWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, prefix);
        p.setPen(s.primary);
        p.drawText(QRectF(19 + prefixWidth, 0, r.width() - 19 - prefixWidth, r.height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("《") + t.login_userLoginPolicyShort() + QStringLiteral("》"));
        if (focused) {
          p.setPen(QPen(s.primary, 1, Qt::DotLine));
          p.setBrush(Qt::NoBrush);
          p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        }
      },
      [this] { _model.toggleAgreement(); }, this);
  _agreement->setFixedHeight(20);
  _agreement->installEventFilter(this);
  v->addWidget(ordered(_agreement, 5, _agreement));
  v->addSpacing(14);

  _login = new TextControl(
      QStringLiteral("loginButton"),
      [this](QPainter& p, const QRect& r, bool focused) {
        const theme::LoginWindowStyle& s = theme::loginWindowStyle();
        const bool enabled = *_model.isLoginEnable;
        p.setPen(focused ? QPen(s.primaryText, 1) : Qt::NoPen);
        p.setBrush(enabled ? s.primary : s.disabled);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setFont(pixelFont(font(), 16));
        QColor text = s.onAccent;
        if (!enabled) text.setAlphaF(0.5);
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter, l10n::L10n().login_userLoginTitleLogin());
      },
      [this] { _model.login(); }, this);
  _login->setFixedHeight(st.loginButtonHeight);
  v->addWidget(ordered(_login, 6, _login));
  v->addStretch(1);
  outer->addStretch(0);

  _phone->setText(shownPhone(model));
  model.setContext(this);
  _code->setText(*model.verifyCode);
  rebuild();
}

QLineEdit* SmsLoginForm::phoneEdit() const { return _phone->lineEdit(); }
QLineEdit* SmsLoginForm::codeEdit() const { return _code->lineEdit(); }

QString SmsLoginForm::errorText() const { return *_model.errorMsg; }

void SmsLoginForm::rebuild() {
  // The field follows the model where they differ (a restored number, a new region).
  if (cleaned(_phone->text()) != *_model.phoneNum) {
    _phone->setText(shownPhone(_model));
  }
  if (cleaned(_code->text()) != *_model.verifyCode) _code->setText(*_model.verifyCode);
  _code->lineEdit()->setReadOnly(!*_model.isCodeInputEnabled);
  // Counting down, the send button takes no click and Tab skips it.
  _send->setEnabled(*_model.countDown <= 0);
  _autoLogin->setChecked(*_model.isAutoLoginNextTime);
  syncRegionList();
  if (*_model.codeFocusRequests != _codeFocusRequests) {
    _codeFocusRequests = *_model.codeFocusRequests;
    // After the next frame, once the field is enabled.
    QTimer::singleShot(0, _code->lineEdit(), [edit = QPointer<QLineEdit>(_code->lineEdit())] {
      if (edit) edit->setFocus(Qt::OtherFocusReason);
    });
  }
  update();
  for (QWidget* w : {_region, _send, _error, _agreement, _login}) w->update();
}

void SmsLoginForm::syncRegionList() {
  const bool open = *_model.isShowRegion;
  if (open && !_dropdown->isShown()) {
    // Every opening starts a fresh list: empty search, scrolled to the region.
    if (_regionList) _regionList->deleteLater();
    _regionList = new RegionSelectContainer(
        _model.region, _model.regionList, _model.regionIndexes,
        [this](const providers::NationCodeListElement& r) { _model.setRegion(r); }, _regionHost);
    _regionHost->layout()->addWidget(_regionList);
    // 28 points per entry and group tag together, at most 210.
    const qsizetype rows = _model.regionList.size() + _model.regionIndexes.size();
    _regionHost->setFixedHeight(int(qMin<qsizetype>(28 * rows, 210)) + 6);
    _regionList->show();
  }
  if (open != _dropdown->isShown()) _dropdown->setShown(open);
}

void SmsLoginForm::mousePressEvent(QMouseEvent* event) {
  // A tap anywhere else on the form closes the region list.
  _model.hideRegion();
  LoginPanel::mousePressEvent(event);
}

bool SmsLoginForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _phone->lineEdit() && event->type() == QEvent::FocusIn) {
    _model.hideRegion();
  }
  if (watched == _code->lineEdit() && event->type() == QEvent::MouseButtonPress && !*_model.isCodeInputEnabled) {
    ui::QORVLoading::showToast(l10n::L10n().get_verify_code_first());
  }
  if (watched == _agreement && event->type() == QEvent::MouseButtonRelease) {
    auto* e = static_cast<QMouseEvent*>(event);
    const l10n::L10n t;
    QFont f = pixelFont(font(), theme::loginWindowStyle().smallPx);
    const qreal start = 19 + QFontMetricsF(f).horizontalAdvance(t.marketTab_read_and_agree());
    const qreal end =
        start + QFontMetricsF(f).horizontalAdvance(QStringLiteral("《") + t.login_userLoginPolicyShort() + QStringLiteral("》"));
    if (e->position().x() >= start && e->position().x() <= end) {
      _model.openAgreement();
      return true;
    }
  }
  return LoginPanel::eventFilter(watched, event);
}

}  // namespace qorvi::module::main
