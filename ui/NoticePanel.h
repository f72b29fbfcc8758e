#pragma once
// The notice of a window: the messages the user's last typed change raised,
// drawn beside the field typed in. It never takes the keyboard focus, so the
// keys typed next go on into the field; a click on it (or Esc, through the
// window's keys) closes it. Where it goes is chosen so that it covers neither
// the field nor the results.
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

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    void place(QWidget *field);
    FormView &view_;
    const Control *field_ = nullptr;
    std::vector<QLabel *> texts_;  // the rows' texts, in order
};

}  // namespace veltra::ui
