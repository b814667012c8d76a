// A news category of the desktop news page with its own selection view
// model (NewsViewModel), offered below: the refresh container whose callback
// reloads the category's first page and selects again, around the NewsPage.
// Another category keeps the container and resets its selection.
#pragma once

#include "app/module/utils/news/news_category.h"

#include <QWidget>
#include <memory>

namespace qorvi::ui {
class RefreshContainer;
}
namespace qorvi::module::news {
class NewsViewModel;
}

namespace qorvi::module::main {

class NewsPage;

class NewsContainer final : public QWidget {
  Q_OBJECT

public:
  explicit NewsContainer(news::NewsCategory category, QWidget* parent = nullptr);
  ~NewsContainer() override;

  void setCategory(news::NewsCategory category);
  [[nodiscard]] news::NewsViewModel& viewModel() const { return *_model; }
  [[nodiscard]] NewsPage* page() const { return _page; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  std::unique_ptr<news::NewsViewModel> _model;
  ui::RefreshContainer* _refresh = nullptr;
  NewsPage* _page = nullptr;
};

}  // namespace qorvi::module::main
