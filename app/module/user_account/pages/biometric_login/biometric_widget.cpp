#include "app/module/user_account/pages/biometric_login/biometric_widget.h"

#include "app/module/utils/biometric/biometric.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/text_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <utility>

namespace qorvi::module::user_account {

namespace {

constexpr int kBioSidePadding = 16;
constexpr int kBioLineTop = 20;
constexpr int kBioTagPadding = 4;
constexpr int kBioTagHeight = 16;
constexpr int kBioPictureWidth = 100;
constexpr int kBioTextGap = 12;
constexpr int kBioLinkBottom = 50;

QFont bioFont(const QWidget* w, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(w->font());
}

// The picture's shape in one colour.
QPixmap bioTinted(const QString& path, const QColor& colour, qreal ratio) {
  QPixmap picture(path);
  if (picture.isNull()) return picture;
  picture = picture.scaledToWidth(qRound(kBioPictureWidth * ratio), Qt::SmoothTransformation);
  QPainter p(&picture);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(picture.rect(), colour);
  p.end();
  picture.setDevicePixelRatio(ratio);
  return picture;
}

}  // namespace

BiometricWidget::BiometricWidget(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("biometricWidget"));
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  // The prompt opens with the page (once it is in place, so a check that
  // answers at once can close it); the kind of biometrics comes meanwhile.
  QMetaObject::invokeMethod(
      this,
      [this] {
        async::spawn(initBiometricType());
        async::spawn(handleVerify());
      },
      Qt::QueuedConnection);
}

QString BiometricWidget::showText() const {
  const bool face = _type == biometric::BiometryType::faceId;
  if (_locked) return face ? QStringLiteral("人脸识别已锁定，点击解锁") : QStringLiteral("指纹识别已锁定，点击解锁");
  const l10n::L10n texts = l10n::L10n::of(this);
  return face ? texts.accountFind_tap_face_identify() : texts.accountFind_tap_fingerprint_identify();
}

QString BiometricWidget::picturePath() const {
  return _type == biometric::BiometryType::faceId ? QStringLiteral(":/assets/images/face.png")
                                                  : QStringLiteral(":/assets/images/fingerprint.png");
}

QRect BiometricWidget::pictureRect() const {
  const int textHeight = QFontMetrics(bioFont(this, 14, 500)).height();
  const int block = kBioPictureWidth + kBioTextGap + textHeight;
  return {(width() - kBioPictureWidth) / 2, (height() - block) / 2, kBioPictureWidth, kBioPictureWidth};
}

QRect BiometricWidget::linkRect() const {
  const QFontMetrics metrics(bioFont(this, 13));
  const QString text = l10n::L10n::of(this).account_login_with_deal_password();
  const int w = metrics.horizontalAdvance(text);
  return {(width() - w) / 2, height() - kBioLinkBottom - metrics.height(), w, metrics.height()};
}

QCoro::Task<void> BiometricWidget::initBiometricType() {
  const async::Alive alive = async::guard(this);
  biometric::BiometryType type = biometric::BiometryType::none;
  try {
    QCoro::Task<biometric::BiometryType> asking = Biometric::getBiometryType();
    type = co_await std::move(asking);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("biometric login: the kind is unknown: ") + QString::fromUtf8(e.what()));
  }
  if (!alive) co_return;
  _type = type;
  _locked = Biometric::canCheckBiometrics().status == 5;
  update();
}

QCoro::Task<void> BiometricWidget::handleVerify() {
  const async::Alive alive = async::guard(this);
  const std::function<void()> changed = _options.onBiometricChanged;
  QCoro::Task<std::optional<biometric::AuthenticateResult>> checking =
      Biometric::authenticate(this, [changed](BiometricChangedActionType) {
        if (changed) changed();
      });
  const std::optional<biometric::AuthenticateResult> result = co_await std::move(checking);
  if (!alive || !result) co_return;
  if (!result->isSuccess) {
    _locked = Biometric::canCheckBiometrics().status == 5;
    update();
    co_return;
  }
  _locked = false;
  update();
  if (_options.onVerify) _options.onVerify(result->token.value_or(QString()));
}

void BiometricWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  _pressed = event->button() != Qt::LeftButton ? 0 : pictureRect().contains(at) ? 1 : linkRect().contains(at) ? 2 : 0;
  event->accept();
}

void BiometricWidget::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, 0);
  const QPoint at = event->position().toPoint();
  if (pressed == 1 && pictureRect().contains(at)) {
    async::spawn(handleVerify());
  } else if (pressed == 2 && linkRect().contains(at) && _options.onTradePassword) {
    const std::function<void()> run = _options.onTradePassword;
    run();
  }
}

void BiometricWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  setCursor(pictureRect().contains(at) || linkRect().contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BiometricWidget::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The account's line: the type tag, 4 px, the label, a space, the number.
  const QFont tagFont = bioFont(this, 10);
  const QFontMetrics tagMetrics(tagFont);
  const int tagWidth = tagMetrics.horizontalAdvance(_options.accountTypeLabel) + 2 * kBioTagPadding;
  const QFont labelFont = bioFont(this, 14);
  const QFont numberFont = bioFont(this, 14, 500);
  const int lineHeight = QFontMetrics(labelFont).height();
  const QRect tag(kBioSidePadding, kBioLineTop + (lineHeight - kBioTagHeight) / 2, tagWidth, kBioTagHeight);
  p.setPen(QPen(c.primary, 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(tag).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
  p.setFont(tagFont);
  p.drawText(tag, Qt::AlignCenter, _options.accountTypeLabel);
  int x = tag.right() + 1 + 4;
  p.setFont(labelFont);
  p.setPen(c.secondaryText);
  const QString label = _options.accountLabel + QLatin1Char(' ');
  p.drawText(QRect(x, kBioLineTop, width(), lineHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
  x += QFontMetrics(labelFont).horizontalAdvance(label);
  p.setFont(numberFont);
  p.setPen(c.primaryText);
  p.drawText(QRect(x, kBioLineTop, width(), lineHeight), Qt::AlignVCenter | Qt::AlignLeft, _options.accountNo);

  // The picture and the state under it.
  const QRect picture = pictureRect();
  const QPixmap shape = bioTinted(picturePath(), c.primary, devicePixelRatioF());
  if (!shape.isNull()) p.drawPixmap(picture.topLeft(), shape);
  p.setFont(bioFont(this, 14, 500));
  p.setPen(c.primaryText);
  const int textHeight = QFontMetrics(p.font()).height();
  p.drawText(QRect(0, picture.bottom() + 1 + kBioTextGap, width(), textHeight), Qt::AlignCenter, showText());

  p.setFont(bioFont(this, 13));
  p.setPen(c.primary);
  p.drawText(linkRect(), Qt::AlignCenter, l10n::L10n::of(this).account_login_with_deal_password());
}

}  // namespace qorvi::module::user_account
