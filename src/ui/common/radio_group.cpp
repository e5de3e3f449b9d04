/*
 * Stacks radio buttons in one exclusive group and gives each its list position as id, so index, id
 * and place in the column are the same number. Clicks, arrow keys and setItemIndex all end in the
 * group's idToggled, which is passed on as itemSelected.
 */
#include "ui/common/radio_group.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvir {

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 2, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        column->addWidget(button);
        button->installEventFilter(this);
    }
    // Going from item 0 to item 2 toggles two buttons, (0, false) and (2, true); only the second
    // is passed on.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemSelected(id);
    });
}

int RadioGroup::itemIndex() const
{
    // -1 while no item is selected.
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    m_buttons->button(index)->setChecked(true);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    // No wrapping: at the first or last item the key does nothing.
    const int to = m_buttons->id(static_cast<QAbstractButton*>(watched)) + step;
    // With three items, Down on item 2 gives 3 and Up on item 0 gives -1; both fail here.
    if (to >= 0 && to < int(m_buttons->buttons().size())) {
        item(to)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        setItemIndex(to);
    }
    // The key is consumed even at the ends, so the button's own arrow handling never adds a second
    // move.
    return true;
}

QAbstractButton* RadioGroup::item(int index) const
{
    return m_buttons->button(index);
}

}  // namespace kvir
