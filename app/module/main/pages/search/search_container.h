// The title-bar search box as the main layout places it: the page built once
// over its own view model, which lives as long as the container.
#pragma once

#include "app/module/main/pages/search/search_view_model.h"
#include "app_core/view_model/view_model_builder.h"

#include <QWidget>

namespace qorvi::module::main {

class SearchPage;

class SearchContainer final : public QWidget {
  Q_OBJECT

public:
  static constexpr double kDefaultWidth = 284;

  explicit SearchContainer(double width = kDefaultWidth, QWidget* parent = nullptr);

  [[nodiscard]] SearchPage* page() const;
  [[nodiscard]] SearchViewModel& viewModel() const { return _builder->model(); }

private:
  view_model::ViewModelBuilder<SearchViewModel>* _builder;
};

}  // namespace qorvi::module::main
