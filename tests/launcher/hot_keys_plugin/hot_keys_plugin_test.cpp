// The native hot-key plug-in against a real X server (this test runs under
// Xvfb): system-wide grabs, their presses with the lock keys on, a
// combination another program holds, and App's registry on top of it.
#include "hot_keys/hot_keys_manager.h"
#include "launcher/plugins/hot_keys_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace qorvi;
using host::json;
using host::MethodReply;
using launcher::HotKeysPlugin;

// One engine with the plug-in, and App's end of "hot_keys" recording presses.
struct Engine {
  explicit Engine(HotKeysPlugin::Mode mode) {
    HotKeysPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("HotKeysPlugin")), mode);
    channel.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& result) {
      if (call.method == QLatin1String("onKeyDown")) {
        pressed << QString::fromStdString(call.arguments.value("id", std::string()));
      }
      result.success(nullptr);
    });
  }

  MethodReply call(const QString& method, json args) { return QCoro::waitFor(channel.invoke(method, std::move(args))); }
  MethodReply registerKey(const char* id, const char* key, std::vector<std::string> modifiers) {
    return call(QStringLiteral("register"),
                {{"id", id}, {"scope", "system"}, {"keyCode", key}, {"modifiers", json(modifiers)}});
  }

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  host::MethodChannel channel{app, QStringLiteral("hot_keys")};
  QStringList pressed;
};

// The channel error a registration failed with, if any (QCoro's waitFor does
// not carry exceptions out).
QCoro::Task<std::optional<hot_keys::HotKeysChannelError>> failureOf(QCoro::Task<hot_keys::RegisterResult> task) {
  try {
    (void)co_await std::move(task);
  } catch (const hot_keys::HotKeysChannelError& e) {
    co_return e;
  }
  co_return std::nullopt;
}

void xdotool(const QStringList& args) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

// Another program on the same X server.
class OtherClient {
public:
  OtherClient() : _display(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (_display != nullptr) {
      XCloseDisplay(_display);
    }
  }

  // Grabs the key with exactly these modifier masks; false when refused.
  bool grab(KeySym sym, unsigned int mods) {
    s_failed = false;
    XErrorHandler previous = XSetErrorHandler(&OtherClient::onError);
    XGrabKey(_display, XKeysymToKeycode(_display, sym), mods, DefaultRootWindow(_display), False, GrabModeAsync,
             GrabModeAsync);
    XSync(_display, False);
    XSetErrorHandler(previous);
    return !s_failed;
  }
  void ungrab(KeySym sym, unsigned int mods) {
    XUngrabKey(_display, XKeysymToKeycode(_display, sym), mods, DefaultRootWindow(_display));
    XSync(_display, False);
  }

  [[nodiscard]] unsigned int lockedMods() const {
    XkbStateRec state{};
    XkbGetState(_display, XkbUseCoreKbd, &state);
    return state.locked_mods;
  }

private:
  static int onError(Display*, XErrorEvent*) {
    s_failed = true;
    return 0;
  }
  static inline bool s_failed = false;
  Display* _display;
};

class HotKeysPluginTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    setLock(LockMask, false);
    setLock(Mod2Mask, false);
  }
  void TearDown() override {
    setLock(LockMask, false);
    setLock(Mod2Mask, false);
  }

  // Toggles Caps Lock (LockMask) or Num Lock (Mod2Mask) until the server reports `on`.
  void setLock(unsigned int mask, bool on) {
    if (((other.lockedMods() & mask) != 0) != on) {
      xdotool({QStringLiteral("key"), mask == LockMask ? QStringLiteral("Caps_Lock") : QStringLiteral("Num_Lock")});
    }
    ASSERT_TRUE(test::waitUntil([&] { return ((other.lockedMods() & mask) != 0) == on; }, 5000));
  }

  OtherClient other;
};

