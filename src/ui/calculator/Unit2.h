// The parameter window `Daten`: the positions u1, u2 of the supports, the
// position u3 of the load and the damping coefficients bE and bM, changed
// less often than T and f. It has no behaviour of its own: F5 in the main
// window shows it, in front of the main window; every run reads its five
// edits and writes corrected values back; Enter in it runs, Escape and
// Ctrl+W close it (the main window's keys).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace kvir {

class TDaten : public QWidget {
    Q_OBJECT
public:
    TDaten();
    ~TDaten() override;

    // Shows the window without making it modal, centred over owner the
    // first time, and brings it to the front with the texts it had.
    void showCentredOver(const QWidget& owner);

    QLineEdit* eU1;   // u1 [m]
    QLineEdit* eU3;   // u3 [m]
    QLineEdit* eU2;   // u2 [m]
    QLineEdit* e_bE;  // bE [s]
    QLineEdit* e_bM;  // bM

private:
    QLabel* label(const char* text, int left, int top, int width);
    QLineEdit* edit(const QString& text, int left, int top, int width, const QColor& colour, bool bold);

    bool m_placed = false;
};

// The parameter window, from its creation at start-up to the end.
extern TDaten* Daten;

}  // namespace kvir
