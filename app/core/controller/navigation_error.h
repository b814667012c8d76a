// Why a navigation, an invocation or a link failed. The message is the text
// the operation's caller sees; the kind tells the failures apart.
#pragma once

#include <QString>
#include <stdexcept>

namespace qorvi::controller {

enum class NavigationErrorKind {
  // Navigation before the window's root navigator exists.
  notReady,
  // A link text that is no address, or whose scheme no executor takes.
  format,
  // A path, command or page that does not exist.
  unsupported,
  // A page where an action is needed, or the other way round.
  type,
};

class NavigationError final : public std::runtime_error {
public:
  NavigationError(NavigationErrorKind kind, const QString& message);

  [[nodiscard]] NavigationErrorKind kind() const noexcept { return _kind; }
  [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }

  [[nodiscard]] static NavigationError notReady();
  // "找不到 <what> 所对应页面信息".
  [[nodiscard]] static NavigationError pageNotFound(const QString& what);

private:
  NavigationErrorKind _kind;
};

}  // namespace qorvi::controller
