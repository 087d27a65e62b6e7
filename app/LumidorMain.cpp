// The program the host-side plug-in starts: pad path, RPC log path, log path.
#include "glue/FoundationHooks.h"
#include "glue/GlueEntryTable.h"
#include "glue/GlueMain.h"
#include "glue/ProductEntry.h"
#include "platform/MemoryReserve.h"
#include "platform/ThreadReservations.h"
#include "product/window/WindowStart.h"

int main(int argc, char** argv)
{
    // Before any thread exists: what each one reserves follows its work, not
    // the machine's cores.
    Veltrin::Platform::sizeThreadReservations();
    // Running out of memory is reported like any failure: that needs room.
    Veltrin::Platform::armMemoryReserve();
    Veltrin::Glue::installFoundationHooks();
    Veltrin::Glue::setProductEntryPoint(slave_ENTRYPOINT);
    Veltrin::installProductWindow();
    const int status = Veltrin::Glue::GlueMain(argc, argv);
    Veltrin::Glue::endProductProcess(status);
    return status;
}
