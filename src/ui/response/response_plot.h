// The plot of the response window: |quantity| against the circular
// frequency f, on linear or logarithmic axes, with the resonance peaks
// marked and numbered.
#pragma once

#include "model/response_case.h"
#include "response/resonance_search.h"
#include "ui/common/buffered_plot.h"
#include "ui/common/plot_axis.h"

#include <string>
#include <vector>

namespace kvir {

class ResponsePlot : public BufferedPlot {
    Q_OBJECT

public:
    explicit ResponsePlot(QWidget* parent = nullptr);

    // A curve of magnitudes (unit of the quantity) at increasing
    // frequencies [rad/s], and its refined peaks.
    void setCurve(std::vector<double> frequencies, std::vector<double> magnitudes, std::vector<Resonance> peaks,
                  ResponseQuantity quantity);
    // No curve; the plot shows only the reason, e.g. why there is none.
    void clear(const QString& reason = QString());

    // The peaks (indices into the list) whose numbers the plot shows:
    // where numbers would overlap, only the larger peak's.
    std::vector<std::size_t> labelledPeaks() const;
    void setLogarithmic(bool frequencyAxis, bool magnitudeAxis);
    // The title of the value axis in place of "|W| [m]"; empty for that.
    void setCurveLabel(const QString& label);

    // The axes of the current image, in widget pixels.
    const PlotAxis& frequencyAxis() const { return m_fAxis; }
    const PlotAxis& magnitudeAxis() const { return m_mAxis; }

signals:
    // The user clicked the plot area at the frequency f [rad/s]; a click
    // within a few pixels of a peak marker gives the peak's frequency.
    void frequencyClicked(double f);

protected:
    void placeAxes() override;
    void draw(QPainter& p) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct PeakLabel {
        std::size_t peak;  // index into m_peaks
        QString text;
        QRect box;  // where the number stands [px]
    };
    std::vector<PeakLabel> peakLabels(const QFontMetrics& metrics) const;
    void drawAxes(QPainter& p) const;
    void drawCurve(QPainter& p) const;
    void drawPeaks(QPainter& p) const;

    PlotAxis m_fAxis;
    PlotAxis m_mAxis;
    bool m_logF = true;
    bool m_logM = true;
    std::vector<double> m_frequencies;
    std::vector<double> m_magnitudes;
    std::vector<Resonance> m_peaks;
    ResponseQuantity m_quantity = ResponseQuantity::W;
    QString m_reason;  // shown while there is no curve
    QString m_label;   // of the value axis; empty: the magnitude's
};

// Name of a quantity as the axis and the peak list show it: "|W| [m]".
QString magnitudeLabel(ResponseQuantity quantity);

}  // namespace kvir
