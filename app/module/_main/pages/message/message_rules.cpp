#include "app/module/_main/pages/message/message_rules.h"

#include <QDateTime>

namespace qorvi::module::main2 {

RefreshOutcome refreshOutcome(const std::optional<Json>& answer, bool initialLoad) {
  RefreshOutcome out;
  if (!answer) {
    out.failed = true;
    out.footer = ui::LoadStatus::idle;
    if (initialLoad) out.status = finance::LoadStatus::failed;
    return out;
  }
  const Json& data = *answer;
  const auto totalPage = data.is_object() ? data.find("totalPage") : data.end();
  if (totalPage != data.end() && totalPage->is_number_integer() && totalPage->get<qint64>() > 1) {
    out.footer = ui::LoadStatus::idle;
  }
  if (initialLoad) {
    const auto totalCount = data.is_object() ? data.find("totalCount") : data.end();
    const bool some = totalCount != data.end() && totalCount->is_number_integer() && totalCount->get<qint64>() >= 1;
    out.status = some ? finance::LoadStatus::success : finance::LoadStatus::noData;
  }
  return out;
}

LoadMoreOutcome loadMoreOutcome(const std::optional<Json>& answer, int pageNo) {
  LoadMoreOutcome out;
  if (!answer) {
    out.footer = ui::LoadStatus::failed;
    return out;
  }
  const Json& data = *answer;
  const auto list = data.is_object() ? data.find("messageList") : data.end();
  const auto totalPage = data.is_object() ? data.find("totalPage") : data.end();
  const bool ended = list == data.end() || !list->is_array() || int(list->size()) < kMessagePageSize ||
                     (totalPage != data.end() && totalPage->is_number_integer() && totalPage->get<qint64>() <= pageNo);
  out.footer = ended ? ui::LoadStatus::noMore : ui::LoadStatus::idle;
  return out;
}

QString messageTimeText(const Json& message) {
  const auto time = message.is_object() ? message.find("publishTime") : message.end();
  if (time == message.end() || !time->is_number_integer()) return QStringLiteral("--");
  return QDateTime::fromMSecsSinceEpoch(time->get<qint64>()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString messageField(const Json& message, const char* key) {
  const auto value = message.is_object() ? message.find(key) : message.end();
  if (value == message.end() || !value->is_string()) return QStringLiteral("--");
  return json::qstr(*value);
}

QFont messageFont(int px, bool bold) {
  QFont font;
  font.setPixelSize(px);
  font.setBold(bold);
  return font;
}

std::optional<QUrl> openableMessageLink(const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
    return std::nullopt;
  }
  return url;
}

}  // namespace qorvi::module::main2
