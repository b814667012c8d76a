// A library manager over a fresh cache file and a fake clock, with the four
// items the application registers and a log of reported events.
#pragma once

#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/markdown_processor.h"
#include "dynamic_config/switch_processor.h"

#include "clock/fake_clock.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::dynamic_config::test {

struct Event {
  QString name;
  QString description;
  Json extra;
};

inline Json entryJson(const QString& link) {
  return Json{{"routeType", "1"},         {"routeLink", link.toStdString()}, {"darkImgUrl", "assets://d.png"},
              {"lightImgUrl", "assets://l.png"}, {"titleHans", "简"},       {"titleHant", "繁"},
              {"titleUs", "en"},          {"descHans", ""},                   {"descHant", ""},
              {"descUs", ""},             {"darkImgType", "png"},            {"lightImgType", "png"}};
}

inline Json functionList(int entries = 1) {
  Json list = Json::array();
  for (int i = 0; i < entries; ++i) list.push_back(entryJson(QStringLiteral("qorv://invoke/function/f%1").arg(i)));
  return Json::array({Json{{"nameHans", "组"}, {"nameHant", "組"}, {"nameUs", "Group"}, {"entryList", list}}});
}

inline Json markdownJson(const QString& titleHans = QStringLiteral("联系我们")) {
  return Json{{"titleHans", titleHans.toStdString()}, {"titleHant", "聯繫我們"}, {"titleUs", "contact us"},
              {"contentMdHans", "简"}, {"contentMdHant", "繁"}, {"contentMdUs", "en"}};
}

// A server record for a code with the given content text.
inline Json record(const QString& code, const QString& content, std::optional<int> platform = 4) {
  Json r{{"configCode", code.toStdString()}, {"defaultConfigContent", content.toStdString()}};
  if (platform) r["platform"] = *platform;
  return r;
}

class ConfigFixture : public ::testing::Test {
protected:
  void SetUp() override {
    auto store = storage::Store::open(dir.file(QStringLiteral("cache.db")), storage::Store::Options{.cache = true});
    ASSERT_TRUE(store.ok());
    cacheStore = store.value();
    functions = std::make_shared<AllFunctionProcessor>(QStringLiteral("pcFunctions"), functionList(2));
    contact = std::make_shared<MarkDownProcessor>(QStringLiteral("pcContactUsInfo"), markdownJson());
    captcha = std::make_shared<SwitchProcessor>(QStringLiteral("pcCaptchaSwitch"), Json{{"status", 0}});
    usTrade = std::make_shared<SwitchProcessor>(QStringLiteral("usTradeAfterTimeSwitch"), Json{{"status", 0}});
    manager.registerProcessors(functions->configCode(), functions);
    manager.registerProcessors(contact->configCode(), contact);
    manager.registerProcessors(captcha->configCode(), captcha);
    manager.registerProcessors(usTrade->configCode(), usTrade);
  }

  DynamicSettings settings(const QString& uid = QStringLiteral("u1"), const QString& build = QStringLiteral("100")) {
    DynamicSettings s;
    s.cacheKeyFlag = uid;
    s.appBuildNumber = build;
    s.os = QStringLiteral("4");
    s.device = QStringLiteral("desk");
    return s;
  }

  void start(const DynamicSettings& s) {
    manager.init(s, [this](const QString& n, const QString& d, const Json& e) { events.push_back({n, d, e}); },
                 cacheStore);
  }

  [[nodiscard]] std::vector<QString> eventNames() const {
    std::vector<QString> out;
    for (const Event& e : events) out.push_back(e.name);
    return out;
  }

  [[nodiscard]] QString cached(const QString& code) { return manager.diskCache().get(manager.getCacheKey(code)); }

  // Writes a cache entry as the library would have.
  void writeEntry(const QString& code, const QString& content, const QString& build, qint64 stamp,
                  const QString& uid = QStringLiteral("u1")) {
    ConfigCacheModel m{content, build, stamp};
    auto box = cacheStore->box(ConfigDiskCacheManager::boxName);
    ASSERT_TRUE(box.ok());
    ASSERT_TRUE(box->put(storage::Key(DynamicConfigManager::cacheKeyPrefix + u'_' + code + u'_' + uid),
                         json::toQString(m.toJson()))
                    .ok());
  }

  qorvi::test::TempDir dir;
  std::shared_ptr<storage::Store> cacheStore;
  clock::FakeClock clock;
  DynamicConfigManager manager{&clock};
  std::shared_ptr<AllFunctionProcessor> functions;
  std::shared_ptr<MarkDownProcessor> contact;
  std::shared_ptr<SwitchProcessor> captcha;
  std::shared_ptr<SwitchProcessor> usTrade;
  std::vector<Event> events;
};

}  // namespace qorvi::dynamic_config::test
