#pragma once
// The notice of a window: the messages the user's last typed change raised,
// drawn beside the field typed in. It never takes the keyboard focus, so the
// keys typed next go on into the field; Esc (through the window's keys)
// closes it. It takes no click: a click on it reaches what lies under it. It
// goes where it covers none of the window's controls, as near the field as
// that allows.
#include <QFrame>
#include <QString>
#include <vector>

class QLabel;

namespace veltra {
class Control;
}

namespace veltra::ui {

class FormView;

class NoticePanel : public QFrame {
public:
    explicit NoticePanel(FormView &view);

    // Shows the window's notice beside its field, or hides the panel.
    void sync();
    // The texts shown beside c, in order, joined by line breaks; "" when the
    // panel is not shown there.
    QString textFor(const Control *c) const;

private:
    void place(QWidget *field);
    FormView &view_;
    const Control *field_ = nullptr;
    std::vector<QLabel *> texts_;  // the rows' texts, in order
};

}  // namespace veltra::ui
