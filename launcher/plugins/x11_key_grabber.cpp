#include "launcher/plugins/x11_key_grabber.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qorvi::launcher {

namespace {

constexpr uint16_t kAnyModifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                      XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
constexpr int kBadAccess = 10;

xcb_connection_t* conn(void* c) { return static_cast<xcb_connection_t*>(c); }

bool isKeypadKeysym(uint32_t keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

}  // namespace

X11KeyGrabber* X11KeyGrabber::instance() {
  static std::unique_ptr<X11KeyGrabber> grabber = []() -> std::unique_ptr<X11KeyGrabber> {
    auto* app = qGuiApp;
    if (app == nullptr) {
      return nullptr;
    }
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || x11->display() == nullptr) {
      return nullptr;
    }
    std::unique_ptr<X11KeyGrabber> g(new X11KeyGrabber(x11->connection(), DefaultRootWindow(x11->display())));
    app->installNativeEventFilter(g.get());
    return g;
  }();
  return grabber.get();
}

X11KeyGrabber::X11KeyGrabber(void* connection, uint32_t root) : _connection(connection), _root(root) {
  refreshModifierMasks();
}

uint8_t X11KeyGrabber::keycodeOf(uint32_t keysym) const {
  const xcb_setup_t* setup = xcb_get_setup(conn(_connection));
  const uint8_t first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
      conn(_connection), xcb_get_keyboard_mapping(conn(_connection), first, count), nullptr);
  if (reply == nullptr) {
    return 0;
  }
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  uint8_t found = 0;
  // The unshifted level names the key; keypad digits live on the Num Lock
  // level of their key.
  const int levels = isKeypadKeysym(keysym) ? 2 : 1;
  for (int level = 0; level < levels && found == 0; ++level) {
    for (int i = 0; i < count && level < perCode; ++i) {
      if (syms[i * perCode + level] == keysym) {
        found = static_cast<uint8_t>(first + i);
        break;
      }
    }
  }
  std::free(reply);
  return found;
}

void X11KeyGrabber::refreshModifierMasks() {
  _altMask = XCB_MOD_MASK_1;
  _metaMask = XCB_MOD_MASK_4;
  _numLockMask = XCB_MOD_MASK_2;
  xcb_get_modifier_mapping_reply_t* reply =
      xcb_get_modifier_mapping_reply(conn(_connection), xcb_get_modifier_mapping(conn(_connection)), nullptr);
  if (reply == nullptr) {
    return;
  }
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
  const int perModifier = reply->keycodes_per_modifier;
  auto maskOf = [&](uint32_t keysym, uint16_t fallback) -> uint16_t {
    const uint8_t code = keycodeOf(keysym);
    if (code == 0) {
      return fallback;
    }
    for (int mod = 0; mod < 8; ++mod) {
      for (int k = 0; k < perModifier; ++k) {
        if (codes[mod * perModifier + k] == code) {
          return static_cast<uint16_t>(1u << mod);
        }
      }
    }
    return fallback;
  };
  _altMask = maskOf(XK_Alt_L, XCB_MOD_MASK_1);
  _metaMask = maskOf(XK_Super_L, XCB_MOD_MASK_4);
  _numLockMask = maskOf(XK_Num_Lock, XCB_MOD_MASK_2);
  std::free(reply);
}

std::vector<uint16_t> X11KeyGrabber::lockVariants() const {
  return {0, XCB_MOD_MASK_LOCK, _numLockMask, static_cast<uint16_t>(XCB_MOD_MASK_LOCK | _numLockMask)};
}

