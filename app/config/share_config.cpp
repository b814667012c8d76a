#include "app/config/share_config.h"

#include "app/config/config_texts.h"

#include <algorithm>

namespace qorvi::config {

namespace {

QList<share::ChannelInfo> pickSupported(const QList<share::ChannelInfo>& offered) {
  static const QStringList order = {QStringLiteral("wx_session"), QStringLiteral("wx_timeline"),
                                    QStringLiteral("whatsapp"), QStringLiteral("system")};
  QList<share::ChannelInfo> out;
  for (const QString& id : order) {
    const auto found =
        std::find_if(offered.begin(), offered.end(), [&](const share::ChannelInfo& c) { return c.channelId == id; });
    if (found != offered.end()) {
      out.append(*found);
    }
  }
  return out;
}

}  // namespace

QCoro::Task<share::ChannelsResult> ShareConfig::getSupportChannel() {
  const share::ChannelsResult offered = co_await share::Share::supportShareChannel();
  if (!offered) {
    co_return offered.error();
  }
  co_return pickSupported(*offered);
}

std::optional<QString> ShareConfig::title(const QString& channelId) {
  const ConfigTexts& texts = ConfigTexts::installed();
  return texts.shareChannelTitle ? texts.shareChannelTitle(channelId) : std::nullopt;
}

}  // namespace qorvi::config
