#pragma once
// The main window. Two panes side by side: on the left the calculation
// (person count, step, the list of who leaves in each round and the optimal
// step), on the right the circle of faces that plays the game when a person is
// pressed. The constructor builds every control at its starting value and
// binds the five events; the handlers hold the behaviour of each pane.

#include "circle/circle_geometry.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/list_box.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/panel.h"
#include "platform/qt/spin_edit.h"

#include <QLineEdit>

class TFrundreim : public platform::native::Form {
public:
    TFrundreim();

    // The window's caption, which is the application's title as well.
    static QString Title() { return QStringLiteral("Rundreim-Problem"); }
    static constexpr int HelpContext = 22001;

    // Controls, all owned by the window for its whole life.
    platform::native::Panel* Panel2;
    platform::native::Panel* Panel3;
    platform::native::Panel* rundreim;
    platform::native::Panel* Panel4;
    platform::native::Panel* Panel7;
    platform::native::ListBox* Liste;
    platform::native::Panel* Panel6;
    platform::native::Memo* Memo1;
    platform::native::Panel* Panel5;
    platform::native::Label* Label4;
    platform::native::Label* Label5;
    platform::native::Label* Label6;
    platform::native::Button* Button2;
    platform::native::Panel* Panel1;
    platform::native::Button* Button1;
    platform::native::Label* Label2;
    platform::native::Label* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    platform::native::PaintBox* Paintbox;
    platform::native::Label* Label1;
    platform::native::Image* pic1;
    platform::native::Image* pic2;
    platform::native::Image* pic3;
    platform::native::Image* pic4;
    platform::native::SpinEdit* SpinEdit1;
    platform::native::SpinEdit* SpinEdit2;

    // Handlers.
    void Formshow(QObject* Sender);
    void D8C(QObject* Sender);
    void I12MD(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Go();
    void Rx1C(QObject* Sender);
    void Button1Click(QObject* Sender);
};

namespace urundreim {
// True while no calculation runs, or once its stop has been asked for.
extern bool Idle;
// The circle's values as the last paint left them (all zero before it).
extern CircleGeometry Geometry;
// Person index chosen by the last press on the circle.
extern std::int32_t ChosenIndex;
} // namespace urundreim
