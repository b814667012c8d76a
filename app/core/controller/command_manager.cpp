#include "app/core/controller/command_manager.h"

namespace qorvi::controller {

CommandManager::CommandManager()
    : CommandManager({std::make_shared<Push>(), std::make_shared<Navigate>(), std::make_shared<Replace>(),
                      std::make_shared<Invoke>()}) {}

CommandManager::CommandManager(std::vector<std::shared_ptr<Command>> commands) : _commands(std::move(commands)) {}

std::shared_ptr<Command> CommandManager::find(const QString& name) const {
  for (const auto& command : _commands) {
    if (command->name() == name) {
      return command;
    }
  }
  return nullptr;
}

std::shared_ptr<Command> CommandManager::match(const QUrl& link) const {
  // Host names are case-insensitive; the parsed link holds it in lower case.
  return find(link.host().toLower());
}

}  // namespace qorvi::controller
