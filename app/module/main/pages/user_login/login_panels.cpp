#include "app/module/main/pages/user_login/login_panels.h"

#include "app/module/main/pages/user_login/qr_code_info.h"
#include "app/module/utils/no_net_tip/no_net_tip_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app_theme/login_window_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

QLabel* label(const QString& text, int px, bool bold, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(px);
  f.setBold(bold);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setAlignment(Qt::AlignHCenter);
  l->setWordWrap(true);
  return l;
}

QVBoxLayout* column(QWidget* panel) {
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(24, 0, 24, 0);
  v->setSpacing(0);
  return v;
}

// A green disc with a white tick.
class TickMark final : public QWidget {
public:
  explicit TickMark(QWidget* parent) : QWidget(parent) { setFixedSize(48, 48); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::loginWindowStyle().success);
    p.drawEllipse(rect());
    QPainterPath tick;
    tick.moveTo(13, 25);
    tick.lineTo(21, 33);
    tick.lineTo(36, 17);
    p.setPen(QPen(theme::loginWindowStyle().onAccent, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
};

// The error picture: a red disc with an exclamation mark.
class ErrorMark final : public QWidget {
public:
  explicit ErrorMark(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::loginWindowStyle().error);
    p.drawEllipse(rect());
    p.setPen(QPen(theme::loginWindowStyle().onAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 14), QPointF(28, 33));
    p.drawPoint(QPointF(28, 42));
  }
};

}  // namespace

// ---- AutoLoginOption

AutoLoginOption::AutoLoginOption(bool checked, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), _checked(checked), _onToggle(std::move(onToggle)) {
  setObjectName(QStringLiteral("autoLoginOption"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AutoLoginOption::setChecked(bool checked) {
  if (checked == _checked) return;
  _checked = checked;
  update();
}

QSize AutoLoginOption::sizeHint() const {
  QFont f = font();
  f.setPixelSize(theme::loginWindowStyle().smallPx);
  return {14 + 6 + QFontMetrics(f).horizontalAdvance(l10n::L10n().login_auto_next_time()) + 2, 20};
}

void AutoLoginOption::paintEvent(QPaintEvent*) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, (height() - 13) / 2.0, 13, 13);
  if (_checked) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.primary);
    p.drawRoundedRect(box, 2, 2);
    p.setPen(QPen(st.onAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({box.topLeft() + QPointF(3, 6.5), box.topLeft() + QPointF(5.5, 9),
                              box.topLeft() + QPointF(10, 4)}));
  } else {
    p.setPen(QPen(st.grey, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 2, 2);
  }
  if (hasFocus()) {
    p.setPen(QPen(st.primary, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  QFont f = p.font();
  f.setPixelSize(st.smallPx);
  p.setFont(f);
  p.setPen(st.secondaryText);
  p.drawText(QRectF(20, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft,
             l10n::L10n().login_auto_next_time());
}

void AutoLoginOption::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onToggle) _onToggle();
}

void AutoLoginOption::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat() && _onToggle) _onToggle();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return;  // consumed
    default:
      QWidget::keyPressEvent(event);
  }
}

// ---- OutlinedButton

OutlinedButton::OutlinedButton(QString text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("outlinedButton"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(theme::loginWindowStyle().cancelButton);
}

QSize OutlinedButton::sizeHint() const { return theme::loginWindowStyle().cancelButton; }

void OutlinedButton::click() {
  if (_onTap) _onTap();
}

void OutlinedButton::paintEvent(QPaintEvent*) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(st.primary, hasFocus() ? 2 : 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  QFont f = p.font();
  f.setPixelSize(st.tipPx);
  p.setFont(f);
  p.setPen(st.primary);
  p.drawText(rect(), Qt::AlignCenter, _text);
}

void OutlinedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void OutlinedButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- panels

LoginPanel::LoginPanel(LoginViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, theme::loginWindowStyle().background);
  setPalette(pal);
}

QrLoginPanel::QrLoginPanel(LoginViewModel& model, QWidget* parent) : LoginPanel(model, parent) {
  setObjectName(QStringLiteral("qrLoginPanel"));
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const l10n::L10n l;
  QVBoxLayout* v = column(this);
  v->addSpacing(28);
  v->addWidget(new NoNetTipContainer(true, this), 0, Qt::AlignHCenter);
  v->addStretch(1);
  _info = new QrCodeInfo(*model.qrCodeStatus, *model.qrCodeUrl, [&model] { model.refreshQrCode(); }, this);
  v->addWidget(_info, 0, Qt::AlignHCenter);
  v->addSpacing(20);
  v->addWidget(label(l.login_tips_qrcode(), st.tipPx, true, st.primaryText, this));
  v->addSpacing(16);
  _autoLogin = new AutoLoginOption(*model.isAutoLoginNextTime, [&model] { model.toggleAutoLogin(); }, this);
  v->addWidget(_autoLogin, 0, Qt::AlignHCenter);
  v->addStretch(1);
}

