// The short help (F1): every key of the calculator, what each window does,
// and the units of the numbers it shows and takes.
#pragma once

#include <QWidget>

namespace kvir {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // The help as the window shows it, in HTML.
    static QString text();
};

}  // namespace kvir
