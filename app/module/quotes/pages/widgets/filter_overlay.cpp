#include "app/module/quotes/pages/widgets/filter_overlay.h"

#include "app_theme/veil_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

namespace {

class Veil final : public QWidget {
public:
  Veil(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("scrim"));
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), theme::veilStyle().filterScrim); }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

}  // namespace

void FilterOverlay::open(QWidget* panel, const QRect& tableArea, std::function<void()> onVeilTap) {
  close();
  _panel = panel;
  _veil = new Veil(std::move(onVeilTap), panel->parentWidget());
  place(tableArea);
  _panel->show();
  _veil->show();
}

void FilterOverlay::close() {
  for (QPointer<QWidget>* w : {&_panel, &_veil}) {
    if (*w) {
      (*w)->hide();
      (*w)->deleteLater();
    }
    *w = nullptr;
  }
}

void FilterOverlay::place(const QRect& area) const {
  if (!_panel) return;
  const int panelHeight = area.height() * 3 / 4;
  _panel->setGeometry(area.left(), area.top(), area.width(), panelHeight);
  _panel->raise();
  if (_veil) {
    _veil->setGeometry(area.left(), area.top() + panelHeight, area.width(), area.height() - panelHeight);
    _veil->raise();
  }
}

}  // namespace qorvi::module::quotes
