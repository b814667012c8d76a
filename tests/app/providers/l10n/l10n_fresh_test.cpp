#include "app/providers/l10n/intl/message_lookup.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"

#include <gtest/gtest.h>

using namespace qorvi::l10n;

// Nothing has loaded a locale in this process yet.
TEST(L10nFresh, DefaultsBeforeAnyLoad) {
  EXPECT_FALSE(Intl::instance().isInitialized());
  const L10n a = L10nHelper::l10n();
  const L10n b = L10n::of(nullptr);
  EXPECT_EQ(a.marketTab_unknown_abnormal(), u"未知异常"_qs);
  EXPECT_EQ(a.network_exception_try_later(), u"网络异常，请稍后重试！"_qs);
  EXPECT_EQ(a.mineTab_change_language(), b.mineTab_change_language());
  EXPECT_EQ(a.tradeTab_delete_from_self(u"AAPL.US"_qs), u"已从自选移除AAPL.US"_qs);
  EXPECT_EQ(Intl::instance().defaultLocale(), u"en_US"_qs) << "the library's own default";
  EXPECT_EQ(a.changeSkin(), MessageLookup::defaultTexts()[static_cast<std::size_t>(Msg::changeSkin)])
      << "no catalogue is registered, not even the English one";
}
