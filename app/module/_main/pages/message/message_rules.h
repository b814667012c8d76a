// The message centre's decisions that do not need a screen: what a page answer does to the footer and the list's status, the time text
// and which links may leave the application.
#pragma once

#include "app/providers/message_center/message_center_view_model.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/widgets/indicator/refresh_header.h"
#include "json/json.h"

#include <QFont>
#include <QString>
#include <QUrl>
#include <optional>

namespace qorvi::module::main2 {

inline constexpr int kMessagePageSize = 20;

// After a first page. `answer` is none for no result or a failure.
struct RefreshOutcome {
  bool failed = false;
  ui::LoadStatus footer = ui::LoadStatus::noMore;
  // Set only for an initial load.
  std::optional<finance::LoadStatus> status;
};
[[nodiscard]] RefreshOutcome refreshOutcome(const std::optional<Json>& answer, bool initialLoad);

// After a next page `pageNo`. A failed page keeps the rows shown: the status
// stays success and only the footer fails (tapping it retries the page).
struct LoadMoreOutcome {
  ui::LoadStatus footer = ui::LoadStatus::noMore;
  finance::LoadStatus status = finance::LoadStatus::success;
};
[[nodiscard]] LoadMoreOutcome loadMoreOutcome(const std::optional<Json>& answer, int pageNo);

// "yyyy-MM-dd HH:mm:ss" in local time, or "--" without an integer time.
[[nodiscard]] QString messageTimeText(const Json& message);
// The string at `key`, or "--" when absent or not a string.
[[nodiscard]] QString messageField(const Json& message, const char* key);

// The message screens' text at a pixel size.
[[nodiscard]] QFont messageFont(int px, bool bold = false);

// Only http and https addresses with a host leave the application.
[[nodiscard]] std::optional<QUrl> openableMessageLink(const QString& link);

// The overview's four categories in their shown order.
inline constexpr providers::MsgCategory kOverviewOrder[] = {
    providers::MsgCategory::accountMsg, providers::MsgCategory::orderMsg, providers::MsgCategory::systemMsg,
    providers::MsgCategory::extensionMsg};

}  // namespace qorvi::module::main2
