// The drawer of the full-screen chart that lists the securities the page was
// opened with: names and codes from the quote cache at once, then from one
// fetch of their quotes. Picking a row switches the page to it (an event the
// page's loader hears) and closes the drawer; a row whose market or kind is
// unknown cannot be picked. The watchlist mark shows unless the page came
// from the watchlist, where every row would carry it.
#pragma once

#include "app/module/env_types/asset_detail_scene.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::quotes {

// The rows, painted by the list (no widget per row).
class AssetSwitcherList final : public QWidget {
  Q_OBJECT

public:
  AssetSwitcherList(QStringList assetList, QString current, std::optional<env_types::AssetDetailScene> scene,
                    QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<quote::QuoteModelPtr>& datas() const { return _datas; }
  [[nodiscard]] QRectF tileRect(int index) const;
  [[nodiscard]] bool showsBadge(int index) const;
  // As a tap on tile `index` does; false when the tile cannot be chosen.
  bool tap(int index);
  // The fetch of the list's quotes; done once the rows show its answer.
  QCoro::Task<void> loadData();

  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  // A row was chosen (after the switch event went out).
  void chosen();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QStringList _assetList;
  QString _current;
  std::optional<env_types::AssetDetailScene> _scene;
  std::vector<quote::QuoteModelPtr> _datas;
};

class AssetSwitcher final {
public:
  AssetSwitcher() = delete;

  // The drawer's content for `assetId`, reading the asset list and the scene
  // around `context` (the page); an empty list gives an empty box.
  [[nodiscard]] static QWidget* build(const QWidget* context, const QString& assetId, QWidget* parent = nullptr);
  [[nodiscard]] static QWidget* buildContent(const QStringList& assetList,
                                             std::optional<env_types::AssetDetailScene> scene, const QString& assetId,
                                             QWidget* parent = nullptr);
  // Slides the drawer in from the left over the window; done once closed.
  static QCoro::Task<void> show(QWidget* context, QString assetId);
};

}  // namespace qorvi::module::quotes
