// The two solvers checking each other on the run the shape window shows,
// off the user interface thread: at a large number of elements the two
// solves take seconds, and the window keeps answering meanwhile. Runs that
// come while a check is under way wait, and only the newest of them is
// checked next; only the newest run's text is reported.
#pragma once

#include "model/response_case.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

namespace kvir {

class SolverCheck : public QObject {
    Q_OBJECT

public:
    explicit SolverCheck(QObject* parent = nullptr);
    // Waits for a check under way to end.
    ~SolverCheck() override;

    // Checks the beam at the circular frequency f [rad/s].
    void request(const ResponseCase& beam, double f);

    // Nothing more is reported of the requests made so far: the run they
    // were for is no longer shown.
    void cancel();

    // True from a request until its text has been reported or it was
    // cancelled.
    bool busy() const { return m_awaited; }

signals:
    // What solverAgreementText says of the newest request.
    void checked(const QString& text);

private:
    void start(const ResponseCase& beam, double f);
    void finish(std::uint64_t generation, const QString& text);

    std::uint64_t m_generation = 0;  // numbers the requests; the text of an older one is dropped
    bool m_running = false;
    bool m_awaited = false;                                    // the newest request's text is still to come
    std::optional<std::pair<ResponseCase, double>> m_waiting;  // the newest request not yet started

    std::jthread m_worker;  // last member: joined before the rest goes
};

}  // namespace kvir
