#pragma once
// Brush events and the interface of the brush effects that the painting
// thread drives: an effect paints on the painting thread and receives
// notifications on the GUI thread, while the painting thread waits.
#include "datastorage/ProgressData.h"

#include <QObject>
#include <QPointF>

namespace Veltrin {

class DataUtils;
class ToolEffect;

struct ToolEvent {
    enum Kind : int { Press = 1, Move = 2, Release = 3 };

    ToolEffect* effect = nullptr;
    int kind = 0;
    QPointF position; // image pixels
    int strokeId = -1;
};

// Notification codes sent with guiNotify.
enum ToolNotify : int {
    kNotifyStrokeBegins = -1,
    kNotifyStrokeEnded = -2,
    kNotifyDropStroke = -3,
    kNotifyBatchPainted = -4,
};

class ToolEffect : public QObject {
    Q_OBJECT
public:
    explicit ToolEffect(DataUtils* owner) : owner_(owner) {}

    // Painting thread: the press dab; whether anything changed.
    virtual bool beginStroke(const ToolEvent& press, DataStorage::BaseProgressData* progress) = 0;
    // Painting thread: from the previous position to the current one.
    virtual bool continueStroke(const ToolEvent& previous, const ToolEvent& current,
                                DataStorage::BaseProgressData* progress) = 0;
    // Painting thread, before each batch-end or stroke-end notification.
    virtual bool flushStroke(const ToolEvent&, DataStorage::BaseProgressData*) { return false; }

    DataUtils* owner() const { return owner_; }
    // Id of the latest stroke; a press takes the next one (GUI thread).
    int strokeCounter() const { return strokeCounter_; }
    int nextStrokeId() { return ++strokeCounter_; }

public slots:
    // GUI thread, while the painting thread waits; `event` points at the
    // ToolEvent concerned or is null.
    void guiNotify(int code, const void* event);
    void guiNotify(int code) { guiNotify(code, nullptr); }

protected:
    // What guiNotify does for this effect.
    virtual void notified(int code, const ToolEvent* event) = 0;
    // Takes over what the painting thread handed on before the queued call
    // (the call's arguments too) is read.
    bool event(QEvent* e) override;

private:
    DataUtils* owner_;
    int strokeCounter_ = 0;
};

// An event for the effect; a press first takes the effect's next stroke id,
// and every event carries the id of the stroke's press.
ToolEvent makeToolEvent(ToolEffect* effect, int kind, QPointF position);

} // namespace Veltrin
