// The order-book window's trade statistics tab: on the left the day (and for
// US securities the session) pickers, the day's overview and its volume split
// as a pie with totals; on the right the price levels as a painted table with
// each level's bought, sold and neutral volume as a bar, the number of levels
// picked in the last column's header. A refresh button reloads the day.
#pragma once

#include "app/module/quotes/pages/self_select/trade_statistics_view_model.h"
#include "app/widgets/select/select.h"

#include <QPointer>
#include <QGlyphRun>
#include <QHash>
#include <QStaticText>
#include <memory>
#include <QWidget>
#include <vector>

namespace qorvi::module::finance::pie {
class PieChart;
}
namespace qorvi::ui {
class RefreshLoadingButton;
}

namespace qorvi::module::quotes {

// The closed look of the pickers: prefix, label, suffix and the arrow glyph
// (turned while the list is open).
class StatisticsPickerButton final : public QWidget {
  Q_OBJECT

public:
  struct Look {
    QString prefix;
    QString label;
    QString suffix;
    qreal pixelSize = 13;
    bool mainLabel = true;  // the label in the main text colour, else the secondary one
  };
  StatisticsPickerButton(Look look, bool open, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] const Look& look() const { return _look; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look _look;
  bool _open;
};

// The price-level table: a 28-px header and 28-px rows, only the rows in view
// painted; each list of levels is formatted once when it arrives.
class StatisticsLevelsTable final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 28;

  StatisticsLevelsTable(TradeStatisticsViewModel& model, ui::Select* pageSizeSelect, QWidget* parent = nullptr);

  // The model's rows and preClose again (formats only a new list).
  void sync();
  [[nodiscard]] int verticalOffset() const { return _offset; }
  [[nodiscard]] int maxVerticalOffset() const;
  void setVerticalOffset(int offset);
  // Widths of the model's columns at this table's width.
  [[nodiscard]] std::vector<qreal> columnWidths() const;
  struct RowTexts {
    QString price, buy, sell, volume, percent;
  };
  // The texts of row `row`, formatted when first asked (a list of 500
  // levels is formatted only as its rows come into view).
  [[nodiscard]] const RowTexts& rowTexts(int row);
  [[nodiscard]] int rowCount() const { return static_cast<int>(_rows.size()); }
  // Colour of a level's price: flat without a previous close.
  [[nodiscard]] QColor priceColor(std::optional<double> price) const;
  [[nodiscard]] int paints() const { return _paints; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void placeSelect();

  TradeStatisticsViewModel& _model;
  QPointer<ui::Select> _select;
  // A row's texts shaped once for the table's font: figures glyph by glyph,
  // anything else laid out.
  struct Cell {
    std::optional<QGlyphRun> figure;
    std::shared_ptr<const QStaticText> laidOut;
    QSizeF size;
  };
  // Texts laid out for this table, shared by the rows that show them: a
  // refresh answers mostly the same prices, volumes and shares again.
  [[nodiscard]] std::shared_ptr<const QStaticText> laidOut(const QString& text, const QFont& font);
  struct Row {
    RowTexts texts;
    Cell cells[5];
  };
  [[nodiscard]] const Row& row(int index);

  std::vector<QStaticText> _headers;
  QHash<QString, std::shared_ptr<const QStaticText>> _laidOut;
  quint64 _formatted = ~quint64(0);
  std::vector<std::unique_ptr<Row>> _rows;
  int _offset = 0;
  int _paints = 0;
};

// The left panel's overview and split.
class StatisticsSummaryPanel final : public QWidget {
  Q_OBJECT

public:
  StatisticsSummaryPanel(TradeStatisticsViewModel& model, QWidget* parent = nullptr);

  void sync();
  [[nodiscard]] QStringList figureTexts() const;
  [[nodiscard]] QStringList splitTexts() const;
  [[nodiscard]] QString splitHeading() const;
  [[nodiscard]] bool showsGreyDisc() const;
  [[nodiscard]] finance::pie::PieChart* pie() const { return _pie; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] qreal padding() const;
  [[nodiscard]] QRectF pieRect() const;
  [[nodiscard]] std::array<QColor, 3> sliceColors() const;

  TradeStatisticsViewModel& _model;
  finance::pie::PieChart* _pie = nullptr;
};

class TradeStatisticsPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kUsPanelWidth = 240;
  static constexpr int kPanelWidth = 210;

  TradeStatisticsPage(TradeStatisticsViewModel& model, QWidget* parent = nullptr);

  // Everything shown follows the model again.
  void sync();

  [[nodiscard]] std::vector<ui::SelectItem> dateItems() const;
  [[nodiscard]] ui::SelectItem selectedDateItem() const;
  [[nodiscard]] static std::vector<ui::SelectItem> sessionItems();
  [[nodiscard]] ui::SelectItem selectedSessionItem() const;
  [[nodiscard]] static std::vector<ui::SelectItem> pageSizeItems();
  [[nodiscard]] ui::SelectItem selectedPageSizeItem() const;

  [[nodiscard]] ui::Select* dateSelect() const { return _dateSelect; }
  [[nodiscard]] ui::Select* sessionSelect() const { return _sessionSelect; }
  [[nodiscard]] ui::Select* pageSizeSelect() const { return _pageSizeSelect; }
  [[nodiscard]] StatisticsSummaryPanel* summary() const { return _summary; }
  [[nodiscard]] StatisticsLevelsTable* table() const { return _table; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] int panelWidth() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  TradeStatisticsViewModel& _model;
  QPointer<ui::Select> _dateSelect;
  QPointer<ui::Select> _sessionSelect;
  QPointer<ui::Select> _pageSizeSelect;
  QPointer<StatisticsSummaryPanel> _summary;
  QPointer<StatisticsLevelsTable> _table;
  ui::RefreshLoadingButton* _refresh = nullptr;
};

// One view model for the symbol; the columns come after the first frame.
class TradeStatisticsContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TradeStatisticsContainer(QString symbol, QWidget* parent = nullptr);
  // Over a view model made elsewhere (tests, benches); takes it over.
  TradeStatisticsContainer(TradeStatisticsViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] TradeStatisticsViewModel& viewModel() const { return *_model; }
  [[nodiscard]] TradeStatisticsPage* page() const { return _page; }

private:
  void build();

  TradeStatisticsViewModel* _model;
  TradeStatisticsPage* _page = nullptr;
};

}  // namespace qorvi::module::quotes
