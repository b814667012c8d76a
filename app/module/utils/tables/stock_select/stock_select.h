// The stock filter of the order and position tables: a trigger showing the
// chosen stock or fund (its name alone when the full title does not fit)
// that opens the table's choices as checkable entries, "all" first. The
// choice lives in the selector: it survives new choice lists, and the
// initial code is read once, after the first frame, with its name looked up
// (fetched when nothing is cached yet).
#pragma once

#include "app/providers/trade_models/stock_select_model.h"
#include "app/widgets/menu/menu_item.h"
#include "state/watch.h"

#include <QHash>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::menu {
class PopOverMultiSeletctMenu;
}

namespace qorvi::module {

class StockSelectTrigger;

class StockSelect final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kMinWidth = 200;
  static constexpr qreal kMenuExtraWidth = 60;
  static constexpr qreal kEntryHeight = 32;
  static constexpr qreal kMinMenuHeight = 128;
  static constexpr qreal kMaxMenuHeight = 256;
  static constexpr qreal kShortTitleSlack = 40;

  // The entry's index and its choice (none for "all").
  using OnChanged = std::function<void(int index, const std::optional<providers::StockSelectModel>& choice)>;

  struct Config {
    std::optional<QString> initialCode;
    OnChanged onChanged;
    // The first is always shown as "all".
    std::vector<providers::StockSelectModel> choices;
    bool isFund = false;
    qreal titleWidth = 0;
  };

  explicit StockSelect(Config config, QWidget* parent = nullptr);

  void setChoices(std::vector<providers::StockSelectModel> choices);
  void setTitleWidth(qreal width);

  [[nodiscard]] const std::optional<providers::StockSelectModel>& selected() const { return _selected; }
  [[nodiscard]] QString allLabel() const;
  [[nodiscard]] QString getTitle(const std::optional<providers::StockSelectModel>& model) const;
  [[nodiscard]] QString getDealedTitle(const std::optional<providers::StockSelectModel>& model) const;
  // What the trigger shows now.
  [[nodiscard]] QString shownTitle() const;
  [[nodiscard]] qreal widestWidth() const { return _widest; }
  [[nodiscard]] qreal titleRoom() const;
  [[nodiscard]] std::vector<menu::CheckableMenuItem> getItems();
  [[nodiscard]] QSizeF menuSize() const;
  [[nodiscard]] static qreal menuHeight(int entries);
  [[nodiscard]] menu::PopOverMultiSeletctMenu* menu() const { return _menu; }

  // The choice at `index` of the list, as a click on its entry.
  void choose(int index);

private:
  void initSelection();
  void setStockName(QString code);
  void setFundName(QString code);
  void computeWidth();
  [[nodiscard]] qreal measure(const QString& text) const;
  void rebuild();

  Config _config;
  std::optional<providers::StockSelectModel> _selected;
  qreal _widest = kMinWidth;
  QHash<QString, qreal> _widths;
  menu::PopOverMultiSeletctMenu* _menu = nullptr;
  StockSelectTrigger* _trigger = nullptr;
  state::WatchHandle _localeWatch;
};

// The selector's look: the title, cut to its room, and a small down arrow.
class StockSelectTrigger final : public QWidget {
  Q_OBJECT

public:
  explicit StockSelectTrigger(QWidget* parent = nullptr);
  void setTitle(const QString& title, qreal room);
  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _title;
  qreal _room = 0;
};

}  // namespace qorvi::module
