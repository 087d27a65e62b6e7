#pragma once
// One application object per test program, made on first use and kept to the end.
#include <QApplication>

inline QApplication* gpuTestApp()
{
    static int argc = 1;
    static char arg0[] = "test_gpu";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}
