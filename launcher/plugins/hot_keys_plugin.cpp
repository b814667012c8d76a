#include "launcher/plugins/hot_keys_plugin.h"

#include "launcher/plugins/plugin_channel.h"
#include "launcher/plugins/x11_key_grabber.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/method_table.h"
#include "plugin_host/plugin_registry.h"

#include <QCoreApplication>
#include <QHash>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace qorvi::launcher {

namespace {

QString textAt(const host::json& map, const char* key) {
  auto it = map.find(key);
  return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool isSubWindowProcess() {
  const QStringList args = QCoreApplication::arguments();
  return args.size() >= 2 && args.at(1) == QLatin1String("multi_window");
}

const QHash<QString, uint32_t>& keysyms() {
  static const QHash<QString, uint32_t> table = [] {
    QHash<QString, uint32_t> t;
    for (char c = 'A'; c <= 'Z'; ++c) {
      t.insert(QStringLiteral("key") + QChar(c), XK_a + (c - 'A'));
    }
    for (int d = 0; d <= 9; ++d) {
      t.insert(QStringLiteral("digit%1").arg(d), XK_0 + d);
      t.insert(QStringLiteral("numpad%1").arg(d), XK_KP_0 + d);
    }
    for (int f = 1; f <= 24; ++f) {
      t.insert(QStringLiteral("f%1").arg(f), XK_F1 + (f - 1));
    }
    const std::pair<const char*, uint32_t> named[] = {
        {"enter", XK_Return},
        {"escape", XK_Escape},
        {"backspace", XK_BackSpace},
        {"tab", XK_Tab},
        {"space", XK_space},
        {"add", XK_plus},
        {"minus", XK_minus},
        {"numberSign", XK_numbersign},
        {"multiply", XK_asterisk},
        {"equal", XK_equal},
        {"bracketLeft", XK_bracketleft},
        {"bracketRight", XK_bracketright},
        {"backslash", XK_backslash},
        {"semicolon", XK_semicolon},
        {"quote", XK_apostrophe},
        {"backquote", XK_grave},
        {"comma", XK_comma},
        {"period", XK_period},
        {"slash", XK_slash},
        {"capsLock", XK_Caps_Lock},
        {"printScreen", XK_Print},
        {"scrollLock", XK_Scroll_Lock},
        {"pause", XK_Pause},
        {"insert", XK_Insert},
        {"home", XK_Home},
        {"pageUp", XK_Prior},
        {"delete", XK_Delete},
        {"end", XK_End},
        {"pageDown", XK_Next},
        {"arrowRight", XK_Right},
        {"arrowLeft", XK_Left},
        {"arrowDown", XK_Down},
        {"arrowUp", XK_Up},
        {"numLock", XK_Num_Lock},
        {"numpadDivide", XK_KP_Divide},
        {"numpadMultiply", XK_KP_Multiply},
        {"numpadSubtract", XK_KP_Subtract},
        {"numpadAdd", XK_KP_Add},
        {"numpadEnter", XK_KP_Enter},
        {"numpadDecimal", XK_KP_Decimal},
        {"numpadEqual", XK_KP_Equal},
        {"numpadComma", XK_KP_Separator},
        {"contextMenu", XK_Menu},
        {"help", XK_Help},
        {"select", XK_Select},
        {"undo", XK_Undo},
        {"redo", XK_Redo},
        {"find", XK_Find},
        {"open", XF86XK_Open},
        {"cut", XF86XK_Cut},
        {"copy", XF86XK_Copy},
        {"paste", XF86XK_Paste},
        {"audioVolumeMute", XF86XK_AudioMute},
        {"audioVolumeUp", XF86XK_AudioRaiseVolume},
        {"audioVolumeDown", XF86XK_AudioLowerVolume},
        {"mediaPlay", XF86XK_AudioPlay},
        {"mediaPause", XF86XK_AudioPause},
        {"mediaStop", XF86XK_AudioStop},
        {"mediaTrackNext", XF86XK_AudioNext},
        {"mediaTrackPrevious", XF86XK_AudioPrev},
        {"mediaRecord", XF86XK_AudioRecord},
        {"mediaRewind", XF86XK_AudioRewind},
        {"mediaFastForward", XF86XK_AudioForward},
        {"eject", XF86XK_Eject},
        {"launchMail", XF86XK_Mail},
        {"launchCalendar", XF86XK_Calendar},
        {"browserSearch", XF86XK_Search},
        {"browserHome", XF86XK_HomePage},
        {"browserBack", XF86XK_Back},
        {"browserForward", XF86XK_Forward},
        {"browserStop", XF86XK_Stop},
        {"browserRefresh", XF86XK_Refresh},
        {"browserFavorites", XF86XK_Favorites},
        {"sleep", XF86XK_Sleep},
        {"wakeUp", XF86XK_WakeUp},
        {"power", XF86XK_PowerOff},
        {"brightnessUp", XF86XK_MonBrightnessUp},
        {"brightnessDown", XF86XK_MonBrightnessDown},
        {"zoomIn", XF86XK_ZoomIn},
        {"zoomOut", XF86XK_ZoomOut},
        {"close", XF86XK_Close},
        {"save", XF86XK_Save},
        {"newKey", XF86XK_New},
    };
    for (const auto& [name, sym] : named) {
      t.insert(QString::fromLatin1(name), sym);
    }
    return t;
  }();
  return table;
}

}  // namespace

void HotKeysPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, isSubWindowProcess() ? Mode::windowOnly : Mode::systemWide);
}

