#include "share/channel_info.h"

#include "safe_convert/map_extensions.h"

namespace qorvi::share {

ChannelInfo ChannelInfo::fromMap(const Json& map) {
  return {safe_convert::getStringOrNull(map, "channelId").value_or(QString()),
          safe_convert::getStringOrNull(map, "description").value_or(QString())};
}

std::optional<QString> ChannelInfo::icon() const {
  static const QStringList withIcon = {QStringLiteral("wx_session"), QStringLiteral("wx_timeline"),
                                       QStringLiteral("whatsapp"), QStringLiteral("twitter"),
                                       QStringLiteral("system")};
  if (!withIcon.contains(channelId)) {
    return std::nullopt;
  }
  return QStringLiteral("assets/images/%1.png").arg(channelId);
}

}  // namespace qorvi::share
