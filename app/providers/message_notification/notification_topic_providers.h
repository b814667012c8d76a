// The four app-wide objects that turn pushed notifications into values: the
// user's own topic, the language group's, the announcements, and
// revocations. Main window only. The user and group objects also hold the
// banner notice the notice bar shows.
#pragma once

#include "app/core/message_manager/topic_provider.h"
#include "app/providers/message_notification/msg_model.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::providers {

// A provider of messages whose system notices become the banner notice.
class BannerTopicProvider : public core::TopicProvider<MsgModel> {
public:
  [[nodiscard]] const std::optional<MsgModel>& bannerNotification() const { return _banner; }

  // The banner becomes a closed copy; listeners hear of it on the next loop turn.
  void closeBannerNotification();
  // Closes the banner when its id is among `ids`; answers whether it did.
  bool closeBannerNotificationIfRevoked(const QStringList& ids);

protected:
  explicit BannerTopicProvider(QString prefix);
  MsgModel onReceiveMessage(const QString& text) override;
  void setBanner(MsgModel banner) { _banner = std::move(banner); }

private:
  std::optional<MsgModel> _banner;
};

class NotificationTopicProvider final : public BannerTopicProvider {
public:
  inline static const QString kPrefix = QStringLiteral("/rirozivir/notifications/users/");
  [[nodiscard]] static NotificationTopicProvider& shared();
  NotificationTopicProvider();
};

class GroupNotificationTopicProvider final : public BannerTopicProvider {
public:
  inline static const QString kPrefix = QStringLiteral("/rirozivir/notifications/tags/");
  [[nodiscard]] static GroupNotificationTopicProvider& shared();
  GroupNotificationTopicProvider();
  ~GroupNotificationTopicProvider() override;

  // The suffix of the current locale: "language_" + e.g. "zh_cn".
  [[nodiscard]] static QString localeSuffix();

  // Asks the server for the valid announcement; a new id becomes the banner.
  QCoro::Task<void> fetchValidNotice();

private:
  streams::Subscription _localeChangeEventListener;
};

class GlobalNotificationTopicProvider final : public core::TopicProvider<MsgModel> {
public:
  inline static const QString kPrefix = QStringLiteral("/rirozivir/notifications/announces");
  [[nodiscard]] static GlobalNotificationTopicProvider& shared();
  GlobalNotificationTopicProvider();

protected:
  MsgModel onReceiveMessage(const QString& text) override { return MsgModel::fromText(text); }
};

class RevokeNotificationTopicProvider final : public core::TopicProvider<RevokeMessage> {
public:
  inline static const QString kPrefix = QStringLiteral("/rirozivir/notifications/revoke/tags");
  [[nodiscard]] static RevokeNotificationTopicProvider& shared();
  RevokeNotificationTopicProvider();

protected:
  RevokeMessage onReceiveMessage(const QString& text) override { return RevokeMessage::fromText(text); }
};

}  // namespace qorvi::providers
