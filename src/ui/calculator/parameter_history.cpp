// The undo stack of the runs' inputs: one command per changed run,
// holding the inputs before and after it.
#include "ui/calculator/parameter_history.h"

#include <QUndoCommand>

namespace kvir {

// One change of the inputs, from the state before to the state after.
class ParameterHistory::Step : public QUndoCommand {
public:
    Step(ParameterHistory& history, ParameterState before, ParameterState after)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_history.apply(m_before); }
    void redo() override
    {
        // The push itself: the run that made the step has run already.
        if (!m_history.m_pushing)
            m_history.apply(m_after);
    }

private:
    ParameterHistory& m_history;
    ParameterState m_before;
    ParameterState m_after;
};

ParameterHistory::ParameterHistory(std::function<void(const ParameterState&)> apply) : m_apply(std::move(apply)) {}

void ParameterHistory::start(const ParameterState& state)
{
    if (m_started)
        return;
    m_current = state;
    m_started = true;
}

void ParameterHistory::record(const ParameterState& state)
{
    if (m_applying || !m_started || state == m_current) {
        if (!m_applying)
            m_current = state;
        m_started = true;
        return;
    }
    ParameterState before = m_current;
    m_current = state;
    m_pushing = true;
    m_stack.push(new Step(*this, std::move(before), state));
    m_pushing = false;
}

void ParameterHistory::rename(const ParameterState& state)
{
    m_current = state;
    m_started = true;
}

void ParameterHistory::undo()
{
    m_stack.undo();
}

void ParameterHistory::redo()
{
    m_stack.redo();
}

void ParameterHistory::apply(const ParameterState& state)
{
    // The state counts as the current one whether or not its run succeeds:
    // the fields hold it.
    m_current = state;
    // apply reports a failed run itself and does not throw.
    m_applying = true;
    m_apply(state);
    m_applying = false;
}

}  // namespace kvir
