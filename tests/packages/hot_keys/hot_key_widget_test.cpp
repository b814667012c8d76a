// Screen parts listening for hot-key ids through the engine's registry.
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qorvi::hot_keys;
using test::FakeHotKeysPlatform;

class HotKeyWidgetTest : public testing::Test {
protected:
  void SetUp() override {
    HotKeysManager::setInstance(std::make_unique<HotKeysManager>(platform));
    (void)reg(HotKey(QStringLiteral("changeSkin"), KeyCode::digit9, KeyModifiers{KeyModifier::alt}));
  }
  void TearDown() override { HotKeysManager::setInstance(nullptr); }

  static HotKeysManager& manager() { return HotKeysManager::instance(); }
  static RegisterResult reg(const HotKey& h) { return QCoro::waitFor(manager().register_(h)); }
  static void press(KeyCode key, Qt::KeyboardModifiers mods) {
    manager().onKeyEvent(RawKeyEvent{RawKeyEvent::Kind::down, KeyCodeParser::logicalKey(key), mods});
  }

  FakeHotKeysPlatform platform;
};

TEST_F(HotKeyWidgetTest, ListensWhileEnabledAndForBoundIds) {
  QStringList heard;
  auto* content = new QLabel(QStringLiteral("content"));
  HotKeyWidget w({QStringLiteral("changeSkin"), QStringLiteral("tradeFastPage")},
                 [&](const HotKey& h) { heard << h.id(); }, content);
  EXPECT_EQ(w.child(), content);
  EXPECT_EQ(content->parentWidget(), &w);

  press(KeyCode::digit9, Qt::AltModifier);
  EXPECT_EQ(heard, QStringList{"changeSkin"});

  // Disabled: nothing; enabled again: at once.
  w.setHotKeysEnabled(false);
  EXPECT_FALSE(manager().hasListener(QStringLiteral("changeSkin")));
  press(KeyCode::digit9, Qt::AltModifier);
  w.setHotKeysEnabled(true);
  press(KeyCode::digit9, Qt::AltModifier);
  EXPECT_EQ(heard, (QStringList{"changeSkin", "changeSkin"}));

  // An id bound after mounting is picked up at the registry's next change.
  EXPECT_FALSE(manager().hasListener(QStringLiteral("tradeFastPage")));
  (void)reg(HotKey(QStringLiteral("tradeFastPage"), KeyCode::keyT, KeyModifiers{KeyModifier::control}));
  press(KeyCode::keyT, Qt::ControlModifier);
  EXPECT_EQ(heard.last(), QStringLiteral("tradeFastPage"));

  // Changing the ids re-registers.
  w.setIds({QStringLiteral("tradeFastPage")});
  EXPECT_FALSE(manager().hasListener(QStringLiteral("changeSkin")));
  EXPECT_TRUE(manager().hasListener(QStringLiteral("tradeFastPage")));
}

TEST_F(HotKeyWidgetTest, LaterWidgetWinsUntilItGoes) {
  QStringList heard;
  HotKeyWidget earlier({QStringLiteral("changeSkin")}, [&](const HotKey&) { heard << QStringLiteral("earlier"); });
  auto later = std::make_unique<SingleHotKeyWidget>(QStringLiteral("changeSkin"), [&] { heard << QStringLiteral("later"); });
  press(KeyCode::digit9, Qt::AltModifier);
  later.reset();
  // The later one took back its own listener; the earlier one's was replaced.
  EXPECT_FALSE(manager().hasListener(QStringLiteral("changeSkin")));
  press(KeyCode::digit9, Qt::AltModifier);
  // Any registry change has the earlier one register again.
  (void)reg(HotKey(QStringLiteral("x"), KeyCode::keyX, KeyModifiers{KeyModifier::alt}));
  press(KeyCode::digit9, Qt::AltModifier);
  EXPECT_EQ(heard, (QStringList{"later", "earlier"}));
}

TEST_F(HotKeyWidgetTest, SingleWidgetAndRemoval) {
  int calls = 0;
  auto single = std::make_unique<SingleHotKeyWidget>(QStringLiteral("changeSkin"), [&] { ++calls; });
  press(KeyCode::digit9, Qt::AltModifier);
  EXPECT_EQ(calls, 1);
  single.reset();
  EXPECT_FALSE(manager().hasListener(QStringLiteral("changeSkin")));
  // The registry's later changes reach no dead widget.
  (void)reg(HotKey(QStringLiteral("x"), KeyCode::keyX, KeyModifiers{KeyModifier::alt}));
  press(KeyCode::digit9, Qt::AltModifier);
  EXPECT_EQ(calls, 1);
}

}  // namespace
