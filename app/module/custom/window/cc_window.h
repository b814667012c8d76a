// Opens a workspace tab in a window of its own (kind "custom_combine"), sized
// to the extent of the tab's cards: 880 × 600 without cards, at most
// 1760 × 1200, plus 20 × 40 for the frame; at least 300 × 40; centred; the
// native title "自定义布局". One window per tab: an open one is raised. A tab
// the store lacks opens nothing.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::ccview {
struct CCCardConfig;
}

namespace qorvi::module::custom {

class CCWindow final {
public:
  CCWindow() = delete;

  inline static const QString kType = QStringLiteral("custom_combine");

  // The window frame for cards of that extent.
  [[nodiscard]] static QSize frameSize(const std::vector<ccview::CCCardConfig>& cards);
  // The window id, or nothing when the tab is unknown.
  static QCoro::Task<std::optional<qint64>> show(bool isLocked, qint64 tabId, QString windowTitle);
};

}  // namespace qorvi::module::custom
