// The registry: its checks, order, native calls, observers and delivery.
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::hot_keys;
using test::FakeHotKeysPlatform;

const KeyModifiers kAlt{KeyModifier::alt};
const KeyModifiers kMeta{KeyModifier::meta};

class ManagerTest : public testing::Test {
protected:
  ManagerTest() {
    manager.init([](const HotKey& h) { return h.keyCode() == KeyCode::f10 || h.keyCode() == KeyCode::f5; },
                 [](const QString& id) { return id == QLatin1String("showOrHide") ? HotKeyScope::system : HotKeyScope::inAPP; },
                 {KeyCompose(KeyCode::keyH, kMeta, false, {KeyCompose::currentPlatform()})});
    manager.listen(&context, [this] { ++notified; });
  }
  ~ManagerTest() override { setScopeRule(nullptr); }

  RegisterResult reg(const HotKey& h, bool notify = true) { return QCoro::waitFor(manager.register_(h, notify)); }
  QStringList ids() const {
    QStringList out;
    for (const HotKey& h : manager.registry()) {
      out << h.id();
    }
    return out;
  }
  static RawKeyEvent down(KeyCode key, Qt::KeyboardModifiers mods, RawKeyEvent::Kind kind = RawKeyEvent::Kind::down) {
    return RawKeyEvent{kind, KeyCodeParser::logicalKey(key), mods};
  }

  FakeHotKeysPlatform platform;
  HotKeysManager manager{platform};
  QObject context;
  int notified = 0;
};

TEST_F(ManagerTest, ChecksInOrder) {
  ASSERT_TRUE(reg(HotKey(QStringLiteral("toMarketTab"), KeyCode::digit2, kAlt)).isSuccess());
  struct Case {
    const char* name;
    HotKey binding;
    bool success;
    FailedType type = FailedType::unknown;
  };
  const Case table[] = {
      {"F10 alone is allowed", HotKey(QStringLiteral("assetDetail"), KeyCode::f10, KeyModifiers{}), true},
      {"a letter alone is not", HotKey(QStringLiteral("a"), KeyCode::keyG, KeyModifiers{}), false, FailedType::unsupported},
      {"absent list counts as none", HotKey(QStringLiteral("a"), KeyCode::keyG), false, FailedType::unsupported},
      {"refused combination", HotKey(QStringLiteral("a"), KeyCode::keyH, kMeta), false, FailedType::unsupported},
      {"refused key with a further modifier", HotKey(QStringLiteral("a"), KeyCode::keyH,
                                                     KeyModifiers{KeyModifier::meta, KeyModifier::shift}), true},
      {"modifiers without a key", HotKey(QStringLiteral("b"), std::nullopt, kAlt), false, FailedType::errorHotkey},
      {"cleared binding", HotKey(QStringLiteral("b"), std::nullopt, KeyModifiers{}), true},
      {"cleared again", HotKey(QStringLiteral("b")), true},
      {"same id, same combination", HotKey(QStringLiteral("toMarketTab"), KeyCode::digit2, kAlt), true},
      {"other id, same combination", HotKey(QStringLiteral("c"), KeyCode::digit2, kAlt), false, FailedType::repeat},
      {"other id, extra modifier", HotKey(QStringLiteral("c"), KeyCode::digit2,
                                          KeyModifiers{KeyModifier::alt, KeyModifier::shift}), true},
  };
  for (const Case& c : table) {
    const Json before = manager.export_();
    const int told = notified;
    const RegisterResult r = reg(c.binding);
    EXPECT_EQ(r.isSuccess(), c.success) << c.name;
    if (!c.success) {
      EXPECT_EQ(r.type(), c.type) << c.name;
      EXPECT_EQ(manager.export_(), before) << c.name << ": a refusal changes nothing";
      EXPECT_EQ(notified, told) << c.name;
    } else {
      EXPECT_EQ(manager.getHotKey(c.binding.id()), c.binding) << c.name;
      EXPECT_EQ(notified, told + 1) << c.name;
    }
  }
  // The details name what refused.
  const RegisterResult repeat = reg(HotKey(QStringLiteral("d"), KeyCode::digit2, kAlt));
  EXPECT_EQ(repeat.repeatedHotKey(), manager.getHotKey(QStringLiteral("toMarketTab")));
  const RegisterResult refused = reg(HotKey(QStringLiteral("d"), KeyCode::keyH, kMeta));
  ASSERT_TRUE(refused.unsupportedKeyCompose());
  EXPECT_EQ(refused.unsupportedKeyCompose()->keyCode, KeyCode::keyH);
  EXPECT_FALSE(reg(HotKey(QStringLiteral("d"), KeyCode::keyG, KeyModifiers{})).unsupportedKeyCompose());
  // Only system-wide bindings go to the native side.
  EXPECT_TRUE(platform.registered.empty());
}

