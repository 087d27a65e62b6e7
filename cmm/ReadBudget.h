#pragma once
// A read-only view of another device that refuses to serve more than a
// budget of bytes. Tags of a profile may share their data, so the tag
// readers can read the same bytes many times over: a table of many entries
// on one large block would otherwise cost time and memory that grow with the
// square of the file's size.
#include <QIODevice>

namespace Veltrin::CMM {

class cReadBudgetDevice final : public QIODevice {
public:
    // Opens itself unbuffered at position 0 of the source (so that every
    // byte handed out is counted once).
    cReadBudgetDevice(QIODevice& source, qint64 budget);

    bool isSequential() const override { return false; }
    qint64 size() const override { return source_.size(); }
    // True once a read was refused for want of budget.
    bool Exhausted() const { return exhausted_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    qint64 left_;
    bool exhausted_ = false;
};

} // namespace Veltrin::CMM
