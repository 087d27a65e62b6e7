#include "product/window/HostLoadThread.h"

#include "document/model/Layer.h"
#include "document/workspace/UserCommands.h"
#include "glue/HostImageAdapter.h"

#include <QImage>

#include <new>

using namespace Veltrin;

HostLoadThread::HostLoadThread(QObject* parent) : QThread(parent) {}

HostLoadThread::~HostLoadThread() { qWarning("~HostLoadThread() exec\n"); }

void HostLoadThread::run()
{
    qWarning("HLT.run.1\n");
    loaded = false;
    outOfMemory = false;
    try {
        Document::RasterLayer::PlanePtr plane(new DataStorage::PixelPlane());
        qWarning("HLT.run.2\n");
        // The host bridge serialises every host call with its mutex: this
        // thread and the GUI thread never call into the host at once.
        if (!Glue::loadHostImage(*plane, Glue::hostImageRect(), false))
            return;
        qWarning("HLT.run.3\n");
        if (progress.isCancelled())
            return;
        qWarning("HLT.run.4\n");
        Document::Layer* layer = Document::UserCommands::CreateDocument(documents, 1, plane, QImage(), -1);
        if (!layer)
            return;
        qWarning("HLT.run.5\n");
        if (Glue::hostLacksOutputTransparency() || !Glue::hostHasInputTransparency()) {
            qWarning("HLT.run.6\n");
            layer->SetLocks(Document::Layer::LockAlpha);
        }
        loaded = true;
        qWarning("HLT.run.+\n");
    } catch (const std::bad_alloc&) {
        // An impossible size: the window tells the user once and ends at -128.
        outOfMemory = true;
        documents = {};
    } catch (const std::exception& e) {
        qWarning("HLT.run: %s\n", e.what());
        documents = {};
    }
}
