#pragma once
// Real pointer input through the X server's XTEST extension: presses,
// motion and releases that reach Qt exactly as a person's would, including
// the implicit grab of a press that a synthetic Qt event skips.
#include <QPoint>

class XTestPointer {
public:
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Each call waits until Qt has handled what the server sent.
    void moveTo(QPoint global);
    void press();
    void release();
    // Wheel clicks, as a mouse wheel gives them: up for positive counts.
    void wheel(int clicks);

private:
    void settle();
    void* m_display = nullptr;
};
