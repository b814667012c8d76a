// The order-book window's page state: the shown tab and the security's live
// quote (the quote cache's shared model, which pushes update in place).
#pragma once

#include "app/quote/models/quote_model.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::module::quotes {

class StockHandicapViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // Asks the quote at once unless `startLoading` is false (tests); an empty
  // symbol asks nothing.
  explicit StockHandicapViewModel(QString symbol, bool startLoading = true, QObject* parent = nullptr);
  ~StockHandicapViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] int selectIndex() const { return _selectIndex; }
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }

  void setSelectIndex(int index);
  // A snapshot push: the header redraws from the shared model.
  void onQuoteChanged();
  QCoro::Task<void> loadQuote();
  void setQuoteModel(quote::QuoteModelPtr model);

private:
  QString _symbol;
  int _selectIndex = 0;
  quote::QuoteModelPtr _quoteModel;
};

}  // namespace qorvi::module::quotes
