// The settings window's watchlist page: the price colour block, the position
// tag and the automatic sort, each drawn from and written to the watchlist
// profile of the engine's manager (shared with every window).
#pragma once

#include <QWidget>

namespace qorvi::module {
class SettingOptionBlock;
}

namespace qorvi::module::main {

// "展示" / "不展示" of the change-rate background; a tap on the other tile toggles.
class WatchlistPriceDisplaySetting final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistPriceDisplaySetting(QWidget* parent = nullptr);
  void choose(int index);
  [[nodiscard]] SettingOptionBlock* block() const { return _block; }

private:
  SettingOptionBlock* _block = nullptr;
};

// "展示" / "不展示" of the position tag beside a watchlist name.
class WatchListTagHiddenSetting final : public QWidget {
  Q_OBJECT

public:
  explicit WatchListTagHiddenSetting(QWidget* parent = nullptr);
  void choose(int index);
  [[nodiscard]] SettingOptionBlock* block() const { return _block; }

private:
  SettingOptionBlock* _block = nullptr;
};

// The one check row of the automatic market order.
class WatchListAutoSortSetting final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kGlyphSize = 14;
  static constexpr int kGap = 7;

  explicit WatchListAutoSortSetting(QWidget* parent = nullptr);
  void toggle();
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class WatchListSetting final : public QWidget {
  Q_OBJECT

public:
  explicit WatchListSetting(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::main
