/*
 * Lists radio buttons in one exclusive group with their list positions as ids, and reports a new
 * selection through itemSelected, whether it comes from the user or from setItemIndex.
 */
#include "ui/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace kvir {

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 2, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        column->addWidget(button);
    }
    // A change toggles the old button off and the new one on; only the latter is reported.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemSelected(id);
    });
}

int RadioGroup::itemIndex() const
{
    // -1 while nothing is selected.
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Selecting the current item again toggles nothing and so emits nothing.
    m_buttons->button(index)->setChecked(true);
}

QAbstractButton* RadioGroup::item(int index) const
{
    return m_buttons->button(index);
}

}  // namespace kvir
