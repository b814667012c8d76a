#include "app/providers/l10n/l10n_config_texts.h"

#include "app/config/config_texts.h"
#include "app/providers/l10n/l10n_provider.h"

namespace qorvi::l10n {

void installConfigTexts() {
  using config::AccountCardClickBehavior;
  using config::Env;
  config::ConfigTexts texts;
  texts.envDesc = [](Env env) -> QString {
    const L10n l10n = L10nHelper::l10n();
    switch (env) {
      case Env::dev:
        return l10n.mineTab_extraRow6Desc2();
      case Env::mock:
        return l10n.mineTab_extraRow6Desc();
      case Env::sit:
        return l10n.mineTab_extraRow6Desc5();
      case Env::uat:
        return l10n.mineTab_extraRow6Desc3();
      case Env::prod:
        return l10n.mineTab_extraRow6Desc4();
    }
    return {};
  };
  texts.accountCardClickBehaviorDesc = [](AccountCardClickBehavior behavior) {
    const L10n l10n = L10nHelper::l10n();
    return behavior == AccountCardClickBehavior::ShowDetail ? l10n.mineTab_extraRow5Desc()
                                                            : l10n.mineTab_extraRow5Desc2();
  };
  texts.shareChannelTitle = [](const QString& channelId) -> std::optional<QString> {
    const L10n l10n = L10nHelper::l10n();
    if (channelId == u"wx_session") return l10n.share_typeWechat();
    if (channelId == u"wx_timeline") return l10n.share_typeCircle();
    if (channelId == u"whatsapp") return l10n.share_typeWhatsApp();
    if (channelId == u"twitter") return l10n.share_typeTwitter();
    if (channelId == u"system") return l10n.share_typeMore();
    return std::nullopt;
  };
  config::ConfigTexts::install(std::move(texts));
}

}  // namespace qorvi::l10n