TEST_F(HotKeysPluginTest, GrabbedCombinationFiresWithAnyLockState) {
  Engine main(HotKeysPlugin::Mode::systemWide);
  MethodReply reply = main.registerKey("showOrHide", "digit1", {"control", "alt"});
  ASSERT_TRUE(reply.isSuccess()) << reply.message.toStdString();
  EXPECT_EQ(reply.value, true);

  // No window of the application exists, let alone has the focus.
  const struct {
    unsigned int caps;
    unsigned int num;
  } states[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  int expected = 0;
  for (const auto& s : states) {
    setLock(LockMask, s.caps);
    setLock(Mod2Mask, s.num);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")});
    ++expected;
    ASSERT_TRUE(test::waitUntil([&] { return main.pressed.size() == expected; }, 5000))
        << "caps " << s.caps << " num " << s.num;
  }
  EXPECT_EQ(main.pressed, QStringList(expected, QStringLiteral("showOrHide")));

  // The combination with a further modifier is not the grabbed one.
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+1")});
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")});
  ASSERT_TRUE(test::waitUntil([&] { return main.pressed.size() == expected + 1; }, 5000));
  EXPECT_EQ(main.pressed.size(), expected + 1);
}

TEST_F(HotKeysPluginTest, UnregisterAndClearingReleaseTheCombination) {
  Engine main(HotKeysPlugin::Mode::systemWide);
  ASSERT_TRUE(main.registerKey("showOrHide", "digit1", {"control", "alt"}).isSuccess());
  EXPECT_FALSE(other.grab(XK_1, ControlMask | Mod1Mask));

  EXPECT_EQ(main.call(QStringLiteral("unregister"), {{"id", "showOrHide"}}).value, true);
  EXPECT_TRUE(other.grab(XK_1, ControlMask | Mod1Mask));
  other.ungrab(XK_1, ControlMask | Mod1Mask);
  // Nothing left to release.
  EXPECT_EQ(main.call(QStringLiteral("unregister"), {{"id", "showOrHide"}}).value, false);

  // "register" without a key code is a cleared binding: it releases the id.
  ASSERT_TRUE(main.registerKey("showOrHide", "keyK", {"control", "alt"}).isSuccess());
  ASSERT_TRUE(main.call(QStringLiteral("register"), {{"id", "showOrHide"}, {"scope", "system"}, {"modifiers", json::array()}})
                  .isSuccess());
  EXPECT_TRUE(other.grab(XK_k, ControlMask | Mod1Mask));
  other.ungrab(XK_k, ControlMask | Mod1Mask);
}

TEST_F(HotKeysPluginTest, CombinationHeldElsewhereIsAnErrorAndKeepsTheOldGrab) {
  Engine main(HotKeysPlugin::Mode::systemWide);
  ASSERT_TRUE(main.registerKey("showOrHide", "digit1", {"control", "alt"}).isSuccess());

  // Another program holds ctrl+alt+2; another only its Caps Lock variant.
  ASSERT_TRUE(other.grab(XK_2, ControlMask | Mod1Mask));
  MethodReply refused = main.registerKey("showOrHide", "digit2", {"control", "alt"});
  EXPECT_EQ(refused.kind, MethodReply::Kind::Error);
  EXPECT_EQ(refused.code, QStringLiteral("grab_failed"));
  other.ungrab(XK_2, ControlMask | Mod1Mask);

  ASSERT_TRUE(other.grab(XK_3, ControlMask | Mod1Mask | LockMask));
  EXPECT_EQ(main.registerKey("showOrHide", "digit3", {"control", "alt"}).code, QStringLiteral("grab_failed"));
  // The variants taken before the refusal went back.
  EXPECT_TRUE(other.grab(XK_3, ControlMask | Mod1Mask));
  other.ungrab(XK_3, ControlMask | Mod1Mask);
  other.ungrab(XK_3, ControlMask | Mod1Mask | LockMask);

  // The id still holds its old combination, and it still fires.
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")});
  ASSERT_TRUE(test::waitUntil([&] { return main.pressed.size() == 1; }, 5000));

  // Moving to a free combination releases the old one.
  ASSERT_TRUE(main.registerKey("showOrHide", "digit4", {"control", "alt"}).isSuccess());
  EXPECT_TRUE(other.grab(XK_1, ControlMask | Mod1Mask));
  other.ungrab(XK_1, ControlMask | Mod1Mask);
}

TEST_F(HotKeysPluginTest, BadCallsAreErrors) {
  Engine main(HotKeysPlugin::Mode::systemWide);
  EXPECT_EQ(main.registerKey("a", "gameButtonA", {"control"}).code, QStringLiteral("unsupported_key"));
  EXPECT_EQ(main.registerKey("a", "keyA", {"fn"}).code, QStringLiteral("unsupported_modifier"));
  EXPECT_EQ(main.call(QStringLiteral("register"), json::array()).code, QStringLiteral("bad_arguments"));
  EXPECT_EQ(main.call(QStringLiteral("unregister"), {{"id", 3}}).code, QStringLiteral("bad_arguments"));
  EXPECT_EQ(main.call(QStringLiteral("onKeyDown"), {{"id", "a"}}).kind, MethodReply::Kind::NotImplemented);

  // Within one process a combination belongs to one id.
  ASSERT_TRUE(main.registerKey("a", "keyJ", {"control", "alt"}).isSuccess());
  EXPECT_EQ(main.registerKey("b", "keyJ", {"control", "alt"}).code, QStringLiteral("already_registered"));
  // Registering the combination an id already holds is fine.
  EXPECT_TRUE(main.registerKey("a", "keyJ", {"alt", "control"}).isSuccess());
}

TEST_F(HotKeysPluginTest, SubWindowEnginesAnswerWithoutGrabbing) {
  Engine sub(HotKeysPlugin::Mode::windowOnly);
  MethodReply reply = sub.registerKey("showOrHide", "digit1", {"control", "alt"});
  ASSERT_TRUE(reply.isSuccess());
  EXPECT_EQ(reply.value, true);
  EXPECT_TRUE(other.grab(XK_1, ControlMask | Mod1Mask));
  other.ungrab(XK_1, ControlMask | Mod1Mask);
  EXPECT_EQ(sub.call(QStringLiteral("unregister"), {{"id", "showOrHide"}}).value, true);
}

TEST_F(HotKeysPluginTest, EngineGoingReleasesItsGrabs) {
  {
    Engine main(HotKeysPlugin::Mode::systemWide);
    ASSERT_TRUE(main.registerKey("showOrHide", "digit5", {"control", "alt"}).isSuccess());
  }
  EXPECT_TRUE(other.grab(XK_5, ControlMask | Mod1Mask));
  other.ungrab(XK_5, ControlMask | Mod1Mask);
}

// App's registry over the real plug-in.
class AppOverPluginTest : public HotKeysPluginTest {
protected:
  Engine main{HotKeysPlugin::Mode::systemWide};
  hot_keys::MethodChannelHotKeys platform{main.app};
  hot_keys::HotKeysManager manager{platform};
};

TEST_F(AppOverPluginTest, SystemWideBindingReachesItsListener) {
  QStringList heard;
  hot_keys::HotKey binding(QStringLiteral("showOrHide"), hot_keys::KeyCode::digit1,
                           hot_keys::KeyModifiers{hot_keys::KeyModifier::control, hot_keys::KeyModifier::alt},
                           hot_keys::HotKeyScope::system);
  ASSERT_TRUE(QCoro::waitFor(manager.register_(binding)).isSuccess());
  manager.registerEventListener({QStringLiteral("showOrHide")},
                                hot_keys::makeHotKeyListener([&](const hot_keys::HotKey& k) { heard << k.id(); }));
  setLock(LockMask, true);
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+1")});
  ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 1; }, 5000));
  EXPECT_EQ(heard.first(), QStringLiteral("showOrHide"));
}

