// One row of the watchlist editors, painted: check box, code, name and market,
// and, while hovered, the move-to-top, delete and drag controls at the right.
#pragma once

#include "app/module/utils/watchlist/models/asset_model.h"

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace qorvi::module::watchlist {

class StockManageTile final {
public:
  StockManageTile() = delete;

  static constexpr int kHeight = 28;
  static constexpr int kCheckSide = 14;
  static constexpr int kCodeWidth = 86;
  static constexpr int kNameWidth = 152;
  static constexpr int kMarketWidth = 56;
  static constexpr int kIconBox = 30;

  enum class Part { row, moveTop, remove, drag };

  struct Data {
    const AssetModel* asset = nullptr;
    bool ticked = false;
    int index = 0;
    bool hovered = false;
    bool offerTop = false;
    bool offerDelete = false;
  };

  static void paint(QPainter& painter, const QRectF& rect, const Data& data, const QWidget* context);
  // The control under `local` (row coordinates); only a hovered row shows them.
  [[nodiscard]] static Part partAt(QPointF local, qreal width, bool offerTop, bool offerDelete);
  // The code, name and market as shown.
  [[nodiscard]] static QString codeText(const AssetModel& asset);
  [[nodiscard]] static QString nameText(const AssetModel& asset);
  [[nodiscard]] static QString marketText(const AssetModel& asset);
  [[nodiscard]] static bool isDeListed(const AssetModel& asset);
  // The code and name boxes (row coordinates), for the pop-up of long texts.
  [[nodiscard]] static QRectF codeBox();
  [[nodiscard]] static QRectF nameBox(bool deListed);
};

}  // namespace qorvi::module::watchlist
