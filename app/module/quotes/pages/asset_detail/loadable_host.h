// A box that makes a section reloadable by the page: it shows its child at
// its own size and answers loadData with the given load. For sections whose
// reload is not a LoadableMixin of their own (the dashboard's state, the
// finance tab, the paged lists).
#pragma once

#include "app/core/base/loadable_mixin.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::quotes {

class LoadableHost final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  using Load = std::function<QCoro::Task<bool>()>;

  // `child` may be null (a host that only reloads).
  LoadableHost(QWidget* child, Load load, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  QCoro::Task<bool> loadData() override;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
  [[nodiscard]] bool hasHeightForWidth() const override;
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  QPointer<QWidget> _child;
  Load _load;
};

}  // namespace qorvi::module::quotes
