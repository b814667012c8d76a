// The industry the page's security belongs to ("所属行业") with the change
// rate of the industry's index. It fetches the industry once its first frame
// has been shown and on every load of the page; while the industry has no
// name it shows nothing (zero height). A tap opens the industry index like
// the owner panel opens the owner.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/module/quotes/pages/asset_detail/panels/inline_panel_row.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::module::profiles {
class ProfilesPageModel;
}

namespace qorvi::module::quotes {

class IndustryInfoWidget final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  IndustryInfoWidget(QString symbol, std::optional<base::LoadableKey> key = std::nullopt,
                     SwitchAssetInPlace switchInPlace = {}, QWidget* parent = nullptr);
  ~IndustryInfoWidget() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] profiles::ProfilesPageModel& viewModel() const { return *_viewModel; }
  // {"symbol", "name", "changeRate"} of the industry index; empty until fetched.
  [[nodiscard]] const Json& industry() const;
  // No industry name: the panel is hidden and the load reports false.
  [[nodiscard]] bool isDataEmpty() const;
  [[nodiscard]] const InlinePanelContent& content() const;
  [[nodiscard]] InlinePanelRow* row() const { return _row; }

  // Fetches the industry and waits for it: true when it has a name.
  QCoro::Task<bool> loadData() override;
  [[nodiscard]] static InlinePanelContent contentFor(const Json& industry, const QWidget* context);

  // The index of the industry opens as a plate.
  void onTap();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;

private:
  void rebuild();

  QString _symbol;
  std::optional<base::LoadableKey> _key;
  SwitchAssetInPlace _switchInPlace;
  std::unique_ptr<profiles::ProfilesPageModel> _viewModel;
  InlinePanelRow* _row = nullptr;
  bool _firstShown = false;
};

}  // namespace qorvi::module::quotes
