// The US ETF list ("/us-etf"): the ETFs of one type, or all of them under
// the category and direction switcher. No title bar. The list loads in
// growing blocks of 20 rows from the start (a further block asks for the
// rows shown plus 20), sorted on the server by the header's column; a
// refresh asks for the quote rights first. It refreshes on the return to
// the foreground and from a page above.
#pragma once

#include "app/module/quotes/pages/us_etf/us_etf_header.h"
#include "app/module/quotes/pages/us_etf/us_etf_switcher.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::table {
class GridView;
}
namespace qorvi::ui {
class SmartRefresher;
}

namespace qorvi::module::quotes {

class USEtfList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kPageSize = 20;

  struct Arguments {
    // Not shown.
    std::optional<QString> title;
    // A type code: the list of that type, without the switcher.
    std::optional<int> type;
  };

  explicit USEtfList(Arguments arguments, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~USEtfList() override;

  // The type code of the first chosen value; none when nothing is chosen.
  [[nodiscard]] static std::optional<int> typeCode(const USEtfSwitcher::Values& values);

  [[nodiscard]] std::optional<int> type() const { return _type; }
  [[nodiscard]] quote::StockSortField sortField() const { return _sortField; }
  [[nodiscard]] quote::StockSortType sortType() const { return _sortType; }
  [[nodiscard]] const quote::QuoteModels& rows() const { return _rows; }
  [[nodiscard]] USEtfHeader& header() { return *_header; }
  // Null when the route gave a type.
  [[nodiscard]] USEtfSwitcher* switcher() const { return _switcher; }
  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }

  // The first block again; true when it arrived.
  QCoro::Task<bool> refresh();
  // The rows shown plus 20; true when they arrived.
  QCoro::Task<bool> loadMore();
  // An answer: the rows replaced; the footer says whether there are more.
  void apply(const quote::RankPage& page);
  // The header's answer.
  void sortBy(quote::StockSortField field, quote::StockSortType type);
  // The switcher's answer.
  void setValues(const USEtfSwitcher::Values& values);
  void tapRow(int row);

private:
  class Model;

  QCoro::Task<std::optional<quote::RankPage>> fetch(int count);

  Arguments _arguments;
  std::optional<int> _type;
  quote::StockSortField _sortField = quote::StockSortField::changeRate;
  quote::StockSortType _sortType = quote::StockSortType::desc;
  quote::QuoteModels _rows;
  std::unique_ptr<USEtfHeader> _header;
  std::unique_ptr<Model> _model;
  // Children of the page.
  USEtfSwitcher* _switcher = nullptr;
  table::GridView* _view = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
};

}  // namespace qorvi::module::quotes
