// The result table window `SSS`: the results of the last run node by node
// as fixed-width text (node, abscissa, transverse force, bending moment,
// rotation, deflection with its sign reversed). F4 in the main window fills
// and shows it; Escape or the close box hides it. Ctrl+E saves every node
// of the run as CSV, Ctrl+C copies the selected lines as tab-separated
// columns.
#pragma once

#include "model/results.h"
#include "response/beam_run.h"

#include <QListWidget>
#include <QWidget>

namespace kvir {

class TSSS : public QWidget {
    Q_OBJECT
public:
    TSSS();
    ~TSSS() override;

    // Rebuilds the list from empty: header, empty line, then nodes
    // 0..LastNode of results on a beam of length L [m], as far as the arrays
    // reach. The window narrows to 600 pixels.
    void ShowTable(const TResults& results, int LastNode, double L);

    // The header line's tooltip: the columns and the sign of w = −W.
    static QString signConventionText();

    // The run whose results the table lists: what Ctrl+E and Ctrl+C take.
    void setRun(const BeamRun& run);

    // The selected lines as rows of tab-separated columns n, x, N, M, v, w
    // (the header line gives the column names, the empty line nothing),
    // each number in full with the locale's decimal separator.
    QString selectedText() const;

    QListWidget* LB;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent* event);
    bool exportKey(QKeyEvent* event);
    void saveTable();

    BeamRun m_run;
};

// The result table window, from its creation at start-up to the end.
extern TSSS* SSS;

}  // namespace kvir
