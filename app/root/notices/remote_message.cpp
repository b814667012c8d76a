#include "app/root/notices/remote_message.h"

#include "app/config/statistic/main_event.h"
#include "app/core/message_manager/topic_selector.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/message_toast_utils.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "state/provider_scope.h"
#include "statistic/click_event_message.h"

#include <QEvent>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace qorvi::ui {

namespace {

using app_lifecycle::AppLifecycleState;
using providers::GlobalNotificationTopicProvider;
using providers::GroupNotificationTopicProvider;
using providers::MessageCenterViewModel;
using providers::MsgModel;
using providers::MsgType;
using providers::NotificationTopicProvider;
using providers::RevokeMessage;
using providers::RevokeNotificationTopicProvider;

RemoteMessage::Hooks& hookStore() {
  static RemoteMessage::Hooks hooks;
  return hooks;
}

const QString kRevokeDescription = QStringLiteral("系统消息被撤回");

QString currentOpenSession() { return providers::UserManager::shared().openSession().value_or(QString()); }

// Shown and not minimised, whether active or not: a focused sub-window is
// another process and leaves this one inactive, still resumed.
AppLifecycleState lifecycleOf(const QWidget* window) {
  if (window == nullptr) return AppLifecycleState::resumed;
  const bool shown = window->isVisible() && !(window->windowState() & Qt::WindowMinimized);
  return shown ? AppLifecycleState::resumed : AppLifecycleState::hidden;
}

bool extrasSay(const std::optional<Json>& extras, const QString& text) {
  if (!extras || !extras->is_object()) return false;
  const std::string wanted = text.toStdString();
  for (const auto& [key, value] : extras->items()) {
    if (value.is_string() && value.get<std::string>() == wanted) return true;
  }
  return false;
}

void spawnSummary() {
  async::spawn([]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<bool>> asking = MessageCenterViewModel::shared().getUnreadMessageSummary();
    (void)co_await std::move(asking);
  });
}

// Only where the application root offers the configuration manager.
void spawnAppConfig(const QWidget* context) {
  if (auto* config = state::maybeRead<providers::DynamicConfigManager>(context)) async::spawn(config->fetchAppConfig());
}

template <class P, class D>
core::TopicSelectorCore* selector(QWidget* parent, QString topic, bool subscribe,
                                  typename core::TopicSelector<P, D>::Selector select = {}) {
  typename core::TopicSelector<P, D>::Config config;
  // They hold the subscriptions only: nothing to show.
  config.builder = [](QWidget*, const D&) -> QWidget* { return nullptr; };
  config.selector = std::move(select);
  if (!config.selector) config.shouldRebuild = [](const D&, const D&) { return false; };
  config.topic = std::move(topic);
  config.subscribe = subscribe;
  auto* widget = new core::TopicSelector<P, D>(std::move(config), parent);
  widget->setGeometry(0, 0, 0, 0);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->show();
  return widget;
}

}  // namespace

void RemoteMessage::setHooks(Hooks hooks) { hookStore() = std::move(hooks); }

const RemoteMessage::Hooks& RemoteMessage::hooks() { return hookStore(); }

RemoteMessage::RemoteMessage(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
  setObjectName(QStringLiteral("RemoteMessage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);

  // On the next turn: the shell offers its providers on this widget after
  // making it, and the configuration manager is read from them.
  QMetaObject::invokeMethod(
      this,
      [this] {
        spawnSummary();
        spawnAppConfig(this);
        async::spawn(providers::DocumentConfigManager::shared().initAllDocConfig());
      },
      Qt::QueuedConnection);
  _openSession = currentOpenSession();
  // On the desktop the window's show, hide and minimise decide; of the
  // application's states only the end of the loop counts.
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](AppLifecycleState state) {
    if (state == AppLifecycleState::detached) onLifecycleChanged(state);
  });
  watchWindow();
  MessageCenterViewModel::shared().setLifecycleState(_lifecycle);
  buildSelectors();

  // The child may cover this widget whole, so it may never be painted: an
  // empty child of its own marks the first frame.
  auto* anchor = new QWidget(this);
  anchor->setGeometry(0, 0, 0, 0);
  anchor->show();
  QPointer<RemoteMessage> self(this);
  frame::afterFirstFrame(anchor, [self] {
    if (self) self->onFirstFrame();
  });
}

