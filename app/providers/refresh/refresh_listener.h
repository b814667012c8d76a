// One reload callback of a view that the user can ask to refresh, with the
// optional group of its screen. Its tag keys it in every registry; a
// listener keeps its tag for life, so registering it twice leaves one entry.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::providers {

class RefreshListener final : public std::enable_shared_from_this<RefreshListener> {
  struct Private {};

public:
  using Callback = std::function<QCoro::Task<void>()>;

  [[nodiscard]] static std::shared_ptr<RefreshListener> create(Callback callback,
                                                               std::optional<QString> group = std::nullopt);
  RefreshListener(Private, Callback callback, std::optional<QString> group);

  [[nodiscard]] const QString& tag() const { return _tag; }
  [[nodiscard]] const std::optional<QString>& group() const { return _group; }

  // Starts the callback; a callback that throws before it returns a task
  // gives a task that fails with that error.
  [[nodiscard]] QCoro::Task<void> run() const;

  // Into / out of the window's RefreshManager.
  void register_();
  bool unRegister();

private:
  Callback _callback;
  std::optional<QString> _group;
  QString _tag;
};

using RefreshListenerPtr = std::shared_ptr<RefreshListener>;

}  // namespace qorvi::providers