TEST_F(ManagerTest, OrderAndExport) {
  (void)reg(HotKey(QStringLiteral("a"), KeyCode::keyA, kAlt));
  (void)reg(HotKey(QStringLiteral("b"), KeyCode::keyB, kAlt));
  (void)reg(HotKey(QStringLiteral("c")));
  (void)reg(HotKey(QStringLiteral("a"), KeyCode::keyZ, kAlt), false);
  EXPECT_EQ(ids(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(notified, 3);
  QCoro::waitFor(manager.unregister(QStringLiteral("a"), false));
  (void)reg(HotKey(QStringLiteral("a"), KeyCode::keyA, kAlt));
  EXPECT_EQ(ids(), (QStringList{"b", "c", "a"}));
  EXPECT_EQ(json::dump(manager.export_()),
            R"([{"id":"b","scope":"inAPP","keyCode":"keyB","modifiers":["alt"]},)"
            R"({"id":"c","scope":"inAPP"},)"
            R"({"id":"a","scope":"inAPP","keyCode":"keyA","modifiers":["alt"]}])");
}

TEST_F(ManagerTest, SystemBindingsGoNativeAndFailuresRollBack) {
  const HotKey first(QStringLiteral("showOrHide"), KeyCode::digit1, KeyModifiers{KeyModifier::control, KeyModifier::alt});
  ASSERT_EQ(first.scope(), HotKeyScope::system);
  ASSERT_TRUE(reg(first).isSuccess());
  ASSERT_EQ(platform.registered.size(), 1u);
  EXPECT_EQ(platform.registered[0], first.toJson());

  platform.failing.insert(QStringLiteral("showOrHide"));
  const int told = notified;
  auto outcome = QCoro::waitFor(test::catching(
      manager.register_(HotKey(QStringLiteral("showOrHide"), KeyCode::digit9, KeyModifiers{KeyModifier::control}))));
  ASSERT_TRUE(outcome.error);
  EXPECT_THROW(std::rethrow_exception(outcome.error), HotKeysChannelError);
  EXPECT_EQ(manager.getHotKey(QStringLiteral("showOrHide")), first);
  EXPECT_EQ(notified, told);

  // A new id that fails natively leaves no binding behind.
  platform.failing.insert(QStringLiteral("other"));
  outcome = QCoro::waitFor(test::catching(manager.register_(
      HotKey(QStringLiteral("other"), KeyCode::digit8, KeyModifiers{KeyModifier::control}, HotKeyScope::system))));
  EXPECT_TRUE(outcome.error);
  EXPECT_FALSE(manager.getHotKey(QStringLiteral("other")));
  EXPECT_EQ(ids(), QStringList{"showOrHide"});
}

TEST_F(ManagerTest, RegisterByList) {
  EXPECT_TRUE(QCoro::waitFor(manager.registerByList({})));
  EXPECT_EQ(notified, 0);
  const bool all = QCoro::waitFor(manager.registerByList({
      HotKey(QStringLiteral("a"), KeyCode::keyA, kAlt),
      HotKey(QStringLiteral("b"), KeyCode::keyA, kAlt),  // repeat
      HotKey(QStringLiteral("c"), KeyCode::keyC, kAlt),
  }));
  EXPECT_FALSE(all);
  EXPECT_EQ(ids(), (QStringList{"a", "c"}));
  EXPECT_EQ(notified, 1);
}

TEST_F(ManagerTest, UnregisterAllReleasesSystemBindingsAndKeepsThem) {
  (void)reg(HotKey(QStringLiteral("a"), KeyCode::keyA, kAlt));
  (void)reg(HotKey(QStringLiteral("showOrHide"), KeyCode::digit1, KeyModifiers{KeyModifier::control, KeyModifier::alt}));
  (void)reg(HotKey(QStringLiteral("b"), KeyCode::keyB, kAlt));
  const int told = notified;
  QCoro::waitFor(manager.unregisterAll());
  EXPECT_EQ(ids(), QStringList{"showOrHide"});
  EXPECT_EQ(platform.unregistered, QStringList{"showOrHide"});
  EXPECT_EQ(notified, told + 1);
  // Registering the id again replaces the kept entry.
  EXPECT_TRUE(reg(HotKey(QStringLiteral("showOrHide"), KeyCode::digit2, KeyModifiers{KeyModifier::control})).isSuccess());
  EXPECT_EQ(ids(), QStringList{"showOrHide"});

  // A native failure stops there: later bindings stay, nobody is told.
  (void)reg(HotKey(QStringLiteral("c"), KeyCode::keyC, kAlt));
  platform.failing.insert(QStringLiteral("showOrHide"));
  const int before = notified;
  auto error = QCoro::waitFor(test::catching(manager.unregisterAll()));
  EXPECT_TRUE(error);
  EXPECT_EQ(ids(), (QStringList{"showOrHide", "c"}));
  EXPECT_EQ(notified, before);
}

TEST_F(ManagerTest, ListenersAreOnePerIdAndTakenBackByIdentity) {
  (void)reg(HotKey(QStringLiteral("toNextTab"), KeyCode::arrowDown, kAlt));
  QStringList heard;
  auto earlier = makeHotKeyListener([&](const HotKey&) { heard << QStringLiteral("earlier"); });
  auto later = makeHotKeyListener([&](const HotKey&) { heard << QStringLiteral("later"); });
  manager.registerEventListener({QStringLiteral("toNextTab"), QStringLiteral("unbound")}, earlier);
  EXPECT_FALSE(manager.hasListener(QStringLiteral("unbound")));
  manager.registerEventListener({QStringLiteral("toNextTab")}, later);
  manager.onKeyEvent(down(KeyCode::arrowDown, Qt::AltModifier));
  // The earlier one cannot take back what the later one set.
  manager.unregisterEventListener({QStringLiteral("toNextTab")}, earlier);
  manager.onKeyEvent(down(KeyCode::arrowDown, Qt::AltModifier));
  manager.unregisterEventListener({QStringLiteral("toNextTab")}, later);
  EXPECT_FALSE(manager.onKeyEvent(down(KeyCode::arrowDown, Qt::AltModifier)));
  manager.registerEventListener({QStringLiteral("toNextTab")}, earlier);
  manager.onKeyEvent(down(KeyCode::arrowDown, Qt::AltModifier));
  EXPECT_EQ(heard, (QStringList{"later", "later", "earlier"}));
}

TEST_F(ManagerTest, InAppDelivery) {
  (void)reg(HotKey(QStringLiteral("toNextTab"), KeyCode::arrowDown, kAlt));
  (void)reg(HotKey(QStringLiteral("assetDetail"), KeyCode::f10, KeyModifiers{}));
  (void)reg(HotKey(QStringLiteral("showOrHide"), KeyCode::digit1, KeyModifiers{KeyModifier::control, KeyModifier::alt}));
  (void)reg(HotKey(QStringLiteral("cleared")));
  QStringList heard;
  auto listener = makeHotKeyListener([&](const HotKey& h) { heard << h.id(); });
  manager.registerEventListener(
      {QStringLiteral("toNextTab"), QStringLiteral("assetDetail"), QStringLiteral("showOrHide")}, listener);

  struct Case {
    const char* name;
    RawKeyEvent event;
    const char* fires;  // null: nothing
  };
  const Case table[] = {
      {"alt+down", down(KeyCode::arrowDown, Qt::AltModifier), "toNextTab"},
      {"its auto-repeat", down(KeyCode::arrowDown, Qt::AltModifier, RawKeyEvent::Kind::repeat), "toNextTab"},
      {"key-up", down(KeyCode::arrowDown, Qt::AltModifier, RawKeyEvent::Kind::up), nullptr},
      {"shift+alt+down", down(KeyCode::arrowDown, Qt::AltModifier | Qt::ShiftModifier), nullptr},
      {"a further flag", down(KeyCode::arrowDown, Qt::AltModifier | Qt::GroupSwitchModifier), nullptr},
      {"down alone", down(KeyCode::arrowDown, Qt::NoModifier), nullptr},
      {"keypad flag is no modifier", down(KeyCode::arrowDown, Qt::AltModifier | Qt::KeypadModifier), "toNextTab"},
      {"F10", down(KeyCode::f10, Qt::NoModifier), "assetDetail"},
      {"ctrl+F10", down(KeyCode::f10, Qt::ControlModifier), nullptr},
      {"system bindings are not matched here", down(KeyCode::digit1, Qt::ControlModifier | Qt::AltModifier), nullptr},
  };
  for (const Case& c : table) {
    heard.clear();
    manager.onKeyEvent(c.event);
    EXPECT_EQ(heard, c.fires ? QStringList{QString::fromLatin1(c.fires)} : QStringList()) << c.name;
  }

  // From a toolkit key event, as the engine's keyboard hands it on.
  HardwareKeyboard& keyboard = HardwareKeyboard::instance();
  HotKeysManager fed(platform, &keyboard);
  (void)QCoro::waitFor(fed.register_(HotKey(QStringLiteral("toNextTab"), KeyCode::arrowDown, kAlt)));
  fed.registerEventListener({QStringLiteral("toNextTab")}, listener);
  heard.clear();
  keyboard.handleKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier));
  keyboard.handleKeyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::AltModifier));
  EXPECT_EQ(heard, QStringList{"toNextTab"});
}

TEST_F(ManagerTest, SystemPresses) {
  (void)reg(HotKey(QStringLiteral("inApp"), KeyCode::keyQ, kAlt));
  (void)reg(HotKey(QStringLiteral("showOrHide"), KeyCode::keyW, kAlt));
  QStringList heard;
  auto listener = makeHotKeyListener([&](const HotKey& h) { heard << h.id() + u':' + scopeName(h.scope()); });
  manager.registerEventListener({QStringLiteral("inApp"), QStringLiteral("showOrHide")}, listener);
  platform.press(QStringLiteral("showOrHide"));
  platform.press(QStringLiteral("inApp"));  // not a system binding
  platform.press(QStringLiteral("nobody"));
  EXPECT_EQ(heard, QStringList{"showOrHide:system"});

  // A cleared system binding is not delivered.
  (void)reg(HotKey(QStringLiteral("showOrHide")));
  heard.clear();
  platform.press(QStringLiteral("showOrHide"));
  EXPECT_TRUE(heard.isEmpty());
}

}  // namespace
