// In-application hot keys against real key presses on an X server (this test
// runs under Xvfb): the lock keys being on must not keep a binding from
// matching, and a further modifier must.
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

using namespace qorvi;
using hot_keys::HotKey;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;
using Code = hot_keys::KeyCode;

void xdotool(const QStringList& args) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

class InAppKeysTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    ASSERT_NE(display, nullptr);
    (void)QCoro::waitFor(manager.register_(HotKey(QStringLiteral("toNextTab"), Code::arrowDown, KeyModifiers{KeyModifier::alt})));
    (void)QCoro::waitFor(manager.register_(HotKey(QStringLiteral("sentinel"), Code::keyS, KeyModifiers{KeyModifier::control})));
    manager.registerEventListener({QStringLiteral("toNextTab"), QStringLiteral("sentinel")},
                                  hot_keys::makeHotKeyListener([this](const HotKey& h) { heard << h.id(); }));
    window.show();
    window.activateWindow();
    if (!test::waitUntil([&] { return QApplication::activeWindow() == &window; }, 3000)) {
      xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())});
    }
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == &window && window.hasFocus(); }, 5000));
    setLock(LockMask, false);
    setLock(Mod2Mask, false);
  }
  void TearDown() override {
    setLock(LockMask, false);
    setLock(Mod2Mask, false);
    if (display != nullptr) {
      XCloseDisplay(display);
    }
  }

  unsigned int lockedMods() {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.locked_mods;
  }
  void setLock(unsigned int mask, bool on) {
    if (((lockedMods() & mask) != 0) != on) {
      xdotool({QStringLiteral("key"), mask == LockMask ? QStringLiteral("Caps_Lock") : QStringLiteral("Num_Lock")});
    }
    ASSERT_TRUE(test::waitUntil([&] { return ((lockedMods() & mask) != 0) == on; }, 5000));
  }

  // Presses `keys`, then the sentinel; answers what fired before the sentinel.
  QStringList pressThenSentinel(const QString& keys) {
    heard.clear();
    xdotool({QStringLiteral("key"), keys, QStringLiteral("ctrl+s")});
    if (!test::waitUntil([&] { return heard.contains(QStringLiteral("sentinel")); }, 5000)) {
      return {QStringLiteral("<no sentinel>")};
    }
    return heard.mid(0, heard.indexOf(QStringLiteral("sentinel")));
  }

  Display* display = XOpenDisplay(nullptr);
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager manager{platform, &hot_keys::HardwareKeyboard::instance()};
  QLineEdit window;  // a focused control that also receives the keys
  QStringList heard;
};

TEST_F(InAppKeysTest, MatchingTable) {
  struct Case {
    bool caps;
    bool num;
    const char* keys;
    bool fires;
  };
  const Case table[] = {
      {false, false, "alt+Down", true},
      {false, false, "shift+alt+Down", false},
      {false, false, "ctrl+alt+Down", false},
      {false, false, "Down", false},
      {true, false, "alt+Down", true},
      {true, false, "shift+alt+Down", false},
      {false, true, "alt+Down", true},
      {true, true, "alt+Down", true},
  };
  for (const Case& c : table) {
    setLock(LockMask, c.caps);
    setLock(Mod2Mask, c.num);
    EXPECT_EQ(pressThenSentinel(QString::fromLatin1(c.keys)),
              c.fires ? QStringList{QStringLiteral("toNextTab")} : QStringList())
        << c.keys << " caps " << c.caps << " num " << c.num;
  }
}

TEST_F(InAppKeysTest, TheFocusedControlStillGetsTheKey) {
  window.clear();
  (void)QCoro::waitFor(manager.register_(HotKey(QStringLiteral("typed"), Code::keyQ, KeyModifiers{KeyModifier::shift})));
  int fired = 0;
  manager.registerEventListener({QStringLiteral("typed")}, hot_keys::makeHotKeyListener([&](const HotKey&) { ++fired; }));
  xdotool({QStringLiteral("key"), QStringLiteral("shift+q")});
  ASSERT_TRUE(test::waitUntil([&] { return fired == 1 && window.text() == QLatin1String("Q"); }, 5000))
      << window.text().toStdString();
}

// On the US layout "+", "*" and the double quote are typed with shift: a
// binding on them fires on that press, and the unshifted key stays its own.
TEST_F(InAppKeysTest, ShiftedSymbolsAreTheirOwnKeys) {
  (void)QCoro::waitFor(manager.register_(HotKey(QStringLiteral("plus"), Code::add, KeyModifiers{KeyModifier::shift})));
  (void)QCoro::waitFor(
      manager.register_(HotKey(QStringLiteral("star"), Code::multiply, KeyModifiers{KeyModifier::shift})));
  (void)QCoro::waitFor(
      manager.register_(HotKey(QStringLiteral("quote"), Code::quote, KeyModifiers{KeyModifier::shift})));
  (void)QCoro::waitFor(manager.register_(HotKey(QStringLiteral("equal"), Code::equal, KeyModifiers{KeyModifier::alt})));
  manager.registerEventListener(
      {QStringLiteral("plus"), QStringLiteral("star"), QStringLiteral("quote"), QStringLiteral("equal")},
      hot_keys::makeHotKeyListener([this](const HotKey& h) { heard << h.id(); }));
  EXPECT_EQ(pressThenSentinel(QStringLiteral("shift+equal")), QStringList{QStringLiteral("plus")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("shift+8")), QStringList{QStringLiteral("star")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("shift+apostrophe")), QStringList{QStringLiteral("quote")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("alt+equal")), QStringList{QStringLiteral("equal")});
  EXPECT_EQ(pressThenSentinel(QStringLiteral("apostrophe")), QStringList());
}

}  // namespace
