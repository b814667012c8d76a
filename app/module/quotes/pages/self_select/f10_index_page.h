// The company-data window's content: the header of the security over the tab
// list and the page of the selected tab. Only the selected tab's page exists:
// choosing another tab discards it, and choosing it again loads it afresh.
// The tabs share the window's company-data page model.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QWidget>
#include <memory>

namespace qorvi::module::profiles {
class ProfilesPageModel;
}
namespace qorvi::ui {
class OffstageIndexedStack;
}

namespace qorvi::module::quotes {

class F10EventHandler;
class F10IndexViewModel;
class F10ListWidget;
class StockInfoWidget;

class F10IndexPage final : public QWidget {
  Q_OBJECT

public:
  F10IndexPage(F10IndexViewModel* model, profiles::ProfilesPageModel& pageModel, F10EventHandler* handler,
               QWidget* parent = nullptr);

  // Follows the view model's tab (the security is the page's own).
  void sync();

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] StockInfoWidget* header() const { return _header; }
  [[nodiscard]] F10ListWidget* list() const { return _list; }
  [[nodiscard]] ui::OffstageIndexedStack* stack() const { return _stack; }
  // The selected tab's page (its container).
  [[nodiscard]] QWidget* currentPage() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  F10IndexViewModel* _model;
  QString _symbol;
  StockInfoWidget* _header;
  F10ListWidget* _list;
  ui::OffstageIndexedStack* _stack;
};

class F10IndexContainer final : public QWidget {
  Q_OBJECT

public:
  // Follows `handler`'s parameters (may be null).
  F10IndexContainer(quote::QuoteModel quote, int tabIndex, int statementIndex, F10EventHandler* handler,
                    QWidget* parent = nullptr);
  ~F10IndexContainer() override;

  [[nodiscard]] F10IndexViewModel* model() const { return _model; }
  [[nodiscard]] F10IndexPage* page() const { return _page; }
  [[nodiscard]] profiles::ProfilesPageModel& pageModel() const { return *_pageModel; }

private:
  void rebuild();

  std::unique_ptr<profiles::ProfilesPageModel> _pageModel;
  F10EventHandler* _handler;
  F10IndexViewModel* _model;
  F10IndexPage* _page = nullptr;
};

}  // namespace qorvi::module::quotes
