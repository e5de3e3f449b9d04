// A line of short pieces of information beside a window's plot, each under
// a name, in the order they were first set: the beam of the curve, how
// well the two solvers agree on it, and whatever else a window has to add.
// The pieces stand on one line, separated by bars, while they fit in the
// label's width; otherwise each piece starts a line of its own, so that a
// line never breaks next to a separator.
#pragma once

#include <QLabel>
#include <QList>
#include <QString>

#include <utility>

namespace kvir {

class InfoLine : public QLabel {
    Q_OBJECT

public:
    explicit InfoLine(QWidget* parent = nullptr);

    // Sets the text of the piece called name. A piece keeps the place it
    // was first given; while its text is empty it is not shown.
    void setPiece(const QString& name, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPieces();

    QList<std::pair<QString, QString>> m_pieces;  // name, text
};

}  // namespace kvir
