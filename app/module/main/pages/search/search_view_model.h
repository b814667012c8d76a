// The title-bar search box's view model: no values of its own, one focus node
// whose focus gain it announces to its listeners.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::main {

class SearchViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit SearchViewModel(QObject* parent = nullptr);
  ~SearchViewModel() override;

  // The node is made with the view model and lives as long as it; whoever
  // places it in a window parents it there.
  [[nodiscard]] QWidget* focusNode() const { return _focusNode; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> _focusNode;
};

}  // namespace qorvi::module::main
