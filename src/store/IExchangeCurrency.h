#pragma once

// Sells missing research points for gold.
class IExchangeCurrency {
public:
    virtual ~IExchangeCurrency() = default;

    // At least 1.
    virtual int GetGoldForResearch(int research) const = 0;
};