RemoteMessage::~RemoteMessage() {
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  // The window going away hid it last; the message centre has no window state
  // to follow any more.
  MessageCenterViewModel::shared().setLifecycleState(std::nullopt);
  if (_user) _user->removeMessageListener(_userListener);
  if (_group) _group->removeMessageListener(_groupListener);
  if (_global) _global->removeMessageListener(_globalListener);
  if (_revoke) _revoke->removeMessageListener(_revokeListener);
}

bool RemoteMessage::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) watchWindow();
  return QWidget::event(event);
}

bool RemoteMessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        followWindow();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RemoteMessage::watchWindow() {
  QWidget* top = window();
  if (top == _watchedWindow) return;
  if (_watchedWindow) _watchedWindow->removeEventFilter(this);
  _watchedWindow = top;
  // This widget itself is no window to follow until it has a parent.
  if (_watchedWindow == this) _watchedWindow = nullptr;
  if (_watchedWindow) _watchedWindow->installEventFilter(this);
}

void RemoteMessage::followWindow() { onLifecycleChanged(lifecycleOf(_watchedWindow)); }

void RemoteMessage::buildSelectors() {
  _globalSelector = selector<GlobalNotificationTopicProvider, MsgModel>(this, QString(), true);
  // The group selector follows the banner notice (the notice bar reads it).
  _groupSelector = selector<GroupNotificationTopicProvider, std::optional<MsgModel>>(
      this, GroupNotificationTopicProvider::localeSuffix(), true,
      [](QWidget*, GroupNotificationTopicProvider& p) { return p.bannerNotification(); });
  buildSessionSelectors();
  // A language change moves the group subscription.
  l10n::L10nProvider::shared().listen(this, [this] {
    if (_groupSelector) _groupSelector->setTopic(GroupNotificationTopicProvider::localeSuffix());
  });
}

void RemoteMessage::buildSessionSelectors() {
  delete _userSelector;
  delete _revokeSelector;
  const bool signedIn = !_openSession.isEmpty();
  _userSelector = selector<NotificationTopicProvider, MsgModel>(this, _openSession, signedIn);
  _revokeSelector = selector<RevokeNotificationTopicProvider, RevokeMessage>(this, QString(), signedIn);
}

QStringList RemoteMessage::subscribedTopics() const {
  QStringList out;
  for (const auto& s : {_globalSelector, _userSelector, _groupSelector, _revokeSelector}) {
    if (s && s->provider() && s->provider()->contains(s)) out << s->fullTopic();
  }
  return out;
}

void RemoteMessage::onFirstFrame() {
  async::spawn(MessageCenterViewModel::shared().updateUserInfo());
  providers::UserManager::shared().listen(this, [this] { handleUserUpdate(); });
  _user = state::maybeRead<NotificationTopicProvider>(this);
  _group = state::maybeRead<GroupNotificationTopicProvider>(this);
  _global = state::maybeRead<GlobalNotificationTopicProvider>(this);
  _revoke = state::maybeRead<RevokeNotificationTopicProvider>(this);
  const auto onMessage = [this](const MsgModel& m, const QString&) { handleReceiveMsg(m); };
  if (_user) _userListener = _user->addMessageListener(onMessage);
  if (_group) _groupListener = _group->addMessageListener(onMessage);
  if (_global) _globalListener = _global->addMessageListener(onMessage);
  if (_revoke) {
    _revokeListener = _revoke->addMessageListener([this](const RevokeMessage& m, const QString&) { handleRevokeMsg(m); });
  }
  QPointer<RemoteMessage> self(this);
  async::spawn([self]() -> QCoro::Task<void> {
    async::SharedFuture<void> ready = MessageCenterViewModel::shared().initCompleted();
    co_await ready;
    if (self && self->_group) {
      QCoro::Task<void> fetching = self->_group->fetchValidNotice();
      co_await std::move(fetching);
    }
  });
}

