#include "app/module/utils/sms/verification_code_input.h"

#include "app/module/utils/base/formatter.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/verfication_send.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module {

namespace {

theme::VerificationCodeInputStyle styleOf(const QWidget* widget) {
  return theme::tradeAccountStyles(theme::AppTheme::of(widget)).verificationCodeInput;
}

QFont pixelFont(const QWidget* widget, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(widget->font());
}

// The card's rows, top to bottom, for a card `width` wide.
struct CardRows {
  QRect header, title, line, code, error, button;
  int bottom = 0;
};

CardRows rowsOf(const QWidget* card, int width) {
  const theme::VerificationCodeInputStyle st = styleOf(card);
  const int inner = std::max(0, width - 2 * st.sidePadding);
  CardRows r;
  r.header = QRect(0, 0, width, st.headerHeight);
  const int titleHeight = QFontMetrics(pixelFont(card, st.titlePixelSize, st.titleWeight)).height();
  r.title = QRect(st.sidePadding, r.header.bottom() + 1 + st.titleTop, inner, titleHeight);
  const int lineHeight = QFontMetrics(pixelFont(card, st.linePixelSize)).height();
  r.line = QRect(st.sidePadding, r.title.bottom() + 1 + st.lineTop, inner, lineHeight);
  r.code = QRect(st.sidePadding, r.line.bottom() + 1 + st.codeTop, inner, st.codeRowHeight);
  r.error = QRect(st.sidePadding, r.code.bottom() + 1 + st.errorTop, inner, st.errorHeight);
  r.button = QRect(st.sidePadding, r.error.bottom() + 1 + st.buttonTop, inner, st.buttonHeight);
  r.bottom = r.button.bottom() + 1 + st.bottomPadding;
  return r;
}

}  // namespace

// Full width, 40 high: the primary colour and live once the code was edited,
// the disabled colour and inert before.
class VerificationCodeInput::ConfirmButton final : public QWidget {
public:
  explicit ConfirmButton(VerificationCodeInput* owner) : QWidget(owner), _owner(owner) {
    setObjectName(QStringLiteral("verificationCodeConfirm"));
    theme::AppTheme::repaintOnChange(this);
  }
  void refresh() {
    setCursor(_owner->confirmEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::VerificationCodeInputStyle st = styleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_owner->confirmEnabled() ? st.buttonBg : st.disabledBg);
    p.drawRoundedRect(QRectF(rect()), st.buttonRadius, st.buttonRadius);
    p.setPen(st.buttonFg);
    p.setFont(pixelFont(this, st.buttonPixelSize));
    p.drawText(rect(), Qt::AlignCenter, l10n::L10n::of(this).account_unbindDialogSubmit());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _owner->submitSmsCode();
  }

private:
  VerificationCodeInput* _owner;
};

VerificationCodeInput::VerificationCodeInput(Options options, QWidget* parent,
                                             std::shared_ptr<storage::Preferences> preferences, clock::Clock* clock)
    : QWidget(parent), _options(std::move(options)), _captchaId(_options.captchaId) {
  setObjectName(QStringLiteral("verificationCodeInput"));
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  const theme::VerificationCodeInputStyle st = styleOf(this);
  const l10n::L10n texts = l10n::L10n::of(this);

  VerficationSend::Options send;
  send.region = _options.region;
  send.phone = _options.phone;
  send.eventId = _options.eventId;
  send.accountNo = _options.accountNo;
  send.signInCacheId = _options.signInCacheId;
  QPointer<VerificationCodeInput> self(this);
  send.onSend = [self](qint64 id) {
    if (self) self->onResent(id);
  };
  _resend = new VerficationSend(std::move(send), nullptr, std::move(preferences), clock);

  ui::GeneralTextFormField::Options field;
  field.hint = texts.login_tips_input_smscode();
  field.hintStyle = theme::TextStyle{.pixelSize = st.codePixelSize, .color = st.hintFg};
  field.textStyle = theme::TextStyle{.pixelSize = st.codePixelSize};
  field.trailing = _resend;
  field.autofocus = true;
  field.inputHints = Qt::ImhDigitsOnly;
  field.formatters = {std::make_shared<VerifyCodeFormatter>()};
  field.dividerColor = st.divider;
  field.onChanged = [this](const QString& text) {
    const bool first = !_code;
    _code = text;
    if (first) _confirm->refresh();
  };
  field.onSubmitted = [this](const QString& text) {
    const bool first = !_code;
    _code = text;
    if (first) _confirm->refresh();
    submitSmsCode();
  };
  _field = new ui::GeneralTextFormField(std::move(field), this);
  _field->setObjectName(QStringLiteral("verificationCodeField"));

  _confirm = new ConfirmButton(this);
  _confirm->refresh();
  _close = new ui::MacosCloseButton([this] { closeCard(); }, this);
  _close->setObjectName(QStringLiteral("verificationCodeClose"));
  place();
}

