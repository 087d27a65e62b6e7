#pragma once
// Reads the host image on a thread of its own and turns it into a document,
// while the window shows its progress. Runs once per window.
#include "datastorage/ProgressData.h"
#include "document/workspace/UndoRedo.h"

#include <QThread>

#include <atomic>

class HostLoadThread : public QThread {
public:
    explicit HostLoadThread(QObject* parent);
    ~HostLoadThread() override;

    void run() override;

    Veltrin::Document::DocumentList documents;
    Veltrin::DataStorage::ProgressData progress;
    std::atomic<bool> loaded{false};
    // The host's image was larger than the memory the process can have.
    std::atomic<bool> outOfMemory{false};
};
