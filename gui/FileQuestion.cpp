/*
 * Keeps one replaceable answer function for the whole process, which askFileQuestion looks up anew
 * for each question.
 */
#include "gui/FileQuestion.h"

#include <QFileDialog>

namespace Veltrin::GUI {

namespace {

FileQuestionAnswer& installed()
{
    // Created empty on first use, so it can be set even during static initialisation.
    static FileQuestionAnswer answer;
    return answer;
}

} // namespace

QString askFileQuestion(const FileQuestionRequest& r)
{
    if (const FileQuestionAnswer& answer = installed())
        return answer(r);
    return r.save ? QFileDialog::getSaveFileName(r.parent, r.title, r.startPath, r.filter)
                  : QFileDialog::getOpenFileName(r.parent, r.title, r.startPath, r.filter);
}

void setFileQuestionAnswer(FileQuestionAnswer answer) { installed() = std::move(answer); }

} // namespace Veltrin::GUI
