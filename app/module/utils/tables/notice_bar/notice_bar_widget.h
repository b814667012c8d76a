// The notice strip of the main window's title bar: picks the banner notice
// to show (the user's own while it is shown, else the language group's),
// shows it only inside its display window ("startDisplayTime" <= now <
// "endDisplayTime", milliseconds since the epoch, in its extras), and closes
// it at its end. A tap opens it in the notice window.
#pragma once

#include "app/providers/message_notification/msg_model.h"
#include "clock/clock.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::providers {
class BannerTopicProvider;
class NotificationTopicProvider;
class GroupNotificationTopicProvider;
}  // namespace qorvi::providers

namespace qorvi::module {

class NoticeBar;

class NoticeBarWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kDefaultTitle = QStringLiteral("公告");

  NoticeBarWidget(providers::NotificationTopicProvider* user, providers::GroupNotificationTopicProvider* group,
                  QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~NoticeBarWidget() override;

  // Puts a strip over the application's providers into `slot` (the title
  // bar's), which then takes the clicks on the notice.
  static NoticeBarWidget* install(QWidget* slot);

  [[nodiscard]] NoticeBar* bar() const { return _bar; }
  // The notice shown now, if any.
  [[nodiscard]] std::optional<providers::MsgModel> shownNotice() const;

  // Picks and shows the notice again (the providers notify; the window
  // shows, hides or is minimised).
  void rebuild();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Whether the notice may show now; arms the close timer (or, before the
  // window opens, a timer that looks again at its start).
  bool startCloseTimer(const providers::MsgModel& notice, providers::BannerTopicProvider* source);
  void closeBanners();
  [[nodiscard]] bool resumed() const;
  void watchWindow();

  QPointer<providers::NotificationTopicProvider> _user;
  QPointer<providers::GroupNotificationTopicProvider> _group;
  clock::Clock& _clock;
  NoticeBar* _bar;
  clock::Timer _closeTimer;
  clock::Timer _startTimer;
  QPointer<QWidget> _watchedWindow;
};

}  // namespace qorvi::module
