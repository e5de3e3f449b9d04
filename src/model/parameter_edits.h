// The input fields that a run reads and corrects: the five edits of the
// parameter window and the frequency edit of the main window. The windows
// implement this with their edits, the command-line tool with its options.
#pragma once

#include <string>

namespace kvir {

enum class ParameterEdit {
    eU1,   // position u1 of the support c1 [m]
    eU2,   // position u2 of the support c2 [m]
    eU3,   // position u3 of the load [m]
    e_bE,  // stiffness damping factor bE [s]
    e_bM,  // node damping coefficient bM
    Ew,    // excitation frequency f [rad/s]
};

class ParameterEdits {
public:
    virtual ~ParameterEdits() = default;
    virtual std::string text(ParameterEdit edit) const = 0;
    virtual void setText(ParameterEdit edit, const std::string& text) = 0;
};

}  // namespace kvir
