#include "ui/common/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace kvir {

namespace {

// Plain text: a message quotes keys and names from files, which the box
// would otherwise render as HTML (styles, links, images it loads).
void showMessageBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ProgramTitle), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
