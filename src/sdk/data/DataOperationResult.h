#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Helvanta::Data {

// The codes that every data operation and every provider reports failures with.
namespace DataErrorCodes {
inline constexpr const char* SerializationError = "serialization_error";
inline constexpr const char* PropertyNotFound = "property_not_found";
inline constexpr const char* ContainerNotFound = "container_not_found";
inline constexpr const char* ProfileNotFound = "profile_not_found";
inline constexpr const char* CannotSaveData = "cannot_save_data";
inline constexpr const char* CombinedOperationFailed = "combined_operation_failed";
inline constexpr const char* InvalidOperation = "invalid_operation";
inline constexpr const char* OperationNotSupported = "operation_not_supported";
inline constexpr const char* InitializationFailed = "initialization_failed";
}  // namespace DataErrorCodes

// How a data operation ended. A success carries no code; providers may add fields of their own in a derived class.
class IDataOperationResult {
public:
    virtual ~IDataOperationResult() = default;

    virtual bool IsSuccess() const = 0;
    virtual const std::string& ErrorCode() const = 0;
    virtual const std::string& ErrorDetails() const = 0;
};

class DataOperationResult : public IDataOperationResult {
public:
    explicit DataOperationResult(bool isSuccess, std::string errorCode = {}, std::string errorDetails = {})
        : _isSuccess(isSuccess), _errorCode(std::move(errorCode)), _errorDetails(std::move(errorDetails)) {}

    bool IsSuccess() const override { return _isSuccess; }
    const std::string& ErrorCode() const override { return _errorCode; }
    const std::string& ErrorDetails() const override { return _errorDetails; }

private:
    bool _isSuccess;
    std::string _errorCode;
    std::string _errorDetails;
};

// Results are shared, since one may go to several waiting callers.
using DataResult = std::shared_ptr<const IDataOperationResult>;
using ResultCallback = std::function<void(const DataResult&)>;
using KeyResultCallback = std::function<void(const std::string& key, const DataResult&)>;
using SuccessCallback = std::function<void(bool isSuccess)>;
using KeySuccessCallback = std::function<void(const std::string& key, bool isSuccess)>;

inline DataResult Succeeded() { return std::make_shared<DataOperationResult>(true); }
inline DataResult Failed(std::string code, std::string details = {}) {
    return std::make_shared<DataOperationResult>(false, std::move(code), std::move(details));
}

// Calls back only when somebody waits.
inline void Report(const ResultCallback& callback, const DataResult& result) {
    if (callback) callback(result);
}
inline void Report(const KeyResultCallback& callback, const std::string& key, const DataResult& result) {
    if (callback) callback(key, result);
}

}  // namespace Helvanta::Data
