// The application's hot-key set-up: defaults, loading a user's saved list,
// saving, sub-windows, and the system-wide show-or-hide action.
#include "app/core/hot_key/hot_key_config.h"
#include "app/core/hot_key/hot_key_init.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"
#include "json/json.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QLatin1String(", ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace {

using namespace qorvi;
using namespace qorvi::core;
using hot_keys::HotKey;
using hot_keys::HotKeyScope;
using hot_keys::KeyCode;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using hot_keys::RawKeyEvent;

class MemoryCache final : public HotKeyUserCache {
public:
  bool hasSession() const override { return session; }
  // A copy: QCoro moves from what co_return names.
  QCoro::Task<std::optional<QString>> readHotKeys() override { co_return std::optional<QString>(text); }
  void writeHotKeys(const QString& t) override {
    text = t;
    ++writes;
  }
  std::optional<QString> text;
  bool session = true;
  int writes = 0;
};

class Windows final : public WindowVisibility {
public:
  QCoro::Task<std::optional<bool>> anyWindowVisible() override { co_return visible; }
  void hideAllWindows() override { calls << QStringLiteral("hide"); }
  void showAllWindows() override { calls << QStringLiteral("show"); }
  std::optional<bool> visible = true;
  QStringList calls;
};

// A saved entry as the registry exports it.
Json entry(const char* id, const char* key, std::vector<std::string> modifiers, const char* scope = "inAPP") {
  Json e = Json::object();
  e["id"] = id;
  e["scope"] = scope;
  if (key != nullptr) {
    e["keyCode"] = key;
  }
  e["modifiers"] = modifiers;
  return e;
}

// The defaults' export with some entries replaced by id (in place).
Json defaultsWith(std::vector<Json> replacements) {
  Json list = Json::array();
  for (const HotKey& d : HotKeyConfig::defaultSupportedHotKeys()) {
    Json e = d.toJson();
    for (const Json& r : replacements) {
      if (r["id"] == e["id"]) {
        e = r;
      }
    }
    list.push_back(e);
  }
  return list;
}

QString text(const Json& j) { return QString::fromStdString(json::dump(j)); }

class HotKeyConfigTest : public testing::Test {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    config.setServices({&cache, &windows, [this](const QString& n, const QString& d) { events << n + u'|' + d; }});
  }
  void TearDown() override {
    hot_keys::HotKeysManager::setInstance(nullptr);
    hot_keys::setScopeRule(nullptr);
  }

  static hot_keys::HotKeysManager& manager() { return hot_keys::HotKeysManager::instance(); }
  static std::optional<QString> label(const char* id) {
    auto h = manager().getHotKey(QString::fromLatin1(id));
    return h ? h->keyLabel() : std::nullopt;
  }
  QStringList ids() const {
    QStringList out;
    for (const HotKey& h : manager().registry()) {
      out << h.id();
    }
    return out;
  }
  void press(KeyCode key, Qt::KeyboardModifiers mods) {
    manager().onKeyEvent(RawKeyEvent{RawKeyEvent::Kind::down, hot_keys::KeyCodeParser::logicalKey(key), mods});
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  MemoryCache cache;
  Windows windows;
  QStringList events;
  HotKeyConfig config;
};

TEST_F(HotKeyConfigTest, UserWithoutSavedBindingsGetsTheDefaultsAndTheFirstChangeSavesAll) {
  cache.text.reset();
  QCoro::waitFor(config.init());
  ASSERT_EQ(manager().registry().size(), 21u);
  EXPECT_EQ(manager().getHotKey(QStringLiteral("showOrHide"))->scope(), HotKeyScope::system);
  EXPECT_EQ(platform.registered.size(), 1u) << "only show-or-hide is grabbed";
  EXPECT_EQ(label("assetDetail"), QStringLiteral("F10"));
  EXPECT_EQ(cache.writes, 0) << "loading writes nothing";

  ASSERT_TRUE(QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeBuy"), KeyCode::keyB,
                                                        KeyModifiers{KeyModifier::alt}))).isSuccess());
  ASSERT_EQ(cache.writes, 1);
  const Json saved = *json::parse(cache.text->toStdString());
  ASSERT_EQ(saved.size(), 22u);
  EXPECT_EQ(saved[0], HotKeyConfig::defaultSupportedHotKeys()[0].toJson());
  EXPECT_EQ(saved[21]["id"], "tradeBuy");

  // No session, no saving.
  cache.session = false;
  (void)QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeSell"), KeyCode::keyS, KeyModifiers{KeyModifier::alt})));
  EXPECT_EQ(cache.writes, 1);
}

