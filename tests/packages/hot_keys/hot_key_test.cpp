// Bindings, refused combinations and registration results as JSON.
#include "hot_keys/register_result.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::hot_keys;

Json parse(const char* text) { return *qorvi::json::parse(std::string(text)); }

class HotKeyJson : public testing::Test {
protected:
  void TearDown() override { setScopeRule(nullptr); }
};

TEST_F(HotKeyJson, WritesItsKeysInOrder) {
  const HotKey full(QStringLiteral("showOrHide"), KeyCode::digit1, KeyModifiers{KeyModifier::control, KeyModifier::alt},
                    HotKeyScope::system);
  EXPECT_EQ(json::dump(full.toJson()),
            R"({"id":"showOrHide","scope":"system","keyCode":"digit1","modifiers":["control","alt"]})");
  EXPECT_EQ(full.keyLabel(), QStringLiteral(u"Ctrl + Alt + 1"));

  // Cleared with an empty list: no "keyCode", an empty "modifiers", no label.
  const HotKey cleared(QStringLiteral("tradeBuy"), std::nullopt, KeyModifiers{});
  EXPECT_EQ(json::dump(cleared.toJson()), R"({"id":"tradeBuy","scope":"inAPP","modifiers":[]})");
  EXPECT_EQ(cleared.keyLabel(), std::nullopt);

  // Without a modifier list: no "modifiers" key; read back, an empty list.
  const HotKey bare(QStringLiteral("assetDetail"), KeyCode::f10);
  EXPECT_EQ(json::dump(bare.toJson()), R"({"id":"assetDetail","scope":"inAPP","keyCode":"f10"})");
  EXPECT_EQ(bare.keyLabel(), QStringLiteral("F10"));
  EXPECT_FALSE(bare.hasModifiers());
  const HotKey back = HotKey::fromJson(bare.toJson());
  EXPECT_EQ(back.modifiers(), std::optional<KeyModifiers>(KeyModifiers{}));
  EXPECT_EQ(back.keyCode(), KeyCode::f10);
  EXPECT_EQ(HotKey::fromJson(full.toJson()), full);
}

TEST_F(HotKeyJson, ReadingIsTolerantExceptForKeyCodes) {
  const HotKey h = HotKey::fromJson(parse(R"({"scope":"galaxy","modifiers":["alt","hyper",3,"shift"]})"));
  EXPECT_EQ(h.id(), QString());
  EXPECT_EQ(h.scope(), HotKeyScope::inAPP);
  EXPECT_EQ(h.modifiers(), std::optional<KeyModifiers>(KeyModifiers{KeyModifier::alt, KeyModifier::shift}));
  EXPECT_THROW((void)HotKey::fromJson(parse(R"({"id":"a","keyCode":"keyÄ"})")), UnknownKeyCodeError);
  EXPECT_THROW((void)HotKey::fromJson(parse(R"({"id":"a","keyCode":7})")), UnknownKeyCodeError);
}

TEST_F(HotKeyJson, MissingScopeFollowsTheRuleInForceAtReading) {
  const Json onlyId = parse(R"({"id":"showOrHide"})");
  EXPECT_EQ(HotKey::fromJson(onlyId).scope(), HotKeyScope::inAPP);
  setScopeRule([](const QString& id) { return id == QLatin1String("showOrHide") ? HotKeyScope::system : HotKeyScope::inAPP; });
  EXPECT_EQ(HotKey::fromJson(onlyId).scope(), HotKeyScope::system);
  EXPECT_EQ(HotKey(QStringLiteral("showOrHide")).scope(), HotKeyScope::system);
  EXPECT_EQ(HotKey(QStringLiteral("showOrHide"), std::nullopt, std::nullopt, HotKeyScope::inAPP).scope(),
            HotKeyScope::inAPP);
}

TEST_F(HotKeyJson, ComposeMatching) {
  const KeyCompose metaH(KeyCode::keyH, {KeyModifier::meta}, false, {QStringLiteral("linux"), QStringLiteral("windows")});
  EXPECT_TRUE(metaH.matches(KeyCode::keyH, KeyModifiers{KeyModifier::meta}));
  EXPECT_FALSE(metaH.matches(KeyCode::keyH, KeyModifiers{KeyModifier::meta, KeyModifier::shift}));
  EXPECT_FALSE(metaH.matches(KeyCode::keyJ, KeyModifiers{KeyModifier::meta}));
  const KeyCompose anyH(KeyCode::keyH, {}, true, {KeyCompose::currentPlatform()});
  EXPECT_TRUE(anyH.matches(KeyCode::keyH, std::nullopt));
  EXPECT_TRUE(anyH.matches(KeyCode::keyH, KeyModifiers{KeyModifier::alt, KeyModifier::control}));
  const KeyCompose elsewhere(KeyCode::keyH, {}, true, {QStringLiteral("plan9")});
  EXPECT_FALSE(elsewhere.matches(KeyCode::keyH, std::nullopt));

  EXPECT_EQ(json::dump(metaH.toJson()),
            R"({"keyCode":"keyH","modifiers":["meta"],"forAnyModifier":false,"platforms":["linux","windows"]})");
  EXPECT_EQ(KeyCompose::fromJson(metaH.toJson()), metaH);
  EXPECT_EQ(KeyCompose::fromJson(parse("{}")), KeyCompose());
}

TEST_F(HotKeyJson, RegisterResults) {
  EXPECT_EQ(json::dump(RegisterResult::success().toJson()), R"({"isSuccess":true})");
  EXPECT_TRUE(RegisterResult::fromJson(parse(R"({"isSuccess":true})")).isSuccess());

  const HotKey holder(QStringLiteral("toMarketTab"), KeyCode::digit2, KeyModifiers{KeyModifier::alt});
  const RegisterResult repeat = RegisterResult::failure(FailedType::repeat, holder);
  EXPECT_EQ(json::dump(repeat.toJson()),
            R"({"isSuccess":false,"type":"repeat","repeatedHotKey":{"id":"toMarketTab","scope":"inAPP","keyCode":"digit2","modifiers":["alt"]}})");
  // Read back, a failure carries all three details, empty where missing.
  const RegisterResult read = RegisterResult::fromJson(repeat.toJson());
  EXPECT_TRUE(read.isFailure());
  EXPECT_EQ(read.type(), FailedType::repeat);
  EXPECT_EQ(read.repeatedHotKey(), holder);
  EXPECT_EQ(read.unsupportedKeyCompose(), KeyCompose());
  EXPECT_EQ(read.noResponseKeyCompose(), KeyCompose());

  const RegisterResult bare = RegisterResult::fromJson(parse(R"({"isSuccess":false})"));
  EXPECT_EQ(bare.type(), FailedType::unknown);
  EXPECT_EQ(bare.repeatedHotKey()->id(), QString());
  EXPECT_FALSE(bare.repeatedHotKey()->keyCode());
  EXPECT_EQ(RegisterResult::fromJson(parse(R"({"isSuccess":"yes","type":"noResponse"})")).type(),
            FailedType::noResponse);
  EXPECT_EQ(textOf(FailedType::errorHotkey), QStringLiteral("FailedType.errorHotkey"));
}

}  // namespace
