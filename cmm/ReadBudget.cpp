/*
 * Forwards reads to the source device at this device's own position and deducts the bytes obtained
 * from the budget.
 */
#include "cmm/ReadBudget.h"

namespace Veltrin::CMM {

cReadBudgetDevice::cReadBudgetDevice(QIODevice& source, qint64 budget) : source_(source), left_(budget)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 cReadBudgetDevice::readData(char* data, qint64 maxSize)
{
    // A request larger than the remainder is refused whole, not shortened.
    if (maxSize > left_) {
        exhausted_ = true;
        return -1;
    }
    if (source_.pos() != pos() && !source_.seek(pos()))
        return -1;
    const qint64 got = source_.read(data, maxSize);
    if (got > 0)
        left_ -= got;
    return got;
}

} // namespace Veltrin::CMM
