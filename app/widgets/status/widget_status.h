// What a page's load function reports to its StatusContainer.
#pragma once

#include <QString>
#include <exception>
#include <memory>

namespace qorvi::ui {

// `loading`: the load was already busy; the container keeps the last content.
enum class WidgetStatus { initial, content, error, empty, loading };

// Data a page hands to its view builders along with a status; pages derive
// their own.
class StatusExtData {
public:
  virtual ~StatusExtData() = default;
};

// The data of a load that threw.
class ErrorStatusData final : public StatusExtData {
public:
  ErrorStatusData(std::exception_ptr error, QString message) : _error(std::move(error)), _message(std::move(message)) {}
  [[nodiscard]] const std::exception_ptr& error() const { return _error; }
  [[nodiscard]] const QString& message() const { return _message; }

private:
  std::exception_ptr _error;
  QString _message;
};

using StatusExtDataPtr = std::shared_ptr<const StatusExtData>;

struct WidgetStatusData {
  WidgetStatus status = WidgetStatus::initial;
  StatusExtDataPtr extData;
};

}  // namespace qorvi::ui
