// One line of quick quantities: its label, the quantity it stands for and
// four buttons (the whole, 1/2, 1/3, 1/4). A button is enabled by
// QuickAmountViewModel::enable for the line's text; the one matching the
// highlighted quick amount is drawn selected. The line paints its buttons
// and hit-tests them itself.
#pragma once

#include "app/module/utils/trade/action/quick_amount.h"
#include "streams/subscription.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::module::trade {

class QuickAmountViewModel;

class QuickAmountWidget final : public QWidget {
  Q_OBJECT

public:
  using Callback = std::function<void(const QuickAmount&)>;

  // The view model outlives the line.
  QuickAmountWidget(QuickAmountType type, QString label, QString quantityText, QuickAmountViewModel* viewModel,
                    double lotSize, Callback onChoose, QWidget* parent = nullptr);

  [[nodiscard]] QuickAmountType type() const { return _type; }
  [[nodiscard]] const QString& quantityText() const { return _quantityText; }
  [[nodiscard]] bool isButtonEnabled(int n) const;
  [[nodiscard]] bool isButtonSelected(int n) const;
  // Where button n (1 to 4) is drawn.
  [[nodiscard]] QRectF buttonRect(int n) const;
  [[nodiscard]] QRectF quantityRect() const;
  // The pixel size the quantity text is drawn at (12 down to 9 to fit).
  [[nodiscard]] int quantityPixelSize() const;
  [[nodiscard]] static QString buttonText(int n, const QWidget* context = nullptr);
  // New figures for the same line: the panel's price or lot changed, or a
  // load replaced the view model (which must outlive the line in turn).
  void setFigures(QString quantityText, QuickAmountViewModel* viewModel, double lotSize, Callback onChoose);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] int buttonAt(const QPointF& point) const;
  [[nodiscard]] qreal labelWidth() const;
  void listenToHighlight();

  QuickAmountType _type;
  QString _label;
  QString _quantityText;
  QuickAmountViewModel* _viewModel;
  double _lotSize;
  Callback _onChoose;
  int _hovered = 0;
  streams::Subscription _highlight;
};

}  // namespace qorvi::module::trade
