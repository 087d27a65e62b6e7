#pragma once
// Sets the kernel thread count (Qt's global pool) for a scope.
#include <QThreadPool>

namespace TestSupport {

class PoolThreads {
public:
    explicit PoolThreads(int n) : old_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    ~PoolThreads() { QThreadPool::globalInstance()->setMaxThreadCount(old_); }
    PoolThreads(const PoolThreads&) = delete;
    PoolThreads& operator=(const PoolThreads&) = delete;

private:
    int old_;
};

} // namespace TestSupport
