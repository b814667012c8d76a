// The localised texts the configuration shows: the names of the environments
// and of the account-card click behaviours (the settings rows) and of the
// share channels. Localisation is built on top of this layer, so it fills
// this table at start-up (the application's root installs it); until then
// every text is empty.
#pragma once

#include "app/config/account_card_click_behavior.h"
#include "app/config/env.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::config {

struct ConfigTexts {
  std::function<QString(Env)> envDesc;
  std::function<QString(AccountCardClickBehavior)> accountCardClickBehaviorDesc;
  // None for a channel without a name.
  std::function<std::optional<QString>(const QString& channelId)> shareChannelTitle;

  // What this engine installed; empty functions until then.
  [[nodiscard]] static const ConfigTexts& installed();
  static void install(ConfigTexts texts);
};

}  // namespace qorvi::config
