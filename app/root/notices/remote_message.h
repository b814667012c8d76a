// Keeps the signed-in user's push topics subscribed around the main window's
// content and acts on what arrives: an account notice shows the message
// banner, refreshes the unread counts and refetches the trading accounts; a
// configuration notice refetches the remote configuration; system and
// promotion notices refresh the unread counts. Revoked messages close their
// banners and notice window once per user. Shows nothing of its own.
//
// It lives in the application shell, not among the widgets, because it calls
// the session state and the remote configuration.
//
// Messages are acted on only while the main window is resumed: shown and not
// minimised, active or not (a focused sub-window is another process). On
// resuming, the counts, the configuration and the valid announcement are
// fetched afresh; revocations that arrived meanwhile are processed then, and
// the accounts are refetched when an account notice was passed over, so a
// withdrawn banner does not outlive the pause.
#pragma once

#include "app/providers/message_notification/msg_model.h"
#include "app_lifecycle/app_lifecycle.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::core {
class TopicSelectorCore;
}

namespace qorvi::providers {
class NotificationTopicProvider;
class GroupNotificationTopicProvider;
class GlobalNotificationTopicProvider;
class RevokeNotificationTopicProvider;
}  // namespace qorvi::providers

namespace qorvi::ui {

class RemoteMessage final : public QWidget {
  Q_OBJECT

public:
  // What other features provide; an unset hook is skipped.
  struct Hooks {
    // Closes an open system-notice window whose notice id is among the ids;
    // answers whether it did.
    std::function<QCoro::Task<bool>(QStringList ids)> closeRevokedNotice;
    // Opens the message-centre window.
    std::function<void()> showMessageCenter;
  };
  static void setHooks(Hooks hooks);
  [[nodiscard]] static const Hooks& hooks();

  inline static const QString kDefaultTitle = QStringLiteral("宏证国际");
  inline static const QString kUnbindSuccess = QStringLiteral("ACCOUNT.UNBIND.SUCCESS");

  explicit RemoteMessage(QWidget* child, QWidget* parent = nullptr);
  ~RemoteMessage() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const QString& openSession() const { return _openSession; }
  [[nodiscard]] const QStringList& handledRevokeIds() const { return _handledRevokeIds; }
  [[nodiscard]] app_lifecycle::AppLifecycleState lifecycle() const { return _lifecycle; }
  // Revoked ids received while not resumed, waiting for the resume.
  [[nodiscard]] const QStringList& pendingRevokeIds() const { return _pendingRevokeIds; }
  // The full topics subscribed through this component now.
  [[nodiscard]] QStringList subscribedTopics() const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void watchWindow();
  // Resumed while the window is shown and not minimised.
  void followWindow();
  void onFirstFrame();
  void buildSelectors();
  void buildSessionSelectors();
  void handleReceiveMsg(const providers::MsgModel& message);
  void handleRevokeMsg(const providers::RevokeMessage& message);
  QCoro::Task<void> processRevoke(QStringList ids);
  void handleUserUpdate();
  void onLifecycleChanged(app_lifecycle::AppLifecycleState state);
  void fetchOnResume();

  QPointer<QWidget> _child;
  QString _openSession;
  QStringList _handledRevokeIds;  // in the order handled
  QSet<QString> _handledRevokeSet;
  app_lifecycle::AppLifecycleState _lifecycle = app_lifecycle::AppLifecycleState::resumed;
  int _lifecycleObserver = 0;
  QPointer<QWidget> _watchedWindow;
  QStringList _pendingRevokeIds;
  bool _accountsStale = false;

  QPointer<core::TopicSelectorCore> _globalSelector;
  QPointer<core::TopicSelectorCore> _userSelector;
  QPointer<core::TopicSelectorCore> _groupSelector;
  QPointer<core::TopicSelectorCore> _revokeSelector;

  QPointer<providers::NotificationTopicProvider> _user;
  QPointer<providers::GroupNotificationTopicProvider> _group;
  QPointer<providers::GlobalNotificationTopicProvider> _global;
  QPointer<providers::RevokeNotificationTopicProvider> _revoke;
  quint64 _userListener = 0;
  quint64 _groupListener = 0;
  quint64 _globalListener = 0;
  quint64 _revokeListener = 0;
};

}  // namespace qorvi::ui
