#include "app/module/utils/news/news_detail_address.h"

#include "app/config/settings.h"

#include <QDateTime>
#include <QUrl>

namespace qorvi::module::news {

namespace {

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace

QString newsDetailAddress(const QString& section, const QString& id) {
  return config::Settings::generalWebUrl() + section + encoded(id);
}

QString noticeDetailAddress(const InfoItem& item) {
  const QString time =
      QDateTime::fromMSecsSinceEpoch(item.pubTime).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  return newsDetailAddress(QStringLiteral("/notice/"), item.id) + QStringLiteral("?title=") + encoded(item.title) +
         QStringLiteral("&time=") + encoded(time) + QStringLiteral("&assetId=") +
         encoded(item.assetIdList.value(0));
}

}  // namespace qorvi::module::news
