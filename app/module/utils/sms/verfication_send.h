// The resend control of the SMS-code pages: "N秒后重发" while the 60-second
// wait since the last code sent (by any page) runs, then the "重新发送"
// button, which runs the captcha and SMS step again. accountBind and
// bindFinger ask for the code through the account variant, every other
// event through the user variant.
#pragma once

#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"
#include "clock/timer.h"
#include "streams/subscription.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Preferences;
}
namespace qorvi::clock {
class Clock;
}

namespace qorvi::module {

class VerficationSend final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<providers::NationCodeListElement> region;
    QString phone;
    providers::EventID eventId = providers::EventID::signIn;
    // Account events only.
    std::optional<QString> accountNo;
    std::optional<QString> signInCacheId;
    std::function<void(qint64 smsCaptchaId)> onSend;
  };

  // Without preferences the application's store; without a clock the default.
  explicit VerficationSend(Options options, QWidget* parent = nullptr,
                           std::shared_ptr<storage::Preferences> preferences = {}, clock::Clock* clock = nullptr);
  ~VerficationSend() override;

  // Seconds of the wait left; 0 while the button shows.
  [[nodiscard]] int secondsLeft() const { return _secondsLeft; }
  [[nodiscard]] bool showsButton() const { return _secondsLeft == 0; }
  // What is painted: "40秒后重发" or "重新发送".
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] bool usesAccountCaptcha() const;
  // The button's action (a click or Return); nothing during the wait or while
  // a captcha is open.
  void press();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void refresh();

  Options _options;
  std::shared_ptr<storage::Preferences> _preferences;
  clock::Clock* _clock;
  clock::Timer _ticker;
  streams::Subscription _watch;
  int _secondsLeft = 0;
  bool _busy = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module