VerificationCodeInput::~VerificationCodeInput() { *_alive = false; }

QLineEdit* VerificationCodeInput::codeEdit() const { return _field->lineEdit(); }
QWidget* VerificationCodeInput::confirmButton() const { return _confirm; }

void VerificationCodeInput::submitSmsCode() {
  if (!_code || _submitting || !_options.onSubmit) return;
  _submitting = true;
  async::spawn([](QPointer<VerificationCodeInput> self, std::shared_ptr<bool> alive, OnSubmit submit, QString code,
                  qint64 id) -> QCoro::Task<void> {
    std::optional<QString> error = co_await submit(std::move(code), id);
    // The submit may have closed the card's dialog (and with it the card).
    if (!*alive || !self) co_return;
    self->_submitting = false;
    self->_errorText = std::move(error);
    self->update();
  }(this, _alive, _options.onSubmit, *_code, _captchaId));
}

void VerificationCodeInput::onResent(qint64 captchaId) {
  _captchaId = captchaId;
  _errorText.reset();
  update();
}

void VerificationCodeInput::closeCard() {
  // In a dialog: that dialog; on a page: the top page of the nearest navigator.
  if (const ui::DialogContext dialog = ui::DialogContext::of(this); dialog.isActive()) {
    dialog.pop();
    return;
  }
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
}

QStringList VerificationCodeInput::paintedTexts() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return {texts.hotKeyAlert_tips(), _options.title,
          texts.login_userLoginSmsTo() + QLatin1Char(' ') + maskPhoneNo(_options.phone), _errorText.value_or(QString())};
}

int VerificationCodeInput::naturalHeight() const { return rowsOf(this, 344).bottom; }

QSize VerificationCodeInput::sizeHint() const {
  const int roomWidth = parentWidget() ? parentWidget()->width() : 375;
  const int w = _options.width ? qRound(*_options.width) : roomWidth;
  const int h = _options.height ? qRound(*_options.height) : naturalHeight();
  return {w, h};
}

void VerificationCodeInput::resizeEvent(QResizeEvent*) { place(); }

void VerificationCodeInput::place() {
  const theme::VerificationCodeInputStyle st = styleOf(this);
  const CardRows rows = rowsOf(this, width());
  _field->setGeometry(rows.code);
  _confirm->setGeometry(rows.button);
  const QSize closeSize = _close->sizeHint();
  _close->setGeometry(QRect(QPoint(st.closeInset, (st.headerHeight - closeSize.height()) / 2), closeSize));
}

void VerificationCodeInput::paintEvent(QPaintEvent*) {
  const theme::VerificationCodeInputStyle st = styleOf(this);
  const CardRows rows = rowsOf(this, width());
  const QStringList texts = paintedTexts();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  const QRectF box(rect());
  card.addRoundedRect(box, st.radius, st.radius);
  if (!roundsAllCorners()) {
    // Square the bottom corners: a sheet standing on the window's foot.
    card.addRect(box.adjusted(0, box.height() / 2, 0, 0));
    card.setFillRule(Qt::WindingFill);
  }
  p.fillPath(card.simplified(), st.background);

  p.setPen(st.headerFg);
  p.setFont(pixelFont(this, st.headerPixelSize));
  p.drawText(rows.header, Qt::AlignCenter, texts[0]);
  p.setPen(st.titleFg);
  p.setFont(pixelFont(this, st.titlePixelSize, st.titleWeight));
  p.drawText(rows.title, Qt::AlignLeft | Qt::AlignVCenter, texts[1]);
  p.setPen(st.lineFg);
  p.setFont(pixelFont(this, st.linePixelSize));
  p.drawText(rows.line, Qt::AlignLeft | Qt::AlignVCenter, texts[2]);
  if (!texts[3].isEmpty()) {
    p.setPen(st.errorFg);
    p.setFont(pixelFont(this, st.errorPixelSize));
    p.drawText(rows.error, Qt::AlignLeft | Qt::AlignVCenter, texts[3]);
  }
}

}  // namespace qorvi::module
