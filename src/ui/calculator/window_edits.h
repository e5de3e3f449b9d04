// The input fields that every run reads and corrects, as the windows hold
// them: the five edits of the parameter window and the frequency edit of
// the main window.
#pragma once

#include "model/parameter_edits.h"

#include <QLineEdit>

namespace kvir {

class TDaten;

// Writes a number into a field with the cursor at the start, so that a
// text longer than the field shows its leading digits, not its tail.
void showNumberText(QLineEdit& edit, const QString& text);

class WindowEdits : public ParameterEdits {
public:
    WindowEdits(TDaten& parameters, QLineEdit& Ew);

    std::string text(ParameterEdit edit) const override;
    void setText(ParameterEdit edit, const std::string& text) override;

private:
    QLineEdit& field(ParameterEdit edit) const;

    TDaten& m_parameters;
    QLineEdit& m_Ew;
};

}  // namespace kvir
