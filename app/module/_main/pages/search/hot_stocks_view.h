// Six hot stocks drawn at random from 22 large Hong Kong securities, with
// their change rates: three rows of two 134-wide entries. Tapping one
// records its code in the history, makes it the current security and
// returns to the first route.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::main2 {

struct HotStock {
  QString name;
  QString symbol;
  double changeRate = 0;
};

class HotStocksView final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kShown = 6;
  static constexpr int kEntryWidth = 134;
  static constexpr int kRowHeight = 36;
  static constexpr int kTitleHeight = 40;

  HotStocksView(std::function<void(std::optional<QString>)> addHistory, std::function<void(const HotStock&)> onTap = {},
                QWidget* parent = nullptr);

  [[nodiscard]] static const QStringList& candidates();
  [[nodiscard]] const QList<HotStock>& stocks() const { return _stocks; }
  // Draws six new ones and fetches their quotes.
  void reload();
  // Shows these, in this order, once their quotes are fetched.
  void load(QStringList symbols);
  void tap(int index);
  // Where an entry sits; -1 for a point on none.
  [[nodiscard]] QRect entryRect(int index) const;
  [[nodiscard]] int entryAt(QPoint point) const;
  std::function<void()> popToRoot;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void(std::optional<QString>)> _addHistory;
  std::function<void(const HotStock&)> _onTap;
  QList<HotStock> _stocks;
  int _generation = 0;
};

}  // namespace qorvi::module::main2