TEST_F(AppOverPluginTest, FailedGrabRollsTheBindingBack) {
  using hot_keys::HotKey;
  using hot_keys::HotKeyScope;
  using hot_keys::KeyModifier;
  using hot_keys::makeHotKeyListener;
  using Code = hot_keys::KeyCode;
  const hot_keys::KeyModifiers ctrlAlt{KeyModifier::control, KeyModifier::alt};
  ASSERT_TRUE(other.grab(XK_6, ControlMask | Mod1Mask));

  // A new id: the error reaches the caller and no binding stays.
  int notified = 0;
  QObject context;
  manager.listen(&context, [&] { ++notified; });
  EXPECT_TRUE(QCoro::waitFor(failureOf(
      manager.register_(HotKey(QStringLiteral("showOrHide"), Code::digit6, ctrlAlt, HotKeyScope::system)))));
  EXPECT_FALSE(manager.getHotKey(QStringLiteral("showOrHide")));
  EXPECT_EQ(manager.export_(), Json::array());
  EXPECT_EQ(notified, 0);

  // An id that had a binding keeps it, and it still fires.
  const HotKey held(QStringLiteral("showOrHide"), Code::digit7, ctrlAlt, HotKeyScope::system);
  ASSERT_TRUE(QCoro::waitFor(manager.register_(held)).isSuccess());
  auto failure = QCoro::waitFor(failureOf(
      manager.register_(HotKey(QStringLiteral("showOrHide"), Code::digit6, ctrlAlt, HotKeyScope::system))));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error().code, QStringLiteral("grab_failed"));
  EXPECT_EQ(manager.getHotKey(QStringLiteral("showOrHide")), std::optional<HotKey>(held));
  QStringList heard;
  manager.registerEventListener({QStringLiteral("showOrHide")},
                                makeHotKeyListener([&](const HotKey& k) { heard << k.id(); }));
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+7")});
  ASSERT_TRUE(test::waitUntil([&] { return heard.size() == 1; }, 5000));
  other.ungrab(XK_6, ControlMask | Mod1Mask);
}

}  // namespace
