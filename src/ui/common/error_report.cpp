#include "ui/common/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace kvir {

namespace {

void showMessageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(ProgramTitle), message);
}

ErrorSink& currentSink()
{
    static ErrorSink sink = showMessageBox;
    return sink;
}

}  // namespace

ErrorSink setErrorSink(ErrorSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

QString reportedText(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

void reportError(const std::string& message)
{
    currentSink()(reportedText(message));
}

}  // namespace kvir
