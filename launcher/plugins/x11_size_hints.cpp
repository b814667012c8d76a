#include "launcher/plugins/x11_size_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qorvi::launcher {

namespace {

// ICCCM's WM_SIZE_HINTS: 18 CARD32; the aspect pairs follow the increments.
constexpr int kHintWords = 18;
constexpr std::uint32_t kPAspect = 1u << 7;
constexpr int kFlags = 0;
constexpr int kMinAspectNum = 11;
constexpr int kMinAspectDen = 12;
constexpr int kMaxAspectNum = 13;
constexpr int kMaxAspectDen = 14;
// The ratio's resolution: 1350 : 668 is written as 20210 : 10000.
constexpr std::uint32_t kDenominator = 10000;

}  // namespace

void applyX11AspectHint(QWidget* window, double ratio) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !window || !window->testAttribute(Qt::WA_WState_Created)) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  std::array<std::uint32_t, kHintWords> hints{};
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kHintWords);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    const int words = std::min(xcb_get_property_value_length(reply) / 4, kHintWords);
    if (reply->format == 32 && words > 0) std::memcpy(hints.data(), xcb_get_property_value(reply), words * 4);
    std::free(reply);
  }
  if (ratio > 0 && std::isfinite(ratio)) {
    const auto num = static_cast<std::uint32_t>(std::lround(ratio * kDenominator));
    hints[kFlags] |= kPAspect;
    hints[kMinAspectNum] = hints[kMaxAspectNum] = num;
    hints[kMinAspectDen] = hints[kMaxAspectDen] = kDenominator;
  } else {
    hints[kFlags] &= ~kPAspect;
    hints[kMinAspectNum] = hints[kMaxAspectNum] = hints[kMinAspectDen] = hints[kMaxAspectDen] = 0;
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      kHintWords, hints.data());
  xcb_flush(connection);
}

}  // namespace qorvi::launcher
