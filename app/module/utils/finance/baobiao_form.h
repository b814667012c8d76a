// The form view of the statement summary: three small tables (income,
// balance, cash flow) of a few key items of the first report of each
// statement's chosen period with their year-on-year change. A table's title
// opens the full statement in the company-data window.
#pragma once

#include "app/module/utils/finance/finance_model.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

namespace qorvi::module::finance {

class LoadStatusView;

struct _DataItem {
  QString label;
  // Already in percent.
  std::optional<double> yoy;
  std::optional<double> value;
};

// The head row and the item lines, painted.
class _SimpleTableBody final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 30;
  static constexpr int kYoyWidth = 80;
  static constexpr int kValueWidth = 100;

  explicit _SimpleTableBody(QWidget* parent = nullptr);
  void setItems(std::vector<_DataItem> items, ReportType type);
  [[nodiscard]] const std::vector<_DataItem>& items() const { return _items; }
  // The texts of row `index`: label, year-on-year, value.
  [[nodiscard]] std::array<QString, 3> rowTexts(int index) const;
  [[nodiscard]] QString reportTypeText() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<_DataItem> _items;
  ReportType _type = ReportType::Year;
};

// One statement: the title row (a tap opens the full statement), then the
// body inside its load state. The title stays in every state.
class _SimpleTable final : public QWidget {
  Q_OBJECT

public:
  _SimpleTable(QString title, std::function<void()> retry, std::function<void()> onOpen, QWidget* parent = nullptr);

  void setData(std::vector<_DataItem> items, ReportType type, LoadStatus status);
  [[nodiscard]] QWidget* titleRow() const { return _title; }
  [[nodiscard]] _SimpleTableBody* body() const { return _body; }
  [[nodiscard]] LoadStatusView* area() const { return _area; }

private:
  QWidget* _title = nullptr;
  _SimpleTableBody* _body = nullptr;
  LoadStatusView* _area = nullptr;
};

class BaobiaoForm final : public QWidget {
  Q_OBJECT

public:
  enum Table { income, balance, cash };

  BaobiaoForm(FinanceModel* model, QString symbol, QWidget* parent = nullptr);

  void refresh();
  // The security its retries fetch (the tab re-targets its panels in place).
  void setSymbol(const QString& symbol) { _symbol = symbol; }
  [[nodiscard]] _SimpleTable* table(Table which) const { return _tables[which]; }
  // The rows of a table from the first record of the chosen period.
  [[nodiscard]] static std::vector<_DataItem> incomeItems(const Income& r);
  [[nodiscard]] static std::vector<_DataItem> balanceItems(const Balance& r);
  [[nodiscard]] static std::vector<_DataItem> cashItems(const Cash& r);
  // The full statement in the company-data window (page 1, report `which`).
  void open(Table which) const;

private:
  QPointer<FinanceModel> _model;
  QString _symbol;
  std::array<_SimpleTable*, 3> _tables{};
};

}  // namespace qorvi::module::finance
