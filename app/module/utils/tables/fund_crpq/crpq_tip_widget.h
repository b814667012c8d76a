// The one-line risk-questionnaire tip at the bottom of the fund tables: what
// the account's questionnaire says, and a link that opens the questionnaire
// window. While on screen it answers the refresh group "crpq_result_tip".
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::tables {

class CRPQTipViewModel;

class CRPQTipWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("crpq_result_tip");

  explicit CRPQTipWidget(QWidget* parent = nullptr);
  // A card's tip: made while a trading account is signed in, gone while
  // none is; returns the tip the card now has.
  [[nodiscard]] static CRPQTipWidget* syncForAccount(QWidget* card, CRPQTipWidget* current);
  ~CRPQTipWidget() override;

  [[nodiscard]] CRPQTipViewModel* viewModel() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  // One piece of the line as painted.
  struct Run {
    QString text;
    QColor color;
    bool link = false;
    QRectF rect;
  };
  [[nodiscard]] std::vector<Run> runs() const;
  // The whole line's text.
  [[nodiscard]] QString text() const;
  // Where the link is painted, in this widget's coordinates.
  [[nodiscard]] QRectF linkRect() const;
  // What a click on the link does: the questionnaire window.
  void openQuestionnaire();

  [[nodiscard]] QSize sizeHint() const override;

private:
  class Bar;
  Bar* _bar = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
  QPointer<CRPQTipViewModel> _viewModel;
};

}  // namespace qorvi::module::tables
