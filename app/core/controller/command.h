// The commands a link can name: "push", "navigate", "replace" for pages and
// "invoke" for actions.
#pragma once

#include "app/core/controller/target.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <memory>

namespace qorvi::controller {

class Command {
public:
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The name a link uses as its host part.
  [[nodiscard]] const QString& name() const { return _name; }

  // The running controller's target of a path, or null.
  [[nodiscard]] std::shared_ptr<Target> target(const QString& path) const;
  // The target a link names by its first two path segments (module, route);
  // null with fewer segments. Further segments are ignored.
  [[nodiscard]] std::shared_ptr<Target> find(const QUrl& link) const;

  // Carries the command out on a target of the right kind; another kind fails
  // with a type error.
  [[nodiscard]] virtual QCoro::Task<QVariant> call(std::shared_ptr<Target> target, QVariantMap arguments) = 0;

protected:
  explicit Command(QString name) : _name(std::move(name)) {}

private:
  QString _name;
};

class PageRouter;
class Action;

// The commands on pages.
class Command4Navigator : public Command {
public:
  [[nodiscard]] QCoro::Task<QVariant> call(std::shared_ptr<Target> target, QVariantMap arguments) final;

protected:
  using Command::Command;
  [[nodiscard]] virtual QCoro::Task<QVariant> go(std::shared_ptr<PageRouter> page, QVariantMap arguments) = 0;
};

// The command on actions.
class Command4Invoke : public Command {
public:
  [[nodiscard]] QCoro::Task<QVariant> call(std::shared_ptr<Target> target, QVariantMap arguments) final;

protected:
  using Command::Command;
};

class Push final : public Command4Navigator {
public:
  Push() : Command4Navigator(QStringLiteral("push")) {}

protected:
  QCoro::Task<QVariant> go(std::shared_ptr<PageRouter> page, QVariantMap arguments) override;
};

class Navigate final : public Command4Navigator {
public:
  Navigate() : Command4Navigator(QStringLiteral("navigate")) {}

protected:
  QCoro::Task<QVariant> go(std::shared_ptr<PageRouter> page, QVariantMap arguments) override;
};

class Replace final : public Command4Navigator {
public:
  Replace() : Command4Navigator(QStringLiteral("replace")) {}

protected:
  QCoro::Task<QVariant> go(std::shared_ptr<PageRouter> page, QVariantMap arguments) override;
};

class Invoke final : public Command4Invoke {
public:
  Invoke() : Command4Invoke(QStringLiteral("invoke")) {}
};

}  // namespace qorvi::controller
