// The side bar's "market" page: one quote-centre view model for the page's
// life, offered below as itself, as QuoteCentreSelection and as the pane's
// DetailPaneState; the four hot keys work only while the page shows.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <QStringList>
#include <memory>

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::module::main {

class QuoteIndexPage;
class QuoteIndexViewModel;

class QuoteIndexContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  inline static const QStringList kHotKeys = {QStringLiteral("addWatchlist"), QStringLiteral("removeWatchlist"),
                                              QStringLiteral("refreshMarket"), QStringLiteral("assetDetail")};

  explicit QuoteIndexContainer(QWidget* parent = nullptr);
  ~QuoteIndexContainer() override;

  [[nodiscard]] QuoteIndexViewModel& viewModel() const { return *_parts->model; }
  [[nodiscard]] QuoteIndexPage* page() const { return _parts->page; }
  [[nodiscard]] hot_keys::HotKeyWidget* hotKeys() const { return _parts->hotKeys; }

  void onHotKey(const QString& id);

private:
  struct Parts {
    std::shared_ptr<QuoteIndexViewModel> model;
    QuoteIndexPage* page = nullptr;
    hot_keys::HotKeyWidget* hotKeys = nullptr;
  };
  QuoteIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
