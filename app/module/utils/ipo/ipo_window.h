// Opening the IPO window (kind "ipo_center"): the IPO centre, one IPO's
// subscription form or one application's record in a window of its own,
// after a trade login. There is one at most: every later call brings the open
// window to the front and moves it to the page asked for, through the senders
// of IPOWindowMethod. Names only the kind, its arguments and its frame, so
// every screen can open it without including its pages.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module {

class IPOWindow final {
public:
  inline static const QString kType = QStringLiteral("ipo_center");
  static constexpr QSize kSize{380, 725};
  // One and a half times the first frame; frames are whole pixels, so the
  // half pixel of 1087.5 goes.
  static constexpr QSize kMaximumSize{570, 1087};
  // How long a new window may take to announce itself before the next call
  // goes on without it.
  static constexpr std::chrono::milliseconds kAnnounceTimeout{30000};

  using OnOpen = std::function<QCoro::Task<void>()>;

  IPOWindow() = delete;

  // The centre; an open window is moved to `tabIndex` ("toCenter") when
  // `force`, else only brought to the front. Completes once the opening has
  // started: callers do not wait for the window.
  static QCoro::Task<void> showCenter(bool force = true, std::optional<int> tabIndex = std::nullopt);
  // The subscription form of `availableItem` for `stockCode`.
  static QCoro::Task<void> showApply(QString stockCode, quote::ipo::AvailableItem availableItem);
  // One application's record.
  static QCoro::Task<void> showRecodeDetail(QString orderNumber, QString stockCode, QString stockName);

  // The one road of the three: a trade login first (stops silently when the
  // user does not complete it, then waits for the pop-ups after a fresh
  // login); then an open window is brought to the front and `onOpen` runs,
  // else a window is made from `argsJson` and shown (without `onOpen`).
  // One window step at a time per engine: a call made while another creates
  // the window waits until that window has announced itself, then finds it.
  // Failures are logged, never thrown.
  static QCoro::Task<void> _show(QString argsJson, OnOpen onOpen);

  // The start arguments, keys in this order: {"type"} plus "tabIndex" only
  // when given; {"type", "entryType": "apply", "stockCode", "availableItem"};
  // {"type", "entryType": "record", "orderNumber", "stockName", "stockCode"}.
  [[nodiscard]] static Json centerArguments(std::optional<int> tabIndex);
  [[nodiscard]] static Json applyArguments(const QString& stockCode, const quote::ipo::AvailableItem& availableItem);
  [[nodiscard]] static Json recordArguments(const QString& orderNumber, const QString& stockCode,
                                            const QString& stockName);
  // 380 × 725 centred, resizable up to kMaximumSize and no smaller, no full screen.
  [[nodiscard]] static window::WindowOptions windowOptions();
};

}  // namespace qorvi::module
