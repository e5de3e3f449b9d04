/*
 * Lets the model code read and write the windows' input fields by key, without knowing the
 * widgets. Both directions go through one lookup, so a key reads and writes the same field.
 */
#include "ui/calculator/window_edits.h"

#include "ui/calculator/Unit2.h"

namespace kvir {

void showNumberText(QLineEdit& edit, const QString& text)
{
    edit.setText(text);
    // setText leaves the cursor at the end, which would scroll a long number to its tail.
    edit.setCursorPosition(0);
}

WindowEdits::WindowEdits(TDaten& parameters, QLineEdit& Ew) : m_parameters(parameters), m_Ew(Ew) {}

QLineEdit& WindowEdits::field(ParameterEdit edit) const
{
    switch (edit) {
    case ParameterEdit::eU1:
        return *m_parameters.eU1;
    case ParameterEdit::eU2:
        return *m_parameters.eU2;
    case ParameterEdit::eU3:
        return *m_parameters.eU3;
    case ParameterEdit::e_bE:
        return *m_parameters.e_bE;
    case ParameterEdit::e_bM:
        return *m_parameters.e_bM;
    case ParameterEdit::Ew:
        break;
    }
    // Ew leaves the switch by its break and ends here, as the one field outside the parameter
    // window.
    return m_Ew;
}

std::string WindowEdits::text(ParameterEdit edit) const
{
    return field(edit).text().toStdString();
}

void WindowEdits::setText(ParameterEdit edit, const std::string& text)
{
    showNumberText(field(edit), QString::fromStdString(text));
}

}  // namespace kvir
