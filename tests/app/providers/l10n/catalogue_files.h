// The catalogue sources the l10n tests read their expectations from, and the
// message id of a key. The data folder comes from QORVI_L10N_DATA_DIR.
#pragma once

#include "app/providers/l10n/intl/messages_all.h"
#include "json/json.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string_view>

namespace qorvi::l10n::test {

inline Json readJsonFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  std::optional<Json> j = json::parse(f.readAll());
  EXPECT_TRUE(j.has_value()) << path.toStdString();
  return j.value_or(Json::object());
}

inline QString dataDir() { return qEnvironmentVariable("QORVI_L10N_DATA_DIR"); }

// The whole catalogue file of `locale`, "@" descriptions included.
inline Json catalogueFile(const QString& locale) {
  return readJsonFile(dataDir() + QStringLiteral("/intl_") + locale + QStringLiteral(".arb"));
}

inline Msg msg(std::string_view key) {
  for (std::size_t i = 0; i < kMsgCount; ++i) {
    if (key == gen::kKeys[i]) return static_cast<Msg>(i);
  }
  ADD_FAILURE() << "no key " << key;
  return Msg{};
}

}  // namespace qorvi::l10n::test