void HotKeysPlugin::registerWithRegistrar(host::PluginRegistrar* registrar, Mode mode) {
  auto plugin = std::make_shared<HotKeysPlugin>(mode);
  plugin->_channel = bindChannel(registrar, QStringLiteral("hot_keys"), plugin);
  if (X11KeyGrabber* grabber = mode == Mode::systemWide ? X11KeyGrabber::instance() : nullptr) {
    grabber->setPressHandler(plugin.get(), [channel = plugin->_channel](const QString& id) {
      if (auto ch = channel.lock()) {
        host::json args = host::json::object();
        args["id"] = id.toStdString();
        ch->invokeMethod(QStringLiteral("onKeyDown"), std::move(args), [](const host::MethodReply&) {});
      }
    });
  }
}

HotKeysPlugin::HotKeysPlugin(Mode mode) : _mode(mode) {}

HotKeysPlugin::~HotKeysPlugin() {
  // The engine is going: its combinations go back to the system.
  if (_mode == Mode::systemWide) {
    if (X11KeyGrabber* grabber = X11KeyGrabber::instance()) {
      grabber->removeOwner(this);
    }
  }
}

uint32_t HotKeysPlugin::keysymOf(const QString& keyCodeName) { return keysyms().value(keyCodeName, 0); }

void HotKeysPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  static const host::MethodTable<HotKeysPlugin> methods{
      {"register", &HotKeysPlugin::registerKey},
      {"unregister", &HotKeysPlugin::unregisterKey},
  };
  methods.dispatch(*this, call, result);
}

void HotKeysPlugin::registerKey(const host::json& args, const host::MethodResult& result) {
  if (!args.is_object() || !args.contains("id") || !args["id"].is_string()) {
    result.error(QStringLiteral("bad_arguments"), QStringLiteral("register needs a map with the text \"id\""));
    return;
  }
  const QString id = textAt(args, "id");
  const bool cleared = !args.contains("keyCode") || args["keyCode"].is_null();
  const QString keyCode = textAt(args, "keyCode");
  const uint32_t keysym = cleared ? 0 : keysymOf(keyCode);
  if (!cleared && keysym == 0) {
    result.error(QStringLiteral("unsupported_key"),
                 QStringLiteral("The key %1 cannot be registered system-wide").arg(keyCode));
    return;
  }
  if (_mode == Mode::windowOnly) {
    result.success(true);
    return;
  }
  X11KeyGrabber* grabber = X11KeyGrabber::instance();
  if (grabber == nullptr) {
    // No X11 display (Wayland, offscreen): system-wide keys are not available.
    result.success(false);
    return;
  }
  if (cleared) {
    grabber->release(this, id);
    result.success(true);
    return;
  }
  QStringList modifiers;
  if (auto it = args.find("modifiers"); it != args.end() && it->is_array()) {
    for (const host::json& m : *it) {
      if (m.is_string()) {
        modifiers << QString::fromStdString(m.get<std::string>());
      }
    }
  }
  if (std::optional<X11KeyGrabber::Error> error = grabber->grab(this, id, keysym, modifiers)) {
    result.error(error->code, error->message);
    return;
  }
  result.success(true);
}

void HotKeysPlugin::unregisterKey(const host::json& args, const host::MethodResult& result) {
  if (!args.is_object() || !args.contains("id") || !args["id"].is_string()) {
    result.error(QStringLiteral("bad_arguments"), QStringLiteral("unregister needs a map with the text \"id\""));
    return;
  }
  X11KeyGrabber* grabber = _mode == Mode::systemWide ? X11KeyGrabber::instance() : nullptr;
  result.success(grabber != nullptr ? grabber->release(this, textAt(args, "id")) : true);
}

}  // namespace qorvi::launcher
