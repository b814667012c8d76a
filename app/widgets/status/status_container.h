// Runs a page's load function and shows, by its result, the content, an
// empty view, an error view or the loading view. The container loads once
// after its first frame and again on the error view's retry; every other
// change of status comes from the page through its controller. A load that
// throws shows the error view; nothing escapes.
#pragma once

#include "app/widgets/status/widget_status.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::ui {

class WidgetStatusController;

class StatusContainer final : public QWidget {
  Q_OBJECT

public:
  // Gets the container as the context of the load. The task may outlive the
  // function object that made it: what it needs after its first wait is
  // passed in, not captured.
  using OnLoad = std::function<QCoro::Task<WidgetStatusData>(QWidget* context)>;
  // Makes a view as a child of `parent` from the status' data.
  using Builder = std::function<QWidget*(QWidget* parent, const StatusExtDataPtr& extData)>;

  struct Options {
    OnLoad onLoad;
    Builder builder;
    // Unset: the default empty and error views.
    Builder emptyBuilder;
    Builder errorBuilder;
    std::shared_ptr<WidgetStatusController> controller;
  };

  explicit StatusContainer(Options options, QWidget* parent = nullptr);
  ~StatusContainer() override;

  [[nodiscard]] const WidgetStatusData& statusData() const { return _data; }
  [[nodiscard]] WidgetStatus status() const { return _data.status; }
  // The view shown now; null while `loading` has no content to keep.
  [[nodiscard]] QWidget* view() const { return _view; }

  // Switches to the status and rebuilds the view.
  void setStatus(WidgetStatusData data);
  // Runs the load; with `showLoading` the loading view shows meanwhile. A
  // newer load supersedes one still running.
  void load(bool showLoading = true);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QCoro::Task<void> runLoad(async::Generation::Ticket ticket);
  void rebuild();

  Options _options;
  WidgetStatusData _data;
  // What the last `content` status carried, shown again for `loading`.
  std::optional<WidgetStatusData> _lastContent;
  QPointer<QWidget> _view;
  async::Generation _loads;
};

}  // namespace qorvi::ui
