// The commands links may name, in order: push, navigate, replace, invoke.
#pragma once

#include "app/core/controller/command.h"

#include <vector>

namespace qorvi::controller {

class CommandManager final {
public:
  CommandManager();
  explicit CommandManager(std::vector<std::shared_ptr<Command>> commands);

  // The first command of that name, or null.
  [[nodiscard]] std::shared_ptr<Command> find(const QString& name) const;
  // The command a link names by its host part.
  [[nodiscard]] std::shared_ptr<Command> match(const QUrl& link) const;

  [[nodiscard]] const std::vector<std::shared_ptr<Command>>& commands() const { return _commands; }

private:
  std::vector<std::shared_ptr<Command>> _commands;
};

}  // namespace qorvi::controller
