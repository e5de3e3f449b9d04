// A spin box for a frequency [rad/s] that takes any non-negative number
// the user's locale reads, with an exponent too ("0.001", "1e-3",
// "2,5e4"), and shows it with up to 7 significant digits; the arrows step
// by about a tenth of the value.
#pragma once

#include <QDoubleSpinBox>

namespace kvir {

class FrequencyBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit FrequencyBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    QString numberPart(const QString& text) const;
};

}  // namespace kvir
