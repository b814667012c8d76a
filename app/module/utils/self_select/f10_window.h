// Opening the company-data window (kind "f10", "个股资料"): 880 × 600,
// centred, never smaller. There is one at most: an open window is re-aimed
// at the new security and tab (F10Event::updateInfo) and brought to the
// front. Names only the kind, its arguments and its frame, so every screen
// can open it without including its pages.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::self_select {

class F10Window final {
public:
  inline static const QString kType = QStringLiteral("f10");
  static constexpr QSize kSize{880, 600};
  // Start arguments.
  inline static const std::string kInitialIndex = "initialIndex";
  inline static const std::string kReportIndex = "reportIndex";
  inline static const std::string kQuoteInfo = "quote_info";

  F10Window() = delete;

  // `quoteJson` is the security's quote in its window-crossing form.
  static QCoro::Task<void> show(Json quoteJson, int initialIndex = 0, int reportIndex = 0);
  // Whether the company-data hot key opens the window for a security of
  // `kind`: stocks, B shares and trusts, ETFs only in the US.
  [[nodiscard]] static bool opensFor(const QString& symbol, core::AssetTargetType kind);
  [[nodiscard]] static window::WindowOptions windowOptions();
  // {"type": "f10", "initialIndex", "reportIndex", "quote_info"}.
  [[nodiscard]] static Json startArguments(const Json& quoteJson, int initialIndex, int reportIndex);
};

class F10Event final {
public:
  inline static const QString kName = QStringLiteral("f10_params_update");
  inline static const QString kGroup = QStringLiteral("f10_sub_window");
  inline static const std::string kQuoteInfo = "quote_info";
  inline static const std::string kTypeIndex = "type_index";
  inline static const std::string kReportIndex = "report_index";

  F10Event() = delete;

  // To the open company-data window alone; nothing when none is open.
  static QCoro::Task<void> updateInfo(Json quoteJson, int typeIndex, int reportIndex);
  [[nodiscard]] static Json eventData(const Json& quoteJson, int typeIndex, int reportIndex);
};

}  // namespace qorvi::module::self_select
