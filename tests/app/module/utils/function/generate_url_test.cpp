// The address of a broker page opened with a one-time token: separator,
// locale text and the escaping of the query values.
#include "app/module/utils/function/entry/entry_collect.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qorvi::module::function {
namespace {

using l10n::AppLocale;

struct Case {
  const char* name;
  AppLocale locale;
  const char* base;
  const char* path;
  const char* token;
  const char* expected;
};

TEST(GenerateUrl, JoinsBasePathTokenAndLocale) {
  const Case cases[] = {
      {"empty token", AppLocale::zhCN(), "https://b", "/#/crpq", "", ""},
      {"empty base", AppLocale::zhCN(), "", "/#/crpq", "t1", ""},
      {"no query yet", AppLocale::zhCN(), "https://b", "/#/crpq", "t1", "https://b/#/crpq?token=t1&locale=zh_CN"},
      {"query without &", AppLocale::zhCN(), "https://b", "/home?a=1", "t1", "https://b/home?a=1&token=t1&locale=zh_CN"},
      {"query ending with &", AppLocale::zhHK(), "https://b", "/#/crpq?crpqScene=assetMismatch&", "t1",
       "https://b/#/crpq?crpqScene=assetMismatch&token=t1&locale=zh_TW"},
      {"English", AppLocale::enUS(), "https://b", "/home", "t1", "https://b/home?token=t1&locale=en_US"},
      {"url-safe token unchanged", AppLocale::zhCN(), "https://b", "/", "aZ09-_.x", "https://b/?token=aZ09-_.x&locale=zh_CN"},
      {"token with & = #", AppLocale::zhCN(), "https://b", "/", "a&b=c#d", "https://b/?token=a%26b%3Dc%23d&locale=zh_CN"},
  };
  l10n::L10nProvider& provider = l10n::L10nProvider::shared();
  const AppLocale before = provider.locale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    provider.setLocale(c.locale);
    EXPECT_EQ(EntryCollect::generateUrl(QString::fromUtf8(c.base), QString::fromUtf8(c.path), QString::fromUtf8(c.token)),
              QString::fromUtf8(c.expected));
  }
  provider.setLocale(before);
}

TEST(GenerateUrl, AHostileTokenReadsBackWhole) {
  const QString token = QStringLiteral("x&locale=en_US#frag=1 +");
  const QUrl url(EntryCollect::generateUrl(QStringLiteral("https://b"), QStringLiteral("/home"), token));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
  EXPECT_EQ(query.allQueryItemValues(QStringLiteral("locale")).size(), 1);
  EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(GenerateUrl, OnlyTheThreeMoneyRoutesHaveAWindow) {
  EXPECT_EQ(EntryCollect::windowKindOf(QStringLiteral("/")), QStringLiteral("cashInOut"));
  EXPECT_EQ(EntryCollect::windowKindOf(QStringLiteral("/#/eddaHome")), QStringLiteral("edda"));
  EXPECT_EQ(EntryCollect::windowKindOf(QStringLiteral("/#/inquiry")), QStringLiteral("cashInOutLog"));
  EXPECT_FALSE(EntryCollect::windowKindOf(QStringLiteral("/#/other")).has_value());
}

}  // namespace
}  // namespace qorvi::module::function
