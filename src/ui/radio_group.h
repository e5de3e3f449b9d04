// A frame of radio buttons without caption, one of which is selected.
//
// `itemSelected` is emitted when the selection changes, by mouse or
// keyboard; clicking the item that is already selected changes nothing.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace kvir {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, QWidget* parent);

    int itemIndex() const;
    void setItemIndex(int index);

    // The radio button of one item.
    QAbstractButton* item(int index) const;

signals:
    void itemSelected(int index);

private:
    QButtonGroup* m_buttons;
};

}  // namespace kvir
