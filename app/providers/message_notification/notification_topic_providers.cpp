#include "app/providers/message_notification/notification_topic_providers.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QTimer>

namespace qorvi::providers {

using app_core::QORVLog;

BannerTopicProvider::BannerTopicProvider(QString prefix)
    : core::TopicProvider<MsgModel>(MsgModel::placeholder(), std::move(prefix)) {}

MsgModel BannerTopicProvider::onReceiveMessage(const QString& text) {
  MsgModel m = MsgModel::fromText(text);
  if (m.type == MsgType::system_notification) {
    _banner = m;
  }
  return m;
}

void BannerTopicProvider::closeBannerNotification() {
  if (!_banner) {
    return;
  }
  _banner = _banner->copyWith();
  QTimer::singleShot(0, this, [this] { notifyListeners(); });
}

bool BannerTopicProvider::closeBannerNotificationIfRevoked(const QStringList& ids) {
  if (ids.isEmpty() || !_banner || !ids.contains(_banner->id)) {
    return false;
  }
  closeBannerNotification();
  return true;
}

NotificationTopicProvider& NotificationTopicProvider::shared() {
  static auto* p = new NotificationTopicProvider();  // lives as long as the engine
  return *p;
}

NotificationTopicProvider::NotificationTopicProvider() : BannerTopicProvider(kPrefix) {}

GroupNotificationTopicProvider& GroupNotificationTopicProvider::shared() {
  static auto* p = new GroupNotificationTopicProvider();
  return *p;
}

GroupNotificationTopicProvider::GroupNotificationTopicProvider() : BannerTopicProvider(kPrefix) {
  _localeChangeEventListener = AppUtils::instance().eventBus().on<events::LocaleChangeEvent>(
      [this](const events::LocaleChangeEvent&) { async::spawn(fetchValidNotice()); });
}

GroupNotificationTopicProvider::~GroupNotificationTopicProvider() { _localeChangeEventListener.cancel(); }

QString GroupNotificationTopicProvider::localeSuffix() {
  const l10n::AppLocale& locale = l10n::L10nProvider::shared().locale();
  return QStringLiteral("language_") + (locale.languageCode + u'_' + locale.countryCode).toLower();
}

QCoro::Task<void> GroupNotificationTopicProvider::fetchValidNotice() {
  const async::Alive alive = async::guard(this);
  try {
    core::BrokerPostOptions options;
    const core::BrokerRequest::Formatter<Json> payload = [](const Json& p) { return p; };
    auto request = core::BrokerRequest::post<Json>(QStringLiteral("/message/getAnnounce"), std::move(options), payload);
    auto result = co_await std::move(request);
    if (!alive || !result.isSuccess() || !result.success().is_object()) {
      co_return;
    }
    Json notice = result.success();
    notice["type"] = "system_notification";
    // Compared as received: a number never equals a text id.
    const Json id = notice.contains("id") ? notice["id"] : Json(nullptr);
    const std::optional<MsgModel>& banner = bannerNotification();
    const bool same = banner ? (id.is_string() && QString::fromStdString(id.get<std::string>()) == banner->id)
                             : id.is_null();
    if (same) {
      co_return;
    }
    setBanner(MsgModel::fromJson(notice));
    notifyListeners();
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("e:") + QString::fromUtf8(e.what()));
  }
}

GlobalNotificationTopicProvider& GlobalNotificationTopicProvider::shared() {
  static auto* p = new GlobalNotificationTopicProvider();
  return *p;
}

GlobalNotificationTopicProvider::GlobalNotificationTopicProvider()
    : core::TopicProvider<MsgModel>(MsgModel::placeholder(), kPrefix) {}

RevokeNotificationTopicProvider& RevokeNotificationTopicProvider::shared() {
  static auto* p = new RevokeNotificationTopicProvider();
  return *p;
}

RevokeNotificationTopicProvider::RevokeNotificationTopicProvider()
    : core::TopicProvider<RevokeMessage>(RevokeMessage{}, kPrefix) {}

}  // namespace qorvi::providers
