// The rollover records' window (kind "rolloverRecord"): a 40-high header
// with the market and direction items and the export button, the cards of
// the records below it, and the open item's filter panel over a veil.
#pragma once

#include "app/core/window/window_info.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_view_model.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class ExportButton;
class GroupTableView;
}  // namespace qorvi::ui

namespace qorvi::module::function {
class RecordFilterDropDown;
class RecordFilterStrip;
}  // namespace qorvi::module::function

namespace qorvi::module::main {

class RolloverRecordPage final : public QWidget {
  Q_OBJECT

public:
  explicit RolloverRecordPage(RolloverRecordViewModel& model, QWidget* parent = nullptr);

  // The view model notified.
  void rebuild();

  void tapHeaderItem(int index);
  void closePanel();
  void applyMarket(core::MarketFilterStatus type, const QString& title);
  void applyDirection(core::DirectionFilterStatus type, const QString& title);

  [[nodiscard]] bool isItemHighlighted(int index) const;
  [[nodiscard]] bool isItemOpen(int index) const;
  [[nodiscard]] function::RecordFilterStrip* strip() const { return _strip; }
  [[nodiscard]] function::RecordFilterDropDown* dropDown() const { return _dropDown; }
  [[nodiscard]] ui::GroupTableView* list() const { return _list; }
  [[nodiscard]] ui::ExportButton* exportButton() const { return _export; }

protected:
  // Keeps the export button at the header's right end.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refreshHeader();
  void reload();

  RolloverRecordViewModel& _model;
  int _shownPanel = -1;
  function::RecordFilterStrip* _strip = nullptr;
  function::RecordFilterDropDown* _dropDown = nullptr;
  ui::GroupTableView* _list = nullptr;
  QWidget* _trail = nullptr;
  ui::ExportButton* _export = nullptr;
};

// Makes the view model, starts the first load and rebuilds the page each time
// the view model notifies.
class RolloverRecordContainer final : public QWidget {
  Q_OBJECT

public:
  explicit RolloverRecordContainer(QWidget* parent = nullptr);

  [[nodiscard]] RolloverRecordPage* page() const { return _page; }
  [[nodiscard]] RolloverRecordViewModel& model() const;

private:
  QPointer<RolloverRecordPage> _page;
  QWidget* _builder = nullptr;
};

class RolloverRecordWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kType = QStringLiteral("rolloverRecord");

  using window::WindowInfo::WindowInfo;

  [[nodiscard]] QString type() const override { return kType; }
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;
};

// The arguments are not read.
[[nodiscard]] std::shared_ptr<window::WindowInfo> rolloverRecordWindowInfoCreator(const Json& arguments);

}  // namespace qorvi::module::main
