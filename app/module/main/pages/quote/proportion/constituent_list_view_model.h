// The constituents of the plate selected on the industry and concept page, 50
// a page, ranked on the server (change rate, descending, at first; only the
// price, change rate and change columns sort), with row numbers. A new plate
// reloads from page 1; the same plate again changes nothing. Whether the list
// may load at all is fixed when it is made: a BMP user of the Hong Kong page
// gets no constituents (and no counts), so nothing is asked for.
//
// Plates switched quickly never mix: every load belongs to the plate it was
// asked for, and an answer for a plate no longer selected changes nothing
// (neither the rows nor the header's plate).
#pragma once

#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::main {

class ConstituentListViewModel final : public tables::TableBaseViewModel<quote::QuoteModelPtr> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;
  inline static const QString kDefaultSortField = QStringLiteral("changeRate");

  // The table base's first load does nothing: no plate yet.
  explicit ConstituentListViewModel(bool listAllowed, QObject* parent = nullptr);
  ~ConstituentListViewModel() override;

  // False for a BMP user's Hong Kong page, else true.
  [[nodiscard]] static bool listAllowedFor(core::MarketType market);

  [[nodiscard]] bool listAllowed() const { return _listAllowed; }
  [[nodiscard]] const quote::QuoteModelPtr& plate() const { return _plate; }

  // The columns; notifies.
  void init();
  [[nodiscard]] static std::vector<Column> getColumns();

  // A plate of another symbol (or the first one): stored, notified, then the
  // list reloads. The same plate again changes nothing.
  QCoro::Task<void> setSelectQuote(quote::QuoteModelPtr plate);
  // The plate's live quote in the background (it becomes the plate when it
  // arrives, for the counts), then page 1. Nothing without a plate.
  QCoro::Task<void> refresh();

  [[nodiscard]] QString getItemSymbol(int row) const override;

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  [[nodiscard]] bool isCurrentPlate(const QString& symbol) const;

  bool _listAllowed;
  quote::QuoteModelPtr _plate;
};

}  // namespace qorvi::module::main
