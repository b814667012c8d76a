// The two filter panels of the rollover records: the market and the transfer
// direction. Each shows a caption over a chip group and reports a choice with
// its caption ("全部市场" / "全部类型" for all, else the chip's label) only
// through its callback; it keeps no link to the page's view model.
#pragma once

#include "app/core/enums/filter_enums.h"
#include "app/widgets/chips/button_config.h"

#include <QVector>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class ButtonGroup;

// The shared body: caption, chips and the chosen value's text form.
class FilterPanel : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] const QString& caption() const { return _caption; }
  [[nodiscard]] const QString& filterTitle() const { return _filterTitle; }
  [[nodiscard]] ButtonGroup* group() const { return _group; }
  [[nodiscard]] QRectF captionRect() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  FilterPanel(QString caption, QVector<ButtonConfig> chips, QString selected, QWidget* parent);

  // A chip's value was reported; the panel has recorded it.
  virtual void chosen(int index) = 0;
  void setFilterTitle(const QString& title) { _filterTitle = title; }
  [[nodiscard]] const QVector<ButtonConfig>& chips() const { return _chips; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  void placeGroup();

  QString _caption;
  QVector<ButtonConfig> _chips;
  QString _filterTitle;
  ButtonGroup* _group;
};

// The market panel.
class StatusFilter final : public FilterPanel {
  Q_OBJECT

public:
  using OnChanged = std::function<void(core::MarketFilterStatus type, const QString& title)>;

  StatusFilter(core::MarketFilterStatus type, OnChanged onChanged, QWidget* parent = nullptr);

  [[nodiscard]] core::MarketFilterStatus type() const { return _type; }

protected:
  void chosen(int index) override;

private:
  void setTitleFor(int index);

  core::MarketFilterStatus _type;
  OnChanged _onChanged;
};

// The direction panel.
class DirectionFilter final : public FilterPanel {
  Q_OBJECT

public:
  using OnChanged = std::function<void(core::DirectionFilterStatus type, const QString& title)>;

  DirectionFilter(core::DirectionFilterStatus type, OnChanged onChanged, QWidget* parent = nullptr);

  [[nodiscard]] core::DirectionFilterStatus type() const { return _type; }

protected:
  void chosen(int index) override;

private:
  void setTitleFor(int index);

  core::DirectionFilterStatus _type;
  OnChanged _onChanged;
};

}  // namespace qorvi::ui
