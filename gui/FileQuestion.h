#pragma once
// The one place the program asks the user for a file to open or save: Qt's
// own dialogs unless an answer function is installed (tests answer the
// questions through it, unattended).
#include <QString>

#include <functional>

class QWidget;

namespace Veltrin::GUI {

struct FileQuestionRequest {
    bool save = false;
    QWidget* parent = nullptr;
    QString title;
    QString startPath; // a folder (open) or a folder plus a suggested name (save)
    QString filter;
};
// Returns the chosen path, or an empty one when cancelled.
using FileQuestionAnswer = std::function<QString(const FileQuestionRequest&)>;

QString askFileQuestion(const FileQuestionRequest& request);
// Replaces the dialogs; an empty function restores Qt's.
void setFileQuestionAnswer(FileQuestionAnswer answer);

} // namespace Veltrin::GUI
