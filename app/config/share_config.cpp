#include "app/config/share_config.h"

#include "app/providers/l10n/l10n_provider.h"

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
  const l10n::L10n l10n = l10n::L10nHelper::l10n();
  if (channelId == u"wx_session") return l10n.share_typeWechat();
  if (channelId == u"wx_timeline") return l10n.share_typeCircle();
  if (channelId == u"whatsapp") return l10n.share_typeWhatsApp();
  if (channelId == u"twitter") return l10n.share_typeTwitter();
  if (channelId == u"system") return l10n.share_typeMore();
  return std::nullopt;
}

}  // namespace qorvi::config
