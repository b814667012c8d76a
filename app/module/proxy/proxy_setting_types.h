// The proxy page's small vocabularies: its four inputs, in order, and the
// state of the connection test with its text and colour.
#pragma once

#include <QColor>
#include <QString>

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::proxy {

enum class ProxyInputType { address, port, username, password };
inline constexpr int kProxyInputCount = 4;

enum class ProxyTestStatus { none, testing, success, failure };

class ProxyTestStatusExtension final {
public:
  ProxyTestStatusExtension() = delete;

  // "", "(测试中)", "(测试成功)", "(测试失败)" in the page's language.
  [[nodiscard]] static QString stringValue(ProxyTestStatus status, const l10n::L10n& texts);
  // Green for success, red for failure, `textColor` otherwise.
  [[nodiscard]] static QColor colorValue(ProxyTestStatus status, const theme::CustomColor& palette);
};

}  // namespace qorvi::proxy
