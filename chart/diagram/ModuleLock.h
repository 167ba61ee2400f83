#pragma once

#include <mutex>

/// Holds the one lock of the chart module, which is recursive, until the end of the scope.
class ModuleLock {
public:
    ModuleLock() : m_lock(Mutex()) {}

private:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }

    std::lock_guard<std::recursive_mutex> m_lock;
};
