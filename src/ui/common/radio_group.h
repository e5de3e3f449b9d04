// A frame of radio buttons without caption, one of which is selected.
//
// `itemSelected` is emitted when the selection changes, by mouse or
// keyboard; clicking the item that is already selected changes nothing.
// The arrow keys move the focus to the previous (Up, Left) or next (Down,
// Right) item and then select it, so that a command started by the
// selection can move the focus on.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_buttons;
};

}  // namespace kvir
