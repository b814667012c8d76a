// The side bar's "info" page: its own feed model (HomePageModel) and one
// NewsIndexViewModel for the page's life, offered below with the pane's
// DetailPaneState; the hot keys "addWatchlist", "removeWatchlist" and
// "assetDetail" act on the current security only while the page shows.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <QStringList>
#include <memory>

namespace qorvi::hot_keys {
class HotKeyWidget;
}
namespace qorvi::module::news {
class HomePageModel;
}

namespace qorvi::module::main {

class NewsIndexPage;
class NewsIndexViewModel;

class NewsIndexContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  inline static const QStringList kHotKeys = {QStringLiteral("addWatchlist"), QStringLiteral("removeWatchlist"),
                                              QStringLiteral("assetDetail")};

  explicit NewsIndexContainer(QWidget* parent = nullptr);
  ~NewsIndexContainer() override;

  [[nodiscard]] NewsIndexViewModel& viewModel() const { return *_parts->model; }
  [[nodiscard]] news::HomePageModel& feedModel() const { return *_parts->feed; }
  [[nodiscard]] NewsIndexPage* page() const { return _parts->page; }
  [[nodiscard]] hot_keys::HotKeyWidget* hotKeys() const { return _parts->hotKeys; }

  void onHotKey(const QString& id);

private:
  struct Parts {
    std::unique_ptr<news::HomePageModel> feed;
    std::unique_ptr<NewsIndexViewModel> model;
    NewsIndexPage* page = nullptr;
    hot_keys::HotKeyWidget* hotKeys = nullptr;
  };
  NewsIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
