#include "ui/common/solver_agreement_text.h"

#include "response/solver_agreement.h"

#include <exception>

namespace kvir {

QString solverAgreementText(const ResponseCase& beam, double f)
{
    double worst = 0;
    try {
        worst = compareSolvers(beam, f).worst();
    } catch (const std::exception& e) {
        return QStringLiteral("Variant A and B+ not compared: ") + QString::fromStdString(e.what());
    }
    // One digit and no decimal separator, so no locale is needed: "3e-14".
    const QString figure = worst == 0 ? QStringLiteral("0") : QString::number(worst, 'e', 0);
    return QStringLiteral("Variant A and B+ agree to ") + figure;
}

}  // namespace kvir
