#include "app/providers/message_center/message_center_view_model.h"

#include "clock/clock.h"
#include "app/config/deployment_settings.h"
#include "app/core/events/events.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/window_flag.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "native_bridge/device_info_api.h"
#include "security/security_utils.h"

namespace qorvi::providers {

using app_core::QORVLog;

namespace {

constexpr std::array<const char*, 4> kCodes = {"2", "1", "3", "0"};

// Shared keys per category, in the shared order: account, order, system, extension.
struct SharedKeys {
  MsgCategory category;
  const char* count;
  const char* time;
  const char* text;
  const char* noContext;
};
constexpr std::array<SharedKeys, 4> kSharedKeys = {{
    {MsgCategory::accountMsg, "accountNoticeCount", "accountNoticeTime", "accountNoticeText", "noAccountContext"},
    {MsgCategory::orderMsg, "orderNoticeCount", "orderNoticeTime", "orderNoticeText", "noOrderContext"},
    {MsgCategory::systemMsg, "systemCount", "systemTime", "systemText", "noSystemContext"},
    {MsgCategory::extensionMsg, "extensionCount", "extensionTime", "extensionText", "noExtensionContext"},
}};

QString emptyText() { return l10n::L10nHelper::l10n().message_empty(); }

}  // namespace

QString categoryCode(MsgCategory category) { return QLatin1String(kCodes[static_cast<int>(category)]); }

std::optional<MsgCategory> categoryFromCode(const QString& code) {
  for (int i = 0; i < 4; ++i) {
    if (code == QLatin1String(kCodes[i])) {
      return static_cast<MsgCategory>(i);
    }
  }
  return std::nullopt;
}

state::ValueNotifier<MsgCategory>& currentMessageCategoryNotifier() {
  static auto* notifier = new state::ValueNotifier<MsgCategory>(MsgCategory::accountMsg);
  return *notifier;
}

MessageCenterViewModel& MessageCenterViewModel::shared() {
  static auto* model = new MessageCenterViewModel();  // lives as long as the engine
  return *model;
}

QString MessageCenterViewModel::now() { return core::DateFormatter(kTimePattern).format(clock::defaultClock().nowUtc().toLocalTime()); }

MessageCenterViewModel::MessageCenterViewModel() {
  const QString time = now();
  const QString text = emptyText();
  for (Category& c : _categories) {
    c.time = time;
    c.text = text;
  }
  async::spawn(initChangeNotifier());
  initSubScribe();
}

void MessageCenterViewModel::initSubScribe() {
  _loginEventSubscriber = AppUtils::instance().eventBus().on<events::UserEvent>([this](const events::UserEvent& e) {
    if (dynamic_cast<const events::UserLoginEvent*>(&e)) {
      async::spawn([this]() -> QCoro::Task<void> { (void)co_await getUnreadMessageSummary(); });
    } else if (dynamic_cast<const events::UserLogoutEvent*>(&e)) {
      clearUnreadMessage();
      async::spawn(updateUserInfo());
    }
  });
  _initCompleter.complete();
}

int MessageCenterViewModel::unreadTotal() const {
  int total = 0;
  for (const Category& c : _categories) {
    total += c.count;
  }
  return total;
}

bool MessageCenterViewModel::inForeground() const {
  return !_lifecycleState || *_lifecycleState == app_lifecycle::AppLifecycleState::resumed;
}

QString MessageCenterViewModel::deviceUserName(const QString& uniqueIdentifier) {
  return QStringLiteral("device-") + uniqueIdentifier;
}

QString MessageCenterViewModel::devicePassword(const QString& userName, const QString& salt) {
  return security::SecurityUtils::createSha256(userName + salt).toLower();
}

std::optional<QString> MessageCenterViewModel::sessionDigest(const std::optional<QString>& session) {
  if (!session) {
    return std::nullopt;
  }
  return security::SecurityUtils::createSha256(*session).toLower();
}

void MessageCenterViewModel::clearUnreadMessage() {
  for (Category& c : _categories) {
    c.count = 0;
    c.messageList = Json::array();
  }
}

QCoro::Task<void> MessageCenterViewModel::updateUserInfo() {
  // Only the main window holds the channel; a sub-window's session is a placeholder.
  if (!window::inMainWindow()) {
    co_return;
  }
  UserManager& users = UserManager::shared();
  if (!users.isLogin()) {
    clearUnreadMessage();
  }
  const std::optional<QString> session = users.userSession();
  const std::optional<QString> digest = sessionDigest(session);
  if (digest == _preUserSession) {
    co_return;
  }
  // A later call supersedes this one, also while the device is asked below.
  const async::Generation::Ticket ticket = _credentials.next();
  if (session) {
    const QString mobile = users.user() ? users.user()->mobileNoText() : QString();
    core::MessageService::instance().setUserInfo(mobile, *session);
    _preUserSession = digest;
    co_return;
  }
  const QString salt = config::DeploymentSettings::shared().secret(config::DeploymentSettings::Secret::pushPasswordSalt);
  if (salt.isEmpty()) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      QORVLog::warning(QStringLiteral("push: no device salt configured, the device account is not used"));
    }
    // No device account to fall back on: the last user's connection ends here.
    core::MessageService::instance().clearUserInfo();
    _preUserSession = digest;
    co_return;
  }
  const async::Alive alive = async::guard(this);
  auto fetch = native_bridge::DeviceInfoAPI::shared().fetch();
  auto device = co_await std::move(fetch);
  if (!alive || !ticket.isCurrent()) {
    co_return;
  }
  if (!device) {
    // Not remembered: the next update tries again.
    QORVLog::warning(QStringLiteral("push: device information unavailable, device credentials not set"));
    co_return;
  }
  const QString user = deviceUserName(device.value().uniqueIdentifier);
  core::MessageService::instance().setUserInfo(user, devicePassword(user, salt));
  _preUserSession = digest;
}

