#pragma once
// The main window. Two panes side by side: on the left the calculation
// (person count, step, the list of who leaves in each round and the optimal
// step), on the right the circle of faces that plays the game when a person is
// pressed. The constructor builds every control at its starting value and
// binds the five events; the handlers hold the behaviour of each pane.

#include "circle/circle_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/list_box.h"
#include "platform/paint_box.h"
#include "platform/panel.h"
#include "platform/spin_edit.h"

class TFrundreim : public platform::Form {
public:
    TFrundreim();

    // The window's caption, which is the application's title as well.
    static platform::Text Title() { return u"Rundreim-Problem"; }
    static constexpr int HelpContext = 22001;

    // Controls, all owned by the window for its whole life.
    platform::Panel* Panel2;
    platform::Panel* Panel3;
    platform::Panel* rundreim;
    platform::Panel* Panel4;
    platform::Panel* Panel7;
    platform::ListBox* Liste;
    platform::Panel* Panel6;
    platform::Memo* Memo1;
    platform::Panel* Panel5;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::Button* Button2;
    platform::Panel* Panel1;
    platform::Button* Button1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Edit* Edit1;
    platform::Edit* Edit2;
    platform::PaintBox* Paintbox;
    platform::Label* Label1;
    platform::Image* pic1;
    platform::Image* pic2;
    platform::Image* pic3;
    platform::Image* pic4;
    platform::SpinEdit* SpinEdit1;
    platform::SpinEdit* SpinEdit2;

    // Handlers.
    void Formshow(platform::Control* Sender);
    void D8C(platform::Control* Sender);
    void I12MD(platform::Control* Sender, platform::MouseButton Button, platform::ShiftState Shift,
               int X, int Y);
    void Go();
    void Rx1C(platform::Control* Sender);
    void Button1Click(platform::Control* Sender);
};

namespace urundreim {
// True while no calculation runs, or once its stop has been asked for.
extern bool Idle;
// The circle's values as the last paint left them (all zero before it).
extern CircleGeometry Geometry;
// Person index chosen by the last press on the circle.
extern std::int32_t ChosenIndex;
} // namespace urundreim