void QrLoginPanel::rebuild() {
  _info->setState(*_model.qrCodeStatus, *_model.qrCodeUrl);
  _autoLogin->setChecked(*_model.isAutoLoginNextTime);
}

QrScannedPanel::QrScannedPanel(LoginViewModel& model, QWidget* parent) : LoginPanel(model, parent) {
  setObjectName(QStringLiteral("qrScannedPanel"));
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const l10n::L10n l;
  QVBoxLayout* v = column(this);
  v->addSpacing(44);
  v->addWidget(label(l.login_qrcode(), st.titlePx, true, st.primaryText, this));
  v->addStretch(1);
  v->addWidget(new TickMark(this), 0, Qt::AlignHCenter);
  v->addSpacing(16);
  v->addWidget(label(l.login_tips_qrcode_scan(), st.tipPx, false, st.primaryText, this));
  v->addSpacing(8);
  v->addWidget(label(l.login_tips_qrcode_verify(), st.tipPx, true, st.primaryText, this));
  v->addSpacing(16);
  _autoLogin = new AutoLoginOption(*model.isAutoLoginNextTime, [&model] { model.toggleAutoLogin(); }, this);
  v->addWidget(_autoLogin, 0, Qt::AlignHCenter);
  v->addSpacing(24);
  v->addWidget(new OutlinedButton(l.login_cancel(), [&model] { model.cancelLogin(); }, this), 0, Qt::AlignHCenter);
  v->addStretch(1);
}

void QrScannedPanel::rebuild() { _autoLogin->setChecked(*_model.isAutoLoginNextTime); }

SigningInPanel::SigningInPanel(LoginViewModel& model, bool byQr, QWidget* parent) : LoginPanel(model, parent) {
  setObjectName(byQr ? QStringLiteral("qrSigningInPanel") : QStringLiteral("signingInPanel"));
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const l10n::L10n l;
  QVBoxLayout* v = column(this);
  v->addSpacing(44);
  if (byQr) {
    v->addWidget(label(l.login_qrcode(), st.titlePx, true, st.primaryText, this));
    v->addStretch(1);
    auto* spinner = new ui::LoadingIndicator(14, ui::ThemedColor::fixed(st.primary), this);
    spinner->setFixedSize(56, 56);
    v->addWidget(spinner, 0, Qt::AlignHCenter);
    v->addSpacing(16);
    v->addWidget(label(l.login_ing_1(), st.tipPx, false, st.secondaryText, this));
  } else {
    v->addStretch(1);
    v->addWidget(label(l.login_tips_welcome(), st.welcomePx, true, st.primaryText, this));
    v->addSpacing(16);
    _number = label(model.maskedPhoneNum(), st.welcomePx, false, st.primaryText, this);
    _number->setObjectName(QStringLiteral("maskedNumber"));
    v->addWidget(_number);
    v->addSpacing(16);
    v->addWidget(label(l.login_ing_2(), st.tipPx, false, st.secondaryText, this));
  }
  v->addSpacing(28);
  v->addWidget(new OutlinedButton(l.login_cancel(), [&model] { model.cancelLogin(); }, this), 0, Qt::AlignHCenter);
  v->addStretch(1);
}

void SigningInPanel::rebuild() {
  if (_number) _number->setText(_model.maskedPhoneNum());
}

QString SigningInPanel::shownNumber() const { return _number ? _number->text() : QString(); }

WhiteListFailedPanel::WhiteListFailedPanel(LoginViewModel& model, const QString& message, QWidget* parent)
    : LoginPanel(model, parent) {
  setObjectName(QStringLiteral("whiteListFailedPanel"));
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const l10n::L10n l;
  QVBoxLayout* v = column(this);
  v->addSpacing(44);
  v->addWidget(label(l.login_qrcode(), st.titlePx, true, st.primaryText, this));
  v->addStretch(1);
  v->addWidget(new ErrorMark(this), 0, Qt::AlignHCenter);
  v->addSpacing(16);
  v->addWidget(label(message, st.tipPx, false, st.primaryText, this));
  v->addSpacing(28);
  v->addWidget(new OutlinedButton(l.back(), [&model] { model.cancelLogin(); }, this), 0, Qt::AlignHCenter);
  v->addStretch(1);
}

}  // namespace qorvi::module::main
