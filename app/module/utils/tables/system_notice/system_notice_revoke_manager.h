// Closes the notice window when the broker withdraws the notice it shows.
// Main window: remembers the id of the notice last opened, forgets it when
// the notice window goes.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::window {
class WindowManager;
}

namespace qorvi::module {

class SystemNoticeRevokeManager final {
public:
  // This engine's manager, listening to the window registry from its first use.
  [[nodiscard]] static SystemNoticeRevokeManager& instance();

  [[nodiscard]] const std::optional<QString>& currentId() const { return _currentId; }
  void setCurrentId(std::optional<QString> id) { _currentId = std::move(id); }

  // Closes the notice window when `ids` holds the current id; answers
  // whether it did (a close that fails is logged, and still answers true).
  [[nodiscard]] QCoro::Task<bool> checkAndClose(QStringList ids);

private:
  SystemNoticeRevokeManager() = default;
  // Hears the notice window's end from this engine's window manager (a new
  // manager, as tests make, is listened to again).
  void listen();

  std::optional<QString> _currentId;
  const window::WindowManager* _listening = nullptr;
};

}  // namespace qorvi::module