QCoro::Task<std::optional<bool>> MessageCenterViewModel::getUnreadMessageSummary() {
  if (!UserManager::shared().isLogin() || !inForeground()) {
    co_return false;
  }
  const async::Alive alive = async::guard(this);
  try {
    const core::BrokerRequest::Formatter<Json> payload = [](const Json& p) { return p; };
    auto request = core::BrokerRequest::post<Json>(kSummaryPath, {}, payload);
    auto result = co_await std::move(request);
    if (!alive) {
      co_return std::nullopt;
    }
    if (result.isSuccess() && !result.success().is_null()) {
      const Json list = result.success().is_object() && result.success().contains("unreadMsgSummaryList")
                            ? result.success()["unreadMsgSummaryList"]
                            : Json::array();
      if (list.is_array()) {
        for (const Json& entry : list) {
          if (!entry.is_object() || !entry.contains("category") || !entry["category"].is_string()) {
            continue;
          }
          const auto category = categoryFromCode(json::qstr(entry["category"]));
          if (!category) {
            continue;
          }
          Category& c = _categories[static_cast<int>(*category)];
          const auto count = entry.find("unreadCount");
          if (count != entry.end() && !count->is_null() && !count->is_number_integer()) {
            throw core::FormatException(QStringLiteral("unreadCount is not an integer"));
          }
          c.count = count == entry.end() || count->is_null() ? 0 : count->get<int>();
          if (const auto t = entry.find("publishTime"); t != entry.end() && t->is_number_integer()) {
            c.time = core::DateFormatter(kTimePattern).format(QDateTime::fromMSecsSinceEpoch(t->get<qint64>()));
          }
          const auto content = entry.find("content");
          const bool has = content != entry.end() && !content->is_null();
          c.text = has ? (content->is_string() ? json::qstr(*content) : QString::fromStdString(json::dump(*content)))
                       : emptyText();
          c.noContext = !has;
        }
      }
    }
    notifyListeners();
    co_await updateUserInfo();
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("getUnreadMessageSummary: ") + QString::fromUtf8(e.what()));
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<core::Result<Json, core::CError>>> MessageCenterViewModel::fetchMessageList(
    MsgCategory category, int pageNo, int pageSize) {
  const async::Alive alive = async::guard(this);
  try {
    core::BrokerPostOptions options;
    options.data = Json{{"category", categoryCode(category).toStdString()}, {"pageNo", pageNo}, {"pageSize", pageSize}};
    const core::BrokerRequest::Formatter<Json> payload = [](const Json& p) { return p; };
    auto request = core::BrokerRequest::post<Json>(kListPath, std::move(options), payload);
    auto result = co_await std::move(request);
    if (!alive || !result.isSuccess() || result.success().is_null()) {
      co_return std::nullopt;
    }
    const Json& data = result.success();
    const Json list = data.is_object() && data.contains("messageList") && data["messageList"].is_array()
                          ? data["messageList"]
                          : Json::array();
    Category& c = _categories[static_cast<int>(category)];
    if (pageNo == c.pageNo + 1) {
      Json copy = c.messageList;
      for (const Json& m : list) {
        copy.push_back(m);
      }
      c.messageList = std::move(copy);
      c.pageNo = pageNo;
    } else if (pageNo == 1) {
      c.messageList = list;
      c.pageNo = 1;
    } else {
      co_return std::nullopt;
    }
    if (category == MsgCategory::systemMsg) {
      notifyListeners();
    }
    co_return std::move(result);
  } catch (const std::exception& e) {
    QORVLog::debug(QStringLiteral("fetchMessageList: ") + QString::fromUtf8(e.what()));
  }
  co_return std::nullopt;
}

QCoro::Task<bool> MessageCenterViewModel::refreshSystemMessageList() {
  if (!UserManager::shared().isLogin() || !inForeground()) {
    co_return false;
  }
  auto fetch = fetchMessageList(MsgCategory::systemMsg, 1);
  const auto result = co_await std::move(fetch);
  if (result && result->isSuccess()) {
    co_return true;
  }
  QORVLog::debug(QStringLiteral("refreshSystemMessageList: ") +
                 (result ? QStringLiteral("failure") : QStringLiteral("no page stored")));
  co_return false;
}

void MessageCenterViewModel::setCurrentCategory(MsgCategory category) {
  if (currentMessageCategoryNotifier().value() == category) {
    return;
  }
  currentMessageCategoryNotifier().setValue(category);
  notifyListeners();
}

void MessageCenterViewModel::dispose() {
  _loginEventSubscriber = {};
  ShareableChangeNotifierMixin::dispose();
}

Json MessageCenterViewModel::sharedData() const {
  Json out = Json::object();
  for (const SharedKeys& k : kSharedKeys) {
    const Category& c = category(k.category);
    out[k.count] = c.count;
    out[k.time] = c.time.toStdString();
    out[k.text] = c.text.toStdString();
    out[k.noContext] = c.noContext;
  }
  out["preUserSession"] = _preUserSession ? Json(_preUserSession->toStdString()) : Json(nullptr);
  out["systemMessageList"] = category(MsgCategory::systemMsg).messageList;
  out["currentCategoryIndex"] = static_cast<int>(currentMessageCategoryNotifier().value());
  return out;
}

void MessageCenterViewModel::onDataShared(const Json& data) {
  if (!data.is_object()) {
    return;
  }
  for (const SharedKeys& k : kSharedKeys) {
    Category& c = _categories[static_cast<int>(k.category)];
    if (auto it = data.find(k.count); it != data.end() && it->is_number_integer()) c.count = it->get<int>();
    if (auto it = data.find(k.time); it != data.end() && it->is_string()) c.time = json::qstr(*it);
    if (auto it = data.find(k.text); it != data.end() && it->is_string()) c.text = json::qstr(*it);
    if (auto it = data.find(k.noContext); it != data.end() && it->is_boolean()) c.noContext = it->get<bool>();
  }
  if (auto it = data.find("preUserSession"); it != data.end() && (it->is_string() || it->is_null())) {
    _preUserSession = it->is_string() ? std::optional<QString>(json::qstr(*it)) : std::nullopt;
  }
  if (auto it = data.find("systemMessageList"); it != data.end() && it->is_array()) {
    _categories[static_cast<int>(MsgCategory::systemMsg)].messageList = *it;
  }
  if (auto it = data.find("currentCategoryIndex"); it != data.end() && it->is_number_integer()) {
    const int index = it->get<int>();
    if (index >= 0 && index <= 3) {
      currentMessageCategoryNotifier().setValue(static_cast<MsgCategory>(index));
    }
  }
}

}  // namespace qorvi::providers
