// The research tab: seven picture tiles, one per kind of research
// publication, in a 700-wide grid of four columns centred on the page. A tile
// opens the broker's research page of its kind in the system browser; a
// burst of taps opens one page (300-ms throttle), and an address the system
// will not take shows "页面加载异常：<address>".
#pragma once

#include "app/core/utils/throttle.h"
#include "app/module/utils/base/jump_to_target.h"
#include "utils/enum_support.h"

#include <QColor>
#include <QRectF>
#include <QUrl>
#include <QWidget>
#include <vector>

namespace qorvi::module::news {

QORVI_ENUM(RNDType, StockResearchReport, Macroeconomic, InvestmentStrategy, IndustryResearch, CompanyResearch,
           MorningExpress, AshareResearchReport);

// Each tile's title and its colour in the light and the dark themes.
struct RNDTypeExtension {
  [[nodiscard]] static QString title(RNDType type, const QWidget* context);
  [[nodiscard]] static QColor titleColor(RNDType type, bool dark);
  // The broker's research page ("/Research/HK-Research?catg=1…6" on the
  // public site), or the group site's "/research".
  [[nodiscard]] static QUrl url(RNDType type);
};

class ResearchView final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    UrlOpener canLaunch;  // unset: the system's rules
    UrlOpener launch;     // unset: the system browser
    clock::Clock* clock = nullptr;
  };

  explicit ResearchView(QWidget* parent = nullptr) : ResearchView({}, parent) {}
  explicit ResearchView(Options options, QWidget* parent = nullptr);

  [[nodiscard]] static const std::vector<RNDType>& tiles();
  // Where the tile of `index` is painted.
  [[nodiscard]] QRectF tileRect(int index) const;
  [[nodiscard]] int tileAt(QPointF pos) const;
  void tapTile(int index);
  // The title's font size that fits the tile: 17, else 14.
  [[nodiscard]] int titlePixelSize(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> _launchURL(QUrl url);
  void paintTile(QPainter& painter, int index, const QRectF& box) const;

  Options _options;
  core::Throttle _cellThrottle;
};

}  // namespace qorvi::module::news