int X11KeyGrabber::grabVariants(uint8_t keycode, uint16_t modifiers) {
  std::vector<uint16_t> variants = lockVariants();
  std::vector<xcb_void_cookie_t> cookies;
  for (uint16_t v : variants) {
    // Not owner events: the press is reported on the root window even when
    // one of this application's windows has the focus.
    cookies.push_back(xcb_grab_key_checked(conn(_connection), 0, _root, modifiers | v, keycode,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  }
  int failure = 0;
  std::vector<uint16_t> taken;
  for (size_t i = 0; i < cookies.size(); ++i) {
    if (xcb_generic_error_t* error = xcb_request_check(conn(_connection), cookies[i])) {
      failure = error->error_code;
      std::free(error);
    } else {
      taken.push_back(variants[i]);
    }
  }
  if (failure != 0) {
    for (uint16_t v : taken) {
      xcb_ungrab_key(conn(_connection), keycode, _root, modifiers | v);
    }
    xcb_flush(conn(_connection));
  }
  return failure;
}

void X11KeyGrabber::ungrabVariants(uint8_t keycode, uint16_t modifiers) {
  std::vector<xcb_void_cookie_t> cookies;
  for (uint16_t v : lockVariants()) {
    cookies.push_back(xcb_ungrab_key_checked(conn(_connection), keycode, _root, modifiers | v));
  }
  // Wait for the server: once "unregister" answers, another program can take
  // the combination at once.
  for (const xcb_void_cookie_t& cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(conn(_connection), cookie)) {
      std::free(error);
    }
  }
}

int X11KeyGrabber::indexOf(const void* owner, const QString& id) const {
  for (size_t i = 0; i < _grabs.size(); ++i) {
    if (_grabs[i].owner == owner && _grabs[i].id == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::optional<X11KeyGrabber::Error> X11KeyGrabber::grab(const void* owner, const QString& id, uint32_t keysym,
                                                        const QStringList& modifiers) {
  refreshModifierMasks();
  uint16_t mask = 0;
  for (const QString& m : modifiers) {
    if (m == QLatin1String("shift")) {
      mask |= XCB_MOD_MASK_SHIFT;
    } else if (m == QLatin1String("control")) {
      mask |= XCB_MOD_MASK_CONTROL;
    } else if (m == QLatin1String("alt")) {
      mask |= _altMask;
    } else if (m == QLatin1String("meta")) {
      mask |= _metaMask;
    } else {
      return Error{QStringLiteral("unsupported_modifier"),
                   QStringLiteral("The modifier %1 cannot be grabbed on this system").arg(m)};
    }
  }
  const uint8_t keycode = keycodeOf(keysym);
  if (keycode == 0) {
    return Error{QStringLiteral("unsupported_key"), QStringLiteral("The keyboard has no such key")};
  }
  const int current = indexOf(owner, id);
  if (current >= 0 && _grabs[current].keycode == keycode && _grabs[current].modifiers == mask) {
    return std::nullopt;  // already held exactly so
  }
  for (const Grab& g : _grabs) {
    if (g.keycode == keycode && g.modifiers == mask) {
      return Error{QStringLiteral("already_registered"),
                   QStringLiteral("The key combination is already registered as %1").arg(g.id)};
    }
  }
  if (const int code = grabVariants(keycode, mask); code != 0) {
    if (code == kBadAccess) {
      return Error{QStringLiteral("grab_failed"),
                   QStringLiteral("The key combination is already taken by another application")};
    }
    return Error{QStringLiteral("grab_failed"), QStringLiteral("The X server refused the grab (error %1)").arg(code)};
  }
  if (current >= 0) {
    ungrabVariants(_grabs[current].keycode, _grabs[current].modifiers);
    _grabs[current].keycode = keycode;
    _grabs[current].modifiers = mask;
    _grabs[current].down = false;
  } else {
    _grabs.push_back(Grab{owner, id, keycode, mask});
  }
  return std::nullopt;
}

bool X11KeyGrabber::release(const void* owner, const QString& id) {
  const int i = indexOf(owner, id);
  if (i < 0) {
    return false;
  }
  ungrabVariants(_grabs[i].keycode, _grabs[i].modifiers);
  _grabs.erase(_grabs.begin() + i);
  return true;
}

void X11KeyGrabber::releaseAll(const void* owner) {
  for (size_t i = _grabs.size(); i-- > 0;) {
    if (_grabs[i].owner == owner) {
      ungrabVariants(_grabs[i].keycode, _grabs[i].modifiers);
      _grabs.erase(_grabs.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void X11KeyGrabber::setPressHandler(const void* owner, PressHandler handler) {
  for (Owner& o : _owners) {
    if (o.owner == owner) {
      o.handler = std::move(handler);
      return;
    }
  }
  _owners.push_back(Owner{owner, std::move(handler)});
}

void X11KeyGrabber::removeOwner(const void* owner) {
  releaseAll(owner);
  _owners.erase(std::remove_if(_owners.begin(), _owners.end(), [owner](const Owner& o) { return o.owner == owner; }),
                _owners.end());
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || _grabs.empty()) {
    return false;
  }
  auto* event = static_cast<xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7f;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
    return false;
  }
  auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
  if (key->event != _root) {
    return false;  // an ordinary key event of one of the application's windows
  }
  // Lock states are not part of a combination.
  const uint16_t state = key->state & kAnyModifierMask & ~(XCB_MOD_MASK_LOCK | _numLockMask);
  if (type == XCB_KEY_RELEASE) {
    bool ours = false;
    for (Grab& g : _grabs) {
      if (g.keycode == key->detail) {
        g.down = false;
        ours = true;
      }
    }
    _lastReleaseTime = key->time;
    _lastReleaseKeycode = key->detail;
    return ours;
  }
  for (Grab& g : _grabs) {
    if (g.keycode != key->detail || g.modifiers != state) {
      continue;
    }
    // Holding the combination fires once: a server without detectable
    // auto-repeat sends each repeat as a release and a press of one instant.
    const bool repeat = g.down || (_lastReleaseKeycode == key->detail && _lastReleaseTime == key->time);
    g.down = true;
    if (repeat) {
      return true;
    }
    for (const Owner& o : _owners) {
      if (o.owner == g.owner && o.handler) {
        // Later: the handler talks to App, which may hide or show windows.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handler = o.handler, id = g.id] { handler(id); }, Qt::QueuedConnection);
      }
    }
    return true;
  }
  return false;
}

}  // namespace qorvi::launcher
