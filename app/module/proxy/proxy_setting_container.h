// The proxy page inside another window (the settings window's proxy
// section): a view model of its own, 40 of margin on the right.
#pragma once

#include <QWidget>

namespace qorvi::proxy {

class ProxySettingContainer final {
public:
  ProxySettingContainer() = delete;

  static constexpr int kRightMargin = 40;

  // Owns its view model and disposes it when it goes.
  [[nodiscard]] static QWidget* build(QWidget* parent);
};

}  // namespace qorvi::proxy
