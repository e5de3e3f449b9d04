// Undo and redo of parameter changes. Every completed run whose inputs
// differ from the run before it is one step: the texts of the main
// window's fields, the parameter window's and the beam window's, and the
// solver and load kind chosen. Undoing a step puts back the inputs before
// it and reruns, as a step key does; redoing puts back those after it.
#pragma once

#include <QStringList>
#include <QUndoStack>

#include <functional>

namespace kvir {

// The inputs of one run as the fields hold them, and the beam file they
// belong to, so that undoing an open or a save also puts back the name.
struct ParameterState {
    QStringList texts;
    int variant = 0;
    int loadKind = 0;
    QString file;  // the beam file open, empty for none

    bool operator==(const ParameterState&) const = default;
};

class ParameterHistory {
public:
    // apply puts a state into the fields and runs.
    explicit ParameterHistory(std::function<void(const ParameterState&)> apply);

    // The inputs the first change starts from (the fields as first shown).
    void start(const ParameterState& state);

    // After a completed run: a new step when its inputs differ from the
    // last ones. Runs started by undo and redo add none.
    void record(const ParameterState& state);

    // Takes state as the current one without a step of its own: the same
    // inputs now saved under a file's name.
    void rename(const ParameterState& state);

    void undo();
    void redo();

    QUndoStack& stack() { return m_stack; }

private:
    class Step;
    void apply(const ParameterState& state);

    std::function<void(const ParameterState&)> m_apply;
    QUndoStack m_stack;
    ParameterState m_current;
    bool m_started = false;
    bool m_applying = false;
    bool m_pushing = false;
};

}  // namespace kvir
