// The random-load mode of the frequency response window: the response to
// the load's power spectral density, integrated on the window's worker
// thread, and its density shown on the plot.
#include "ui/response/response_window.h"

#include "modal/beam_stability.h"
#include "modal/natural_frequencies.h"
#include "response/rounding_limit.h"
#include "response/random_response.h"
#include "ui/common/info_line.h"
#include "ui/response/random_load_choice.h"
#include "ui/response/random_summary.h"
#include "ui/response/response_plot.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStringList>

namespace kvir {

void ResponseWindow::startRandom(const ResponseCase& c)
{
    const LoadDensity load = *m_random->spectrum();
    const int node = m_node->value();
    const ResponseQuantity q = quantity();
    const QLocale numberLocale = locale();
    // The integration refines where it must: no count of steps is known
    // beforehand, and the bar only says that it runs.
    m_progress->setRange(0, 0);
    m_status->setText("integrating...");
    m_plot->setCurveLabel(densityLabel(q));
    m_plot->clear("Integrating the response to the random load...");

    m_job.start([this, c, load, node, q, numberLocale](const BackgroundJob::Worker& worker) {
        const std::vector<double> split = naturalFrequenciesBelow(c.model, c.variant, c.T, load.f.back());
        if (worker.stopRequested())
            return;
        RandomOptions options;
        options.progress = [&worker](std::size_t, std::size_t) { return !worker.stopRequested(); };
        const RandomResponse r = randomResponse(c, load, split, options);
        if (worker.stopRequested())
            return;
        // A quantity zero at the node has no density to show but rounding.
        const bool zero = r.zeroAt(node, q);
        std::vector<double> density = zero ? std::vector<double>() : responseSpectrum(c, load, node, q, r.frequencies);
        QString summary = randomSummary(r, load, node, q, numberLocale);
        // The warnings of the sweep: a buckled beam, rounding near f = 0.
        QStringList warnings;
        if (const std::optional<Instability> instability = beamInstability(c.model, c.variant, c.T))
            warnings << QString::fromStdString(unstableBeamWarning(*instability));
        if (const std::string rounding = roundingLimitedSweepWarning(c, r.frequencies); !rounding.empty())
            warnings << QString::fromStdString(rounding);
        for (QString& warning : warnings)
            warning = warning.at(0).toUpper() + warning.mid(1) + u'.';
        worker.finish([this, frequencies = r.frequencies, density = std::move(density), summary = std::move(summary),
                       warnings = warnings.join(u' '), zero]() mutable {
            showDensity(std::move(frequencies), std::move(density), summary, warnings, zero);
        });
    });
}

void ResponseWindow::showDensity(std::vector<double> frequencies, std::vector<double> density, const QString& summary,
                                 const QString& warnings, bool zeroAtNode)
{
    m_info->setPiece("stability", warnings);
    m_progress->setRange(0, 1);
    m_progress->setValue(1);
    m_info->setPiece("random", summary);
    m_plot->setLogarithmic(m_logF->isChecked(), m_logM->isChecked());
    if (zeroAtNode) {
        // Rounding is no density: the plot says why there is none.
        m_status->setText(QStringLiteral("zero at this node (by symmetry or a node of the response)"));
        m_plot->clear(QStringLiteral("No density: the quantity is zero at this node (by symmetry or a node of the "
                                     "response)"));
    } else {
        m_status->setText(QStringLiteral("random load: %1 frequencies").arg(frequencies.size()));
        m_plot->setCurve(std::move(frequencies), std::move(density), {}, quantity());
    }
    emit sweepFinished();
}

}  // namespace kvir
