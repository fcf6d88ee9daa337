#pragma once

#include <memory>

// The main thread's processor time that one piece of work costs, however many frames, coroutines and posted calls it
// spreads over. What runs inside a Charge counts, and so does what the coroutines and posted calls started meanwhile
// run later (and those that they start in turn); what the frames do besides does not. The clock is read only where
// the main thread passes from one account to another, so the frames pay nothing while no account is open.
class ProcessorAccount {
public:
    struct Entry;

    ProcessorAccount();
    // Milliseconds charged so far, up to this moment when it is charged now.
    double Milliseconds() const;
    // How many times the main thread came to it from elsewhere: each a start on caches that other work has cooled.
    int Entries() const;

    // Charges the main thread to the account while it lives; an inner Charge takes over until it ends.
    class Charge {
    public:
        explicit Charge(const ProcessorAccount& account) : Charge(account._entry) {}
        explicit Charge(std::shared_ptr<Entry> entry);
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;
        ~Charge();

    private:
        std::shared_ptr<Entry> _entry;
        std::shared_ptr<Entry> _before;
    };

    // The account that the main thread is charged to now, if any: what a coroutine or a posted call keeps, so that
    // it is charged to the same when it runs. Null on other threads.
    static const std::shared_ptr<Entry>& Open();

private:
    std::shared_ptr<Entry> _entry;
};
