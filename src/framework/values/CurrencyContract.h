#pragma once

#include <functional>
#include <utility>

// A claim on currency that is still in flight, such as coins flying to the counter. Disposing it pays
// whatever is left, once; merely destroying it pays nothing.
class CurrencyContractBase {
public:
    CurrencyContractBase() = default;
    CurrencyContractBase(const CurrencyContractBase&) = delete;
    CurrencyContractBase& operator=(const CurrencyContractBase&) = delete;
    virtual ~CurrencyContractBase() = default;

    bool Disposed() const { return _disposed; }
    void Dispose() {
        if (!std::exchange(_disposed, true)) TriggerDisposeAction();
    }

protected:
    virtual void TriggerDisposeAction() = 0;

private:
    bool _disposed = false;
};

template <class T>
class CurrencyContract : public CurrencyContractBase {
public:
    CurrencyContract(T value, std::function<void(T)> disposeAction)
        : _disposeAction(std::move(disposeAction)), _value(value) {}

    T Value() const { return _value; }
    // For the share that has been paid out by other means.
    template <class Subtract = std::minus<T>>
    void ReduceContractValue(T reduction, Subtract subtract = {}) {
        _value = subtract(_value, reduction);
    }

private:
    void TriggerDisposeAction() override {
        if (_disposeAction) _disposeAction(_value);
    }

    std::function<void(T)> _disposeAction;
    T _value;
};
