#include "app/module/utils/captcha/captcha.h"

#include "app/module/utils/base/formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::module {

namespace {

// Sizes the picture captcha is drawn at (its dialog is 307 × 283).
constexpr int kCaptchaPadding = 20;
constexpr int kCaptchaTop = 22;
constexpr int kTitleHeight = 24;
constexpr int kTitleSize = 16;
constexpr int kLinkSize = 13;
constexpr int kImageTop = 56;
constexpr int kImageHeight = 90;
constexpr qreal kImageRadius = 5;
constexpr int kImageErrorSize = 12;
constexpr int kFieldTop = 154;
constexpr int kFieldHeight = 40;
constexpr int kButtonTop = 208;
constexpr int kButtonHeight = 40;
constexpr qreal kButtonRadius = 4;
constexpr int kButtonTextSize = 16;
constexpr qreal kDisabledTextOpacity = 0.3;
// A picture is small; anything bigger is not decoded.
constexpr int kMaxImageSide = 2000;
constexpr int kImageAllocationMb = 16;

QString withoutWhiteSpace(QString text) {
  text.removeIf([](QChar c) { return c.isSpace(); });
  return text;
}

}  // namespace

// The confirm button: enabled only with four characters; Return submits,
// the arrow keys stop here, every other key passes on.
class CaptchaConfirmButton final : public QWidget {
public:
  explicit CaptchaConfirmButton(Captcha* owner) : QWidget(owner), _owner(owner) {
    setObjectName(QStringLiteral("captchaConfirm"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }

  [[nodiscard]] bool enabledNow() const { return _owner->model()->isCodeComplete(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const CaptchaColors colors = _owner->colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kButtonRadius, kButtonRadius);
    painter.fillPath(path, enabledNow() ? colors.button : colors.buttonDisabled);
    QFont font = this->font();
    font.setPixelSize(kButtonTextSize);
    painter.setFont(font);
    painter.setOpacity(enabledNow() ? 1.0 : kDisabledTextOpacity);
    painter.setPen(colors.buttonText);
    painter.drawText(rect(), Qt::AlignCenter, l10n::L10n::of(this).login_tradeLoginSubmit());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && enabledNow()) {
      _owner->submit();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (enabledNow()) _owner->submit();
        event->accept();
        return;
      case Qt::Key_Up:
      case Qt::Key_Down:
        event->accept();
        return;
      default:
        QWidget::keyPressEvent(event);
    }
  }

private:
  Captcha* _owner;
};

Captcha::Captcha(CaptchaViewModel* model, bool themeEnable, QWidget* parent)
    : QWidget(parent), _model(model), _themeEnable(themeEnable) {
  setObjectName(QStringLiteral("captcha"));
  const l10n::L10n texts = l10n::L10n::of(this);
  const CaptchaColors c = colors();

  ui::GeneralTextFormField::Options field;
  field.hint = texts.login_userLoginInputHint2();
  field.hintStyle.color = c.hint;
  field.textStyle.color = c.text;
  field.dividerColor = c.divider;
  field.autofocus = true;
  field.inputHints = Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText;
  field.inputFormatters = {
      [](const QString&, const QString& next) {
        QString text = next;
        text.remove(u'\n');
        text.remove(u'\r');
        return text;
      },
      asInputFormatter(std::make_shared<LengthFormatter>(CaptchaViewModel::kCodeLength))};
  field.onChanged = [this](const QString& text) { _model->setCodeValue(withoutWhiteSpace(text)); };
  field.onSubmitted = [this](const QString&) { submit(); };
  _field = new ui::GeneralTextFormField(std::move(field), this);
  _field->setObjectName(QStringLiteral("captchaCodeField"));

  _button = new CaptchaConfirmButton(this);
  setTabOrder(_field->lineEdit(), _button);

  _link = new QWidget(this);
  _link->setObjectName(QStringLiteral("captchaRefresh"));
  _link->setCursor(Qt::PointingHandCursor);

  _spinner = new ui::LoadingIndicator(10, this);

  _model->listen(this, [this] { modelChanged(); });
  connect(_model, &CaptchaViewModel::codeCleared, this, [this] { _field->setText(QString()); });
  modelChanged();
}

QWidget* Captcha::confirmButton() const { return _button; }

CaptchaColors Captcha::colors() const {
  return _themeEnable ? CaptchaColors::build(theme::AppTheme::of(this).color()) : CaptchaColors::loginWindow();
}

QRect Captcha::imageBoxRect() const { return {kCaptchaPadding, kImageTop, width() - 2 * kCaptchaPadding, kImageHeight}; }

void Captcha::resizeEvent(QResizeEvent*) {
  const int inner = width() - 2 * kCaptchaPadding;
  _field->setGeometry(kCaptchaPadding, kFieldTop, inner, kFieldHeight);
  _button->setGeometry(kCaptchaPadding, kButtonTop, inner, kButtonHeight);
  QFont font = this->font();
  font.setPixelSize(kLinkSize);
  const int linkWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("换一张")) + 4;
  _link->setGeometry(width() - kCaptchaPadding - linkWidth, kCaptchaTop, linkWidth, kTitleHeight);
  const QSize spin = _spinner->sizeHint();
  QRect spinRect(QPoint(0, 0), spin);
  spinRect.moveCenter(imageBoxRect().center());
  _spinner->setGeometry(spinRect);
}

