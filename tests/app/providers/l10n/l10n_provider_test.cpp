#include "app/providers/l10n/l10n_provider.h"
#include "storage/preferences.h"
#include "streams/event_bus.h"
#include "support/store_write_lock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::l10n;

namespace {

struct Fixture {
  qorvi::test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs =
      storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value();
  streams::EventBus bus;
  int events = 0;
  AppLocale seenAtEvent;
  std::unique_ptr<L10nProvider> provider = std::make_unique<L10nProvider>(prefs, &bus);
  streams::Subscription sub = bus.on<LocaleChangeEvent>([this](const LocaleChangeEvent&) {
    ++events;
    seenAtEvent = provider->locale();
  });
};

}  // namespace

TEST(L10nProvider, FirstStartAppliesSimplifiedChineseWithoutEvent) {
  Fixture f;
  int notified = 0;
  f.provider->listen(f.provider.get(), [&] { ++notified; });
  L10nHelper::init(*f.provider);
  EXPECT_EQ(f.provider->locale(), AppLocale::zhCN());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(f.prefs->getString(L10nProvider::kPreferenceKey), QStringLiteral("zh==CN"));
  QCoreApplication::processEvents();
  EXPECT_EQ(f.events, 0);
  EXPECT_TRUE(f.provider->isZhCn());
  EXPECT_EQ(f.provider->localeName(), u"简体中文"_qs);
}

TEST(L10nProvider, ChangeIsStoredThenAnnouncedAndAppliedNextStart) {
  Fixture f;
  f.provider->setLocale(AppLocale::zhHK());
  EXPECT_EQ(f.prefs->getString(L10nProvider::kPreferenceKey), QStringLiteral("zh==HK"));
  EXPECT_EQ(L10n().splash_skip(), u"跳過"_qs);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return f.events == 1; }, 5000));
  EXPECT_EQ(f.seenAtEvent, AppLocale::zhHK()) << "delivered after the new locale is stored";
  EXPECT_EQ(f.provider->localeLowCaseString(), u"zh_hk"_qs);
  // The same locale again: stored and notified, no event.
  int notified = 0;
  f.provider->listen(f.provider.get(), [&] { ++notified; });
  f.provider->setLocale(AppLocale::zhHK());
  QCoreApplication::processEvents();
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(f.events, 1);
  // Another window starting later applies the stored choice.
  L10nProvider other(f.prefs, nullptr);
  L10nHelper::init(other);
  EXPECT_EQ(other.locale(), AppLocale::zhHK());
  EXPECT_TRUE(other.isZhHk());
  EXPECT_EQ(other.localeName(), u"繁體中文"_qs);
  // English is remembered but shows the simplified texts: the shell offers only Chinese.
  other.setLocale(AppLocale::enUS());
  EXPECT_EQ(other.localeName(), u"English"_qs);
  EXPECT_FALSE(other.isZhCn());
  EXPECT_FALSE(other.isZhHk());
  EXPECT_EQ(L10n().splash_skip(), u"跳过"_qs);
}

TEST(L10nProvider, SelectionNeverWaitsForTheStoreAndTheLastOneIsKept) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("prefs.db"));
  storage::Preferences::Options options;
  options.busyTimeoutMs = 30000;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(path, options).value();
  L10nProvider provider(prefs, nullptr);
  {
    qorvi::test::StoreWriteLock busy(path);
    for (const AppLocale& locale : {AppLocale::zhHK(), AppLocale::zhCN(), AppLocale::enUS()}) {
      provider.setLocale(locale);
    }
    EXPECT_TRUE(busy.held()) << "a selection waited for the store";
    EXPECT_EQ(provider.localeCacheCode(), QStringLiteral("en==US"));
  }
  prefs->flush();
  EXPECT_EQ(storage::Preferences::open(path).value()->getString(L10nProvider::kPreferenceKey),
            QStringLiteral("en==US"));
  provider.setLocale(AppLocale::zhCN());
}

TEST(L10nProvider, WindowEventHooks) {
  Fixture f;
  f.provider->applyWindowEvent(Json{{"languageCode", "zh"}, {"countryCode", ""}});
  EXPECT_EQ(f.provider->locale(), AppLocale::zhCN()) << "an empty country changes nothing";
  f.provider->applyWindowEvent(Json{{"languageCode", "zh"}});
  f.provider->applyWindowEvent(Json::array());
  EXPECT_EQ(f.provider->locale(), AppLocale::zhCN());
  f.provider->applyWindowEvent(Json{{"languageCode", "zh"}, {"countryCode", "HK"}});
  EXPECT_EQ(f.provider->locale(), AppLocale::zhHK());

  QString posted;
  Json data;
  f.provider->postWindowEvent = [&](const QString& e, const Json& d) {
    posted = e;
    data = d;
  };
  f.provider->updateLanguage(QStringLiteral("CN"));
  EXPECT_EQ(f.provider->locale(), AppLocale::zhCN());
  EXPECT_EQ(posted, u"l10n_update"_qs);
  EXPECT_EQ(data, (Json{{"languageCode", "zh"}, {"countryCode", "CN"}}));
}

TEST(L10nProvider, UiLocaleResolution) {
  EXPECT_EQ(uiLocaleFor(AppLocale::zhHK()), AppLocale::zhHK());
  EXPECT_EQ(uiLocaleFor({QStringLiteral("zh"), QStringLiteral("TW")}), AppLocale::zhCN());
  EXPECT_EQ(uiLocaleFor(AppLocale::enUS()), AppLocale::zhCN());
  EXPECT_EQ(uiLocaleFor({QStringLiteral("en"), QStringLiteral("HK")}), AppLocale::zhHK());
}
