// The desktop news page's state: the current category of its eight tabs
// (7×24 first), whether the right-hand security pane is folded, and the
// pane's DetailPaneState ("info"). While it lives it answers the app action
// "action_show_right" (a web page's "stock_detail" brings the pane back).
#pragma once

#include "app/module/utils/news/news_category.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QString>
#include <array>
#include <memory>

class QWidget;

namespace qorvi::controller {
class Action;
}
namespace qorvi::module {
class DetailPaneState;
}

namespace qorvi::module::main {

using news::NewsCategory;

// The tab label of a category ("7×24", "专栏", "自选", "港股", …).
[[nodiscard]] QString newsCategoryName(NewsCategory category, const QWidget* context);

class NewsIndexStore final : public view_model::Store {
public:
  view_model::ValueState<NewsCategory> currentCategory = state(NewsCategory::seven24);
};

class NewsIndexViewModel final : public view_model::ViewModel<NewsIndexStore> {
  Q_OBJECT

public:
  inline static const QString kShowRightAction = QStringLiteral("action_show_right");
  static constexpr std::array<NewsCategory, 8> kCates = {NewsCategory::seven24, NewsCategory::zhuanLan,
                                                         NewsCategory::selfSelect, NewsCategory::hk,
                                                         NewsCategory::us,      NewsCategory::hs,
                                                         NewsCategory::ipo,     NewsCategory::research};

  NewsIndexViewModel();
  ~NewsIndexViewModel() override;

  [[nodiscard]] const std::array<NewsCategory, 8>& cates() const { return kCates; }
  [[nodiscard]] int cateCount() const { return int(kCates.size()); }
  [[nodiscard]] bool isRightFolded() const { return _rightFolded; }
  [[nodiscard]] bool isSeven24() const { return store().currentCategory.value() == NewsCategory::seven24; }
  [[nodiscard]] bool isResearch() const { return store().currentCategory.value() == NewsCategory::research; }
  // One of the categories NewsContainer shows (columns, watchlist, markets, IPO).
  [[nodiscard]] bool isNewsInfoContent() const;
  [[nodiscard]] static bool isNewsCategory(NewsCategory category);

  [[nodiscard]] DetailPaneState& paneState() const { return *_pane; }

  void onTapCategory(NewsCategory category);
  void toggleRightFold();
  // Removes "action_show_right"; idempotent.
  void dispose();

private:
  void setRightFolded(bool folded);

  bool _rightFolded = false;
  std::unique_ptr<DetailPaneState> _pane;
  std::shared_ptr<controller::Action> _action;
};

}  // namespace qorvi::module::main