void Captcha::modelChanged() {
  decodeImage();
  _spinner->setVisible(_image.isNull() && !_imageFailed);
  _button->update();
  update();
}

void Captcha::decodeImage() {
  const QByteArray& bytes = _model->imageBytes();
  if (bytes == _decodedFrom && (!_image.isNull() || _imageFailed || bytes.isEmpty())) return;
  _decodedFrom = bytes;
  _image = QImage();
  _imageFailed = false;
  if (bytes.isEmpty()) return;
  QBuffer buffer(&_decodedFrom);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kImageAllocationMb);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxImageSide || size.height() > kMaxImageSide)) {
    _imageFailed = true;
    return;
  }
  _image = reader.read();
  _imageFailed = _image.isNull();
}

void Captcha::submit() {
  QPointer<Captcha> self(this);
  async::spawn([self]() -> QCoro::Task<> {
    if (!self) co_return;
    const bool passed = co_await self->_model->checkVerifyCode();
    if (!passed || !self) co_return;
    if (const auto control = ui::DesktopDialogControl::of(self)) {
      if (control->dialog() != nullptr) control->dialog()->pop(true);
    }
  });
}

void Captcha::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (_link->geometry().contains(at) || (_imageFailed && imageBoxRect().contains(at))) {
    _model->updateCaptcha();
    return;
  }
  QWidget::mousePressEvent(event);
}

void Captcha::paintEvent(QPaintEvent*) {
  const CaptchaColors c = colors();
  const l10n::L10n texts = l10n::L10n::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), c.background);

  QFont title = font();
  title.setPixelSize(kTitleSize);
  painter.setFont(title);
  painter.setPen(c.title);
  painter.drawText(QRect(kCaptchaPadding, kCaptchaTop, width() - 2 * kCaptchaPadding, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   texts.login_userLoginInputHint2());
  QFont link = font();
  link.setPixelSize(kLinkSize);
  painter.setFont(link);
  painter.setPen(c.link);
  painter.drawText(_link->geometry(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("换一张"));

  const QRect box = imageBoxRect();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(box), kImageRadius, kImageRadius);
  painter.fillPath(clip, _imageFailed ? c.imageErrorBox : c.imageBox);
  if (!_image.isNull()) {
    painter.save();
    painter.setClipPath(clip);
    // Scaled to the box's height, never wider than the box.
    const int w = qMin(box.width(), _image.width() * box.height() / qMax(1, _image.height()));
    QRect target(0, 0, w, box.height());
    target.moveCenter(box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, _image);
    painter.restore();
  } else if (_imageFailed) {
    QFont error = font();
    error.setPixelSize(kImageErrorSize);
    painter.setFont(error);
    painter.setPen(c.imageErrorText);
    painter.drawText(box, Qt::AlignCenter, texts.account_refetch_captcha());
  }
}

CaptchaContainer::CaptchaContainer(QString captchaUrl, CaptchaConfirm confirm, bool themeEnable, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("captchaContainer"));
  _model = new CaptchaViewModel(std::move(captchaUrl), std::move(confirm), true, this);
  _captcha = new Captcha(_model, themeEnable, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_captcha);
}

}  // namespace qorvi::module
