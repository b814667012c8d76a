// The IPO window's description (kind "ipo_center"), built once in the
// window's engine from its start arguments: its first page (the centre, one
// subscription form or one application's record), its title, the state
// objects its pages use and its three method groups. Redirecting an open
// window changes its page, never these fields.
#pragma once

#include "app/core/window/window_info.h"
#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo {

// The centre's first tab: the given one when it is one of the four, else 1
// (the subscribable list).
[[nodiscard]] int ipoCenterTab(std::optional<std::int64_t> index);

class IPOWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kCenter = QStringLiteral("center");
  inline static const QString kApply = QStringLiteral("apply");
  inline static const QString kRecord = QStringLiteral("record");

  IPOWindowInfo(std::optional<int> tabIndex, QString entryType, std::optional<Json> availableItem,
                std::optional<QString> stockCode, std::optional<QString> orderNumber,
                std::optional<QString> stockName);

  [[nodiscard]] const std::optional<int>& tabIndex() const { return _tabIndex; }
  [[nodiscard]] const QString& entryType() const { return _entryType; }
  [[nodiscard]] const std::optional<Json>& availableItem() const { return _availableItem; }
  [[nodiscard]] const std::optional<QString>& stockCode() const { return _stockCode; }
  [[nodiscard]] const std::optional<QString>& orderNumber() const { return _orderNumber; }
  [[nodiscard]] const std::optional<QString>& stockName() const { return _stockName; }

  // Which first page the fields give.
  enum class Entry { center, apply, record };
  [[nodiscard]] Entry entry() const;

  [[nodiscard]] QString type() const override;
  // "认购详情" for a record window (also one that fell back to the centre),
  // "新股中心" otherwise.
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  std::optional<int> _tabIndex;
  QString _entryType;
  std::optional<Json> _availableItem;
  std::optional<QString> _stockCode;
  std::optional<QString> _orderNumber;
  std::optional<QString> _stockName;
  window::MethodGroupTable _groups;
};

// The kind's creator: every key read tolerantly (numbers and flags as text
// where text is wanted, numeric text as an integer where an integer is;
// what does not convert, or an "availableItem" that is not a map, is absent).
[[nodiscard]] std::shared_ptr<IPOWindowInfo> ipoWindowInfoCreator(const Json& arguments);
// Registers "ipo_center" with this engine's window manager.
void registerIpoWindow();

}  // namespace qorvi::module::ipo