TEST_F(HotKeyConfigTest, SavedListsLoadAsSaved) {
  struct Case {
    const char* name;
    QString saved;
    std::vector<std::pair<const char*, std::optional<QString>>> labels;  // id -> label after loading
  };
  const QString alt1 = QStringLiteral(u"Alt + 1");
  const QString alt2 = QStringLiteral(u"Alt + 2");
  const QString altDown = QStringLiteral(u"Alt + \u2193");
  const Case table[] = {
      {"two ids swapped their keys",
       text(defaultsWith({entry("toWatchlistTab", "digit2", {"alt"}), entry("toMarketTab", "digit1", {"alt"})})),
       {{"toWatchlistTab", alt2}, {"toMarketTab", alt1}}},
      {"an unknown key-code name skips that entry only",
       text(defaultsWith({entry("toWatchlistTab", "digit2", {"alt"}), entry("toMarketTab", "digit1", {"alt"}),
                          entry("toNextTab", "hyperDrive", {"alt"}), entry("refreshMarket", "keyG", {"alt"})})),
       {{"toWatchlistTab", alt2}, {"toMarketTab", alt1}, {"toNextTab", altDown},
        {"refreshMarket", QStringLiteral(u"Alt + G")}}},
      {"defaults fill only missing ids; a cleared binding stays cleared",
       text(Json::array({entry("toNextTab", "keyN", {"alt"}), entry("changeSkin", nullptr, {})})),
       {{"toNextTab", QStringLiteral(u"Alt + N")}, {"changeSkin", std::nullopt}, {"toWatchlistTab", alt1},
        {"assetDetail", QStringLiteral("F10")}}},
      {"a saved binding wins over a default on its keys",
       text(Json::array({entry("toNextTab", "digit1", {"alt"})})),
       {{"toNextTab", alt1}, {"toWatchlistTab", std::nullopt}}},
      {"the first of two entries of one id counts",
       text(Json::array({entry("toNextTab", "keyN", {"alt"}), entry("toNextTab", "keyM", {"alt"})})),
       {{"toNextTab", QStringLiteral(u"Alt + N")}}},
      {"entries that are not maps are skipped",
       text(Json::array({3, "x", nullptr, entry("toNextTab", "keyN", {"alt"})})),
       {{"toNextTab", QStringLiteral(u"Alt + N")}, {"toPreTab", QStringLiteral(u"Alt + \u2191")}}},
      {"text that is not a list gives the defaults", QStringLiteral("{\"hotKeys\": 1"),
       {{"toNextTab", altDown}, {"toWatchlistTab", alt1}}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    manager().setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    cache.text = c.saved;
    cache.writes = 0;
    QCoro::waitFor(config.init());
    for (const auto& [id, expected] : c.labels) {
      EXPECT_EQ(label(id), expected) << id;
    }
    EXPECT_EQ(cache.writes, 0);
    EXPECT_EQ(cache.text, c.saved) << "the user's list is left as it was";
  }
}

TEST_F(HotKeyConfigTest, RefusedCombinationsInTheMainWindowOnly) {
  QCoro::waitFor(config.init());
  const HotKey metaQ(QStringLiteral("tradeBuy"), KeyCode::keyQ, KeyModifiers{KeyModifier::meta});
  const auto refused = QCoro::waitFor(manager().register_(metaQ));
  ASSERT_TRUE(refused.isFailure());
  EXPECT_EQ(refused.type(), hot_keys::FailedType::unsupported);
  EXPECT_TRUE(QCoro::waitFor(manager().register_(
      HotKey(QStringLiteral("tradeBuy"), KeyCode::keyQ, KeyModifiers{KeyModifier::meta, KeyModifier::shift}))).isSuccess());
  EXPECT_EQ(QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeSell"), KeyCode::f6, KeyModifiers{}))).isSuccess(), true);
  EXPECT_EQ(QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeSell"), KeyCode::f7, KeyModifiers{}))).type(),
            hot_keys::FailedType::unsupported);

  manager().setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  QCoro::waitFor(config.initInSubWindow());
  EXPECT_TRUE(QCoro::waitFor(manager().register_(metaQ)).isSuccess());
}

TEST_F(HotKeyConfigTest, SubWindowsLeaveSystemBindingsToTheMainWindow) {
  cache.text = text(defaultsWith({entry("showOrHide", "digit9", {"control", "alt"}, "system"),
                                  entry("toNextTab", "keyN", {"alt"})}));
  QCoro::waitFor(config.initInSubWindow());
  EXPECT_FALSE(manager().getHotKey(QStringLiteral("showOrHide")));
  EXPECT_TRUE(platform.registered.empty());
  EXPECT_EQ(label("toNextTab"), QStringLiteral(u"Alt + N"));
  EXPECT_EQ(manager().registry().size(), 20u);
  EXPECT_TRUE(events.isEmpty());

  // A default refused in a sub-window is reported.
  manager().setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  cache.text = text(Json::array({entry("toNextTab", "digit2", {"alt"})}));
  QCoro::waitFor(config.initInSubWindow());
  EXPECT_FALSE(manager().getHotKey(QStringLiteral("toMarketTab")));
  EXPECT_EQ(events, QStringList{QStringLiteral(u"hotkeyRegisterFailed|{keyCode: KeyCode.digit2, keyLabel: Alt + 2}")});
  EXPECT_EQ(cache.writes, 0) << "sub-windows never save";
}

TEST_F(HotKeyConfigTest, AGrabAnotherProgramHoldsCostsOnlyThatBinding) {
  platform.failing.insert(QStringLiteral("showOrHide"));
  cache.text = text(Json::array({entry("toNextTab", "keyN", {"alt"})}));
  QCoro::waitFor(config.init());
  EXPECT_FALSE(manager().getHotKey(QStringLiteral("showOrHide")));
  EXPECT_EQ(manager().registry().size(), 20u);
  EXPECT_EQ(label("toNextTab"), QStringLiteral(u"Alt + N"));
  // Saving still works.
  (void)QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeBuy"), KeyCode::keyB, KeyModifiers{KeyModifier::alt})));
  EXPECT_EQ(cache.writes, 1);
}

TEST_F(HotKeyConfigTest, ReleasingDoesNotOverwriteTheSavedList) {
  QCoro::waitFor(config.init());
  (void)QCoro::waitFor(manager().register_(HotKey(QStringLiteral("tradeBuy"), KeyCode::keyB, KeyModifiers{KeyModifier::alt})));
  const std::optional<QString> saved = cache.text;
  QCoro::waitFor(config.unregisterAll());
  EXPECT_EQ(ids(), QStringList{"showOrHide"});
  EXPECT_EQ(platform.unregistered, QStringList{"showOrHide"});
  EXPECT_EQ(cache.text, saved);

  // The next sign-in starts from that user's list.
  cache.text = text(Json::array({entry("showOrHide", "digit0", {"control", "alt"}, "system")}));
  QCoro::waitFor(config.init());
  EXPECT_EQ(label("showOrHide"), QStringLiteral(u"Ctrl + Alt + 0"));
  EXPECT_EQ(ids().first(), QStringLiteral("showOrHide"));
}

TEST_F(HotKeyConfigTest, ShowOrHide) {
  QCoro::waitFor(config.init());
  struct Case {
    std::optional<bool> visible;
    const char* call;
  };
  for (const Case& c : {Case{true, "hide"}, Case{false, "show"}, Case{std::nullopt, "hide"}}) {
    windows.visible = c.visible;
    windows.calls.clear();
    platform.press(QStringLiteral("showOrHide"));
    ASSERT_TRUE(test::waitUntil([&] { return !windows.calls.isEmpty(); }, 2000));
    EXPECT_EQ(windows.calls, QStringList{QString::fromLatin1(c.call)});
  }
  // Rebound later, it is still heard.
  (void)QCoro::waitFor(manager().register_(HotKey(QStringLiteral("showOrHide"), KeyCode::digit0,
                                                  KeyModifiers{KeyModifier::control, KeyModifier::alt})));
  windows.calls.clear();
  platform.press(QStringLiteral("showOrHide"));
  EXPECT_TRUE(test::waitUntil([&] { return !windows.calls.isEmpty(); }, 2000));
}

TEST_F(HotKeyConfigTest, RootComponentAnswersItsActionsOnceTheDefaultsAreIn) {
  // The root's own listener mounts before the defaults exist.
  HotKeyConfig& shared = HotKeyConfig::instance();
  shared.setServices({&cache, &windows, {}});
  cache.text.reset();
  QStringList actions;
  auto root = std::make_unique<HotKeyInit>(new QLabel(QStringLiteral("page")), true,
                                           HotKeyInit::Actions{[&] { actions << QStringLiteral("skin"); },
                                                               [&] { actions << QStringLiteral("fast"); }});
  ASSERT_TRUE(test::waitUntil([&] { return manager().registry().size() == 21u; }, 2000));
  press(KeyCode::digit9, Qt::AltModifier);
  press(KeyCode::keyT, Qt::ControlModifier);
  EXPECT_EQ(actions, (QStringList{"skin", "fast"}));

  // Going releases the registry, from the next turn of the loop: a root that
  // goes with its engine sends nothing while the engine is torn down.
  root.reset();
  EXPECT_EQ(manager().registry().size(), 21u);
  ASSERT_TRUE(test::waitUntil([&] { return manager().registry().size() == 1u; }, 2000));
  shared.setServices({});
}

TEST(BoxHotKeyUserCache, KeepsTheTextInTheUsersBox) {
  test::TempDir dir;
  auto store = storage::Store::open(dir.file(QStringLiteral("user.db")));
  ASSERT_TRUE(store.ok());
  auto box = (*store)->box(QStringLiteral("user_42"));
  ASSERT_TRUE(box.ok());
  BoxHotKeyUserCache cache(*box);
  EXPECT_TRUE(cache.hasSession());
  EXPECT_EQ(QCoro::waitFor(cache.readHotKeys()), std::nullopt);
  cache.writeHotKeys(QStringLiteral("[]"));
  EXPECT_EQ(QCoro::waitFor(cache.readHotKeys()), QStringLiteral("[]"));
  box->close();
  EXPECT_FALSE(cache.hasSession());
}

}  // namespace
