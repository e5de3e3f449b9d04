// The one place where a failed command is reported.
//
// A command (a click, a key, a focus change) either runs to its end or is
// abandoned by an exception carrying the calculator's message: a text that
// is not a number, or a floating-point fault in a solve or a drawing step.
// Every handler runs inside `guarded`, which catches the exception and hands
// the message to the error sink; the program then goes on with the next
// event. By default the sink shows a modal critical message box; tests put
// a recorder in its place so that no dialog waits for a click.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <string>

namespace kvir {

// The caption of the message box: the program's own fixed title.
inline const char* const ProgramTitle = "kvir";

using ErrorSink = std::function<void(const QString& message)>;

// Replaces the sink and returns the one it replaces.
ErrorSink setErrorSink(ErrorSink sink);

// The message as the user reads it: with a full stop appended unless it
// ends in one.
QString reportedText(const std::string& message);

// Passes the message, as reportedText gives it, to the sink.
void reportError(const std::string& message);

// Runs one event handler; an exception ends it and is reported.
template <class Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

}  // namespace kvir
