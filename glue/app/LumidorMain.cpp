// The program the host-side plug-in starts: pad path, RPC log path, log path.
#include "glue/GlueMain.h"

int main(int argc, char** argv) { return Veltrin::Glue::GlueMain(argc, argv); }
