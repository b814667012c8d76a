// The shortcut card of the Hong Kong market tab: the grid of fast entrances
// configured remotely (all Hong Kong stocks, the warrant centre, Hong Kong
// ETFs and the warrant statistics by default), a divider, and the IPO row
// with the numbers of IPOs open for subscription, waiting for listing and
// listed today, each opening its tab of the IPO centre.
//
// While the card lives it owns the app action "all_hk_stock" that lets a
// configured entrance open the all-Hong-Kong-stocks list; a card rebuilt and
// replaced leaves a newer card's action in place. Entrance routes come from
// the remote configuration, so they open only what data may reach.
//
// The card is painted: the grid is laid out when the configured grid, the
// locale or the theme changes, the counters when the tab page hands in new
// figures.
#pragma once

#include "app/providers/dynamic_config/app_config_records.h"
#include "app_theme/entries_block_style.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::controller {
class Action;
}

namespace qorvi::providers {
class DynamicConfigManager;
}

namespace qorvi::module::main2 {

class EntriesBlock final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kAllHkStockAction = QStringLiteral("all_hk_stock");
  inline static const QString kIpoCenterPath = QStringLiteral("/ipo/ipo_center");
  inline static const QString kAllHkStockPath = QStringLiteral("/quotes/all-hk-stock");

  struct Counts {
    int subscribable = 0;
    int pendingListing = 0;
    int listedToday = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
  };

  // One slot of a grid line: an entrance, or an empty box.
  struct Slot {
    QRectF rect;
    std::optional<providers::FastEntrance> entrance;
    QString title;
  };

  struct Counter {
    QRectF rect;
    int tabIndex = 1;
    QString number;
    QString label;
  };

  // `config` null: the engine's configuration manager.
  explicit EntriesBlock(Counts counts, providers::DynamicConfigManager* config = nullptr, QWidget* parent = nullptr);
  ~EntriesBlock() override;

  // New figures from the tab page: a rebuild, which also registers the
  // card's action again.
  void setCounts(Counts counts);
  [[nodiscard]] const Counts& counts() const { return _counts; }

  // "99+" above 99.
  [[nodiscard]] static QString countText(int count);

  // The IPO centre on `tabIndex`, through the invoke command (its sign-in
  // interceptors first).
  static void onIpoTap(int tabIndex);
  // A tap on one entrance, as the grid does it.
  static void tapEntrance(const providers::FastEntrance& entrance);

  // The action this card registered last.
  [[nodiscard]] const std::shared_ptr<controller::Action>& ownAction() const { return _action; }

  // The laid-out card, in widget coordinates.
  [[nodiscard]] const std::vector<std::vector<Slot>>& grid() const { return _lines; }
  [[nodiscard]] bool dividerShown() const { return _dividerShown; }
  [[nodiscard]] const std::array<Counter, 3>& counters() const { return _counters; }
  [[nodiscard]] QRectF ipoRow() const { return _ipoRow; }
  [[nodiscard]] QRectF tile() const { return _tile; }
  // Grid lays-outs so far (a new configuration that equals the old one is none).
  [[nodiscard]] int gridLayouts() const { return _gridLayouts; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void registerActions();
  void configChanged();
  void layoutGrid();
  void layoutIpoRow();
  [[nodiscard]] qreal gridHeight() const;
  [[nodiscard]] QPixmap picture(const QString& path, QSize size);
  void paintEntrance(QPainter& p, const Slot& slot);
  void paintIpoRow(QPainter& p);

  QPointer<providers::DynamicConfigManager> _config;
  Counts _counts;
  theme::EntriesBlockStyle _style;
  QList<QList<providers::FastEntrance>> _entrances;
  std::shared_ptr<controller::Action> _action;
  std::vector<std::vector<Slot>> _lines;
  bool _dividerShown = false;
  QRectF _divider;
  std::array<Counter, 3> _counters;
  QRectF _ipoRow;
  QRectF _tile;
  QRectF _arrow;
  int _gridLayouts = 0;
};

}  // namespace qorvi::module::main2
