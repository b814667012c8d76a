#include "app/module/utils/sms/verfication_send.h"

#include "app/core/storage/app_storage.h"
#include "app/module/utils/sms/sms_send_stamp.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "storage/preferences.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module {

namespace {

constexpr int kResendTextSize = 13;

}  // namespace

VerficationSend::VerficationSend(Options options, QWidget* parent, std::shared_ptr<storage::Preferences> preferences,
                                 clock::Clock* clock)
    : QWidget(parent), _options(std::move(options)), _preferences(std::move(preferences)),
      _clock(clock != nullptr ? clock : &clock::defaultClock()) {
  setObjectName(QStringLiteral("verficationSend"));
  setFocusPolicy(Qt::StrongFocus);
  if (!_preferences) {
    if (auto opened = core::AppStorage::instance().preferences(); opened && *opened) _preferences = *opened;
  }
  if (_preferences) {
    // A code sent from any page (or window) restarts the wait here.
    _watch = _preferences->watch(QString::fromLatin1(providers::kLeastSmsCodeSendKey)).listen([this](const Json&) {
      refresh();
    });
  }
  refresh();
}

VerficationSend::~VerficationSend() { *_alive = false; }

bool VerficationSend::usesAccountCaptcha() const {
  return _options.eventId == providers::EventID::accountBind || _options.eventId == providers::EventID::bindFinger;
}

QString VerficationSend::shownText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  if (_secondsLeft > 0) return QString::number(_secondsLeft) + texts.login_userLoginSmsReSendAfter();
  return texts.login_userLoginSmsReSend();
}

void VerficationSend::refresh() {
  const int left = _preferences ? SmsSendStamp::secondsLeft(*_preferences, *_clock) : 0;
  const bool changed = left != _secondsLeft;
  _secondsLeft = left;
  if (_secondsLeft > 0 && !_ticker.active()) {
    _ticker = _clock->repeating(std::chrono::seconds(1), [this] { refresh(); }, clock::TimerType::precise);
  } else if (_secondsLeft == 0) {
    _ticker.stop();
  }
  setCursor(showsButton() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (changed) updateGeometry();
  update();
}

void VerficationSend::press() {
  if (!_preferences || _secondsLeft > 0 || _busy) return;
  _busy = true;
  QPointer<VerficationSend> self(this);
  async::spawn([self, alive = _alive, options = _options, account = usesAccountCaptcha()]() -> QCoro::Task<> {
    std::optional<qint64> id;
    if (account) {
      const auto result = co_await showAccountCaptchaDialog(options.accountNo.value_or(QString()), self,
                                                            options.eventId, options.signInCacheId.value_or(QString()));
      if (result) id = result->smsCaptchaId;
    } else {
      UserCaptchaOptions user;
      user.eventId = options.eventId;
      user.region = options.region;
      const auto result = co_await showUserCaptchaDialog(self, options.phone, user);
      if (result) id = result->smsCaptchaId;
    }
    if (!*alive || !self) co_return;
    self->_busy = false;
    if (!id) co_return;
    if (options.onSend) options.onSend(*id);
    SmsSendStamp::record(*self->_preferences, *self->_clock);
    self->refresh();
  });
}

QSize VerficationSend::sizeHint() const {
  QFont f = font();
  f.setPixelSize(kResendTextSize);
  const QFontMetrics metrics(f);
  return {metrics.horizontalAdvance(shownText()) + 4, metrics.height() + 4};
}

void VerficationSend::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter painter(this);
  QFont f = font();
  f.setPixelSize(kResendTextSize);
  painter.setFont(f);
  painter.setPen(showsButton() ? palette.primary : palette.tertiaryText);
  painter.drawText(rect(), Qt::AlignCenter, shownText());
}

void VerficationSend::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void VerficationSend::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) press();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qorvi::module
