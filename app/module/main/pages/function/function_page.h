// The function centre's scrolling page: the configured groups of "pcFunctions"
// as they are now, rebuilt whenever the configuration delivers a new value.
#pragma once

#include <QScrollArea>

namespace qorvi::dynamic_config {
class DynamicConfigManager;
}

namespace qorvi::module::main {

class FunctionGrid;
class FunctionViewModel;

class FunctionPage final : public QScrollArea {
  Q_OBJECT

public:
  // A null manager means the engine's shared one.
  explicit FunctionPage(FunctionViewModel& model, dynamic_config::DynamicConfigManager* manager = nullptr,
                        QWidget* parent = nullptr);

  // The view of the value shown now (null without a "pcFunctions" processor).
  [[nodiscard]] FunctionGrid* grid() const;
  void rebuild() {}
};

}  // namespace qorvi::module::main