void RemoteMessage::handleReceiveMsg(const MsgModel& message) {
  if (_lifecycle != AppLifecycleState::resumed) {
    // The banner is not shown later, but the account list must not stay stale.
    if (message.type == MsgType::account_notification && !extrasSay(message.extras, kUnbindSuccess)) {
      _accountsStale = true;
    }
    return;
  }
  switch (message.type) {
    case MsgType::account_notification: {
      (void)MessageToastUtils::showMessageNotification(
          this,
          [] {
            if (const auto& show = hooks().showMessageCenter) show();
            (void)config::statistic::MainEvent::clickSideBarTab(QStringLiteral("message_center")).report();
          },
          message.content.value_or(QString()), message.title.value_or(kDefaultTitle));
      spawnSummary();
      if (!extrasSay(message.extras, kUnbindSuccess)) async::spawn(providers::AccountManager::shared().fetchAccounts());
      break;
    }
    case MsgType::config_notification:
      spawnAppConfig(this);
      break;
    case MsgType::system_notification:
    case MsgType::popularized_notification:
      spawnSummary();
      break;
    default:
      break;
  }
}

void RemoteMessage::handleRevokeMsg(const RevokeMessage& message) {
  if (message.ids.isEmpty()) return;
  if (_lifecycle == AppLifecycleState::resumed) {
    async::spawn(processRevoke(message.ids));
  } else {
    app_core::QORVLog::debug(QStringLiteral("remote message: revocation kept for the resume: ") + message.toString());
    for (const QString& id : message.ids) {
      if (!_pendingRevokeIds.contains(id)) _pendingRevokeIds.append(id);
    }
  }
}

QCoro::Task<void> RemoteMessage::processRevoke(QStringList ids) {
  QStringList fresh;
  for (const QString& id : ids) {
    if (_handledRevokeSet.contains(id)) continue;
    _handledRevokeSet.insert(id);
    _handledRevokeIds.append(id);
    fresh.append(id);
  }
  if (fresh.isEmpty()) {
    app_core::QORVLog::debug(QStringLiteral("remote message: revocations already handled: ") + ids.join(u','));
    co_return;
  }
  const async::Alive alive = async::guard(this);
  MessageCenterViewModel& center = MessageCenterViewModel::shared();
  if (providers::currentMessageCategoryNotifier().value() == providers::MsgCategory::systemMsg) {
    QCoro::Task<bool> refreshing = center.refreshSystemMessageList();
    (void)co_await std::move(refreshing);
    if (!alive) co_return;
  }
  spawnSummary();
  if (_group) async::spawn(_group->fetchValidNotice());

  const QString listed = QLatin1Char('[') + fresh.join(QStringLiteral(", ")) + QLatin1Char(']');
  const Json extra{{"revokedIds", listed.toStdString()}};
  try {
    const bool groupClosed = _group && _group->closeBannerNotificationIfRevoked(fresh);
    const bool userClosed = _user && _user->closeBannerNotificationIfRevoked(fresh);
    if (groupClosed || userClosed) {
      (void)qorvi::statistic::EventMessage(QStringLiteral("message_revoke_in_banner"), kRevokeDescription, extra).report();
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("remote message: closing revoked banners failed"), QString::fromUtf8(e.what()));
  }
  if (const auto& close = hooks().closeRevokedNotice) {
    try {
      QCoro::Task<bool> closing = close(fresh);
      if (co_await std::move(closing)) {
        (void)qorvi::statistic::EventMessage(QStringLiteral("message_detail_revoke"), kRevokeDescription, extra).report();
      }
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("remote message: closing the revoked notice failed"),
                               QString::fromUtf8(e.what()));
    }
  }
}

void RemoteMessage::handleUserUpdate() {
  async::spawn(MessageCenterViewModel::shared().updateUserInfo());
  const QString next = currentOpenSession();
  if (next == _openSession) return;
  // Revoked ids are remembered per user.
  _handledRevokeIds.clear();
  _handledRevokeSet.clear();
  _openSession = next;
  buildSessionSelectors();
}

void RemoteMessage::onLifecycleChanged(AppLifecycleState state) {
  const bool resumedNow = state == AppLifecycleState::resumed && _lifecycle != AppLifecycleState::resumed;
  MessageCenterViewModel::shared().setLifecycleState(state);
  _lifecycle = state;
  if (resumedNow) fetchOnResume();
}

void RemoteMessage::fetchOnResume() {
  spawnSummary();
  spawnAppConfig(this);
  if (_group) async::spawn(_group->fetchValidNotice());
  if (std::exchange(_accountsStale, false)) async::spawn(providers::AccountManager::shared().fetchAccounts());
  if (!_pendingRevokeIds.isEmpty()) async::spawn(processRevoke(std::exchange(_pendingRevokeIds, {})));
}

}  // namespace qorvi::ui
