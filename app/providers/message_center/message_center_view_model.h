// The message centre's state: per category the unread count, the latest time
// and text, and the pages loaded so far; and the push channel's credentials,
// because this object follows the user's session. Shared across windows
// under "message_center_view_model" (the counts, times and texts, the system
// list, the category shown and a digest of the session the credentials were
// set for: never the session itself).
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/core/utils/request/c_error.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/completer.h"
#include "async/generation.h"
#include "json/json.h"
#include "state/change_notifier.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <array>
#include <optional>

namespace qorvi::providers {

// Positions are fixed; server codes "2", "1", "3", "0".
enum class MsgCategory { systemMsg, accountMsg, orderMsg, extensionMsg };

[[nodiscard]] QString categoryCode(MsgCategory category);
[[nodiscard]] std::optional<MsgCategory> categoryFromCode(const QString& code);

// The category the message-centre window shows; one per engine.
[[nodiscard]] state::ValueNotifier<MsgCategory>& currentMessageCategoryNotifier();

class MessageCenterViewModel final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("message_center_view_model");
  inline static const QString kTimePattern = QStringLiteral("MM-dd HH:mm:ss");
  static constexpr int kDefaultPageSize = 12;
  inline static const QString kSummaryPath = QStringLiteral("/message/getUnreadMessageSummary/v2");
  inline static const QString kListPath = QStringLiteral("/message/getMessageList/v2");

  // One category's part of the state.
  struct Category {
    int count = 0;
    QString time;
    QString text;
    bool noContext = false;
    Json messageList = Json::array();
    int pageNo = 1;
  };

  [[nodiscard]] static MessageCenterViewModel& shared();

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  [[nodiscard]] const Category& category(MsgCategory c) const { return _categories[static_cast<int>(c)]; }
  [[nodiscard]] int unreadTotal() const;
  [[nodiscard]] const std::optional<QString>& preUserSession() const { return _preUserSession; }
  [[nodiscard]] async::SharedFuture<void> initCompleted() const { return _initCompleter.future(); }

  void setLifecycleState(std::optional<app_lifecycle::AppLifecycleState> state) { _lifecycleState = state; }
  [[nodiscard]] std::optional<app_lifecycle::AppLifecycleState> lifecycleState() const { return _lifecycleState; }

  // Chooses the push credentials for the current session: the user's mobile
  // number and session, or without one the device account.
  QCoro::Task<void> updateUserInfo();
  // Counts to 0 and empty lists; neither notifies nor shares.
  void clearUnreadMessage();
  // false when skipped (no session, or in the background); nothing otherwise.
  QCoro::Task<std::optional<bool>> getUnreadMessageSummary();
  // The result when the page was stored (page 1, or the next page).
  QCoro::Task<std::optional<core::Result<Json, core::CError>>> fetchMessageList(MsgCategory category, int pageNo,
                                                                              int pageSize = kDefaultPageSize);
  QCoro::Task<bool> refreshSystemMessageList();
  void setCurrentCategory(MsgCategory category);
  // Leaves the shared-state registry, drops the listeners and stops following
  // log-ins and log-outs.
  void dispose();

  // The device account's user name for a device identifier, and its password
  // with a salt: lower-case hex SHA-256 of name + salt.
  [[nodiscard]] static QString deviceUserName(const QString& uniqueIdentifier);
  [[nodiscard]] static QString devicePassword(const QString& userName, const QString& salt);
  // What preUserSession holds for a session: its digest, never the session.
  [[nodiscard]] static std::optional<QString> sessionDigest(const std::optional<QString>& session);

  MessageCenterViewModel();

private:
  void initSubScribe();
  [[nodiscard]] bool inForeground() const;
  static QString now();

  std::array<Category, 4> _categories;
  streams::Subscription _loginEventSubscriber;
  async::Completer<void> _initCompleter;
  std::optional<app_lifecycle::AppLifecycleState> _lifecycleState;
  std::optional<QString> _preUserSession = QStringLiteral("not set");
  async::Generation _credentials;
};

}  // namespace qorvi::providers
