#include "app/module/utils/tables/notice_bar/notice_bar_widget.h"

#include "app/module/utils/tables/notice_bar/notice_bar.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace qorvi::module {

namespace {

using providers::BannerTopicProvider;
using providers::MsgModel;

// A display window may last months; timers wait at most a day and look again.
constexpr qint64 kLongestWaitMs = 24LL * 60 * 60 * 1000;

std::chrono::milliseconds waitFor(qint64 ms) { return std::chrono::milliseconds(std::clamp<qint64>(ms, 0, kLongestWaitMs)); }

// An integer number of milliseconds, as a number or as its text; anything
// else (a real, other text) is none.
std::optional<qint64> displayTime(const Json& extras, const char* key) {
  const auto it = extras.find(key);
  if (it == extras.end()) return std::nullopt;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return it->get<qint64>();
  }
  if (it->is_string()) {
    bool ok = false;
    const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
    if (ok) return value;
  }
  return std::nullopt;
}

}  // namespace

NoticeBarWidget::NoticeBarWidget(providers::NotificationTopicProvider* user,
                                 providers::GroupNotificationTopicProvider* group, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _user(user), _group(group), _clock(clock) {
  setObjectName(QStringLiteral("NoticeBarWidget"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _bar = new NoticeBar(this);
  layout->addWidget(_bar);
  if (_user) state::watchNotifier(this, _user, [this](state::ChangeNotifier&) { rebuild(); });
  if (_group) state::watchNotifier(this, _group, [this](state::ChangeNotifier&) { rebuild(); });
  watchWindow();
  rebuild();
}

NoticeBarWidget::~NoticeBarWidget() = default;

NoticeBarWidget* NoticeBarWidget::install(QWidget* slot) {
  auto* strip = new NoticeBarWidget(&providers::NotificationTopicProvider::shared(),
                                    &providers::GroupNotificationTopicProvider::shared());
  auto* layout = new QHBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(strip, 1, Qt::AlignVCenter);
  // The slot lets clicks through to the title bar; the strip passes on those
  // that miss the notice itself.
  slot->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  return strip;
}

std::optional<MsgModel> NoticeBarWidget::shownNotice() const { return _bar->notice(); }

void NoticeBarWidget::rebuild() {
  _startTimer.stop();
  BannerTopicProvider* source = nullptr;
  const auto& own = _user ? _user->bannerNotification() : std::nullopt;
  if (own && own->bannerVisible) {
    source = _user;
  } else if (_group && _group->bannerNotification()) {
    source = _group;
  }
  if (source == nullptr || !startCloseTimer(*source->bannerNotification(), source)) {
    _closeTimer.stop();
    _bar->setConfig(std::nullopt);
    return;
  }
  const MsgModel notice = *source->bannerNotification();
  NoticeBar::Config config;
  config.visible = notice.type == providers::MsgType::system_notification && notice.bannerVisible;
  config.title = notice.title.value_or(QString());
  config.notice = notice;
  config.onClose = [this] { closeBanners(); };
  const QString title = notice.title.value_or(QString()).isEmpty() ? kDefaultTitle : *notice.title;
  config.onTap = [content = notice.content.value_or(QString()), id = notice.id, title] {
    async::spawn(SystemNoticeWindow::show(content, id, title));
  };
  _bar->setConfig(std::move(config));
}

bool NoticeBarWidget::startCloseTimer(const MsgModel& notice, BannerTopicProvider* source) {
  if (!resumed() || !notice.extras || !notice.extras->is_object()) return false;
  const std::optional<qint64> start = displayTime(*notice.extras, "startDisplayTime");
  const std::optional<qint64> end = displayTime(*notice.extras, "endDisplayTime");
  if (!start || !end) return false;
  const qint64 now = _clock.msSinceEpoch();
  if (now >= *end) return false;
  if (now < *start) {
    // Not yet: looked at again when its window opens.
    _startTimer = _clock.singleShot(waitFor(*start - now), [this] { rebuild(); });
    return false;
  }
  // The provider whose notice is shown closes it at its end, the user's own included.
  _closeTimer = _clock.singleShot(waitFor(*end - now), [this, provider = QPointer<BannerTopicProvider>(source),
                                                        id = notice.id, until = *end] {
    if (_clock.msSinceEpoch() < until) {
      rebuild();
      return;
    }
    const auto& banner = provider ? provider->bannerNotification() : std::nullopt;
    if (banner && banner->id == id) provider->closeBannerNotification();
  });
  return true;
}

void NoticeBarWidget::closeBanners() {
  if (_user) _user->closeBannerNotification();
  if (_group) _group->closeBannerNotification();
  _closeTimer.stop();
}

bool NoticeBarWidget::resumed() const {
  // On the desktop the window decides: shown and not minimised.
  const QWidget* top = window();
  return top->isVisible() && !(top->windowState() & Qt::WindowMinimized);
}

void NoticeBarWidget::watchWindow() {
  QWidget* top = window();
  if (top == _watchedWindow) return;
  if (_watchedWindow) _watchedWindow->removeEventFilter(this);
  _watchedWindow = top == this ? nullptr : top;
  if (_watchedWindow) _watchedWindow->installEventFilter(this);
}

bool NoticeBarWidget::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) watchWindow();
  return QWidget::event(event);
}

void NoticeBarWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The title bar is put into its window after the strip was made.
  watchWindow();
  rebuild();
}

bool NoticeBarWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        rebuild();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::module
